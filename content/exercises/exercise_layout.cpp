#include "exercises/exercise_layout.h"

#include <stdexcept>
#include <string>

namespace gn::content::exercises::layout {

Rect answerArea(music::NoteName note, int range) {
  const music::FretboardGeometry board = fretboardOf(range);
  const auto place = music::placeOf(music::writtenPitch(note), board.window);
  if (!place) {
    throw std::out_of_range("note " + music::toString(note) + " is not played on the frets of range " +
                            std::to_string(range));
  }
  const Rect whole = board.placeRect(*place);
  switch (note.accidental) {
    case music::Accidental::Sharp:
      return music::sharpHalf(whole);
    case music::Accidental::Flat:
      return music::flatHalf(whole);
    case music::Accidental::Natural:
      break;
  }
  return whole;
}

}  // namespace gn::content::exercises::layout
