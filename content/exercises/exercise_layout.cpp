/*
 * Finds where a note is answered on a range's fretboard: first the places that play its written
 * pitch, then the whole place or the half that fits its name.
 */
#include "exercises/exercise_layout.h"

#include <stdexcept>
#include <string>

namespace gn::content::exercises::layout {

std::vector<music::FretPlace> answerPlaces(music::NoteName note, int range) {
  std::vector<music::FretPlace> places =
      music::placesOf(music::writtenPitch(note), fretboardOf(range).window);
  // Throwing here means a returned list has at least one place, which callers rely on when they
  // take the first.
  if (places.empty()) {
    throw std::out_of_range("note " + music::toString(note) + " is not played on the frets of range " +
                            std::to_string(range));
  }
  return places;
}

Rect answerArea(music::NoteName note, int range, music::FretPlace place) {
  const music::FretboardGeometry board = fretboardOf(range);
  const Rect whole = board.placeRect(place);
  // F♯ and G♭ share a place but get different halves of it.
  switch (note.accidental) {
    case music::Accidental::Sharp:
      return board.sharpHalfOf(whole);
    case music::Accidental::Flat:
      return board.flatHalfOf(whole);
    case music::Accidental::Natural:
      break;
  }
  return whole;
}

std::vector<Rect> answerAreas(music::NoteName note, int range) {
  std::vector<Rect> areas;
  for (const music::FretPlace& place : answerPlaces(note, range))
    areas.push_back(answerArea(note, range, place));
  return areas;
}

}  // namespace gn::content::exercises::layout
