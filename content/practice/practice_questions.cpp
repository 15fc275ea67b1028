/*
 * Builds the list of questions a drill can ask from the learner's choices, and decides whether a
 * tap or a picked name answers one. Places are matched by pitch, so a sharp and the flat on the
 * same key lead to the same places; the spelling only decides which half of a place is right. A
 * set `shown` place marks a question as place → name, and no state is kept between calls.
 */
#include "practice/practice_questions.h"

#include "music/pitch_spelling.h"

namespace gn::content::practice {

std::vector<PracticeQuestion> questionsFor(const PracticeChoices& choices) {
  const Position position = choices.position;
  const bool naturalsOnly = choices.notes == NoteSet::Naturals;
  std::vector<PracticeQuestion> questions;
  if (choices.direction == Direction::PlaceToName) {
    // Each place is its own question here, so one pitch playable at two places of the position is
    // asked at both.
    for (int string = 1; string <= music::kStringCount; ++string) {
      for (int fret = position.frets().firstFret; fret <= position.frets().lastFret; ++fret) {
        const music::FretPlace place{string, fret};
        if (!position.holds(place)) continue;
        const music::NoteName note = music::sharpNameOf(music::pitchAt(place));
        if (naturalsOnly && music::isBlackKey(note)) continue;
        questions.push_back({note, place});
      }
    }
    return questions;
  }
  const music::FretWindow frets = position.frets();
  for (int pitch = frets.lowestPitch(); pitch <= frets.highestPitch(); ++pitch) {
    // Skipping pitches without a place means answerPlaces finds at least one place for each
    // question made here, as long as the position stays the same; PracticeScreen::noteHeard takes
    // the first one unchecked.
    if (placesOf(pitch, position).empty()) continue;
    const music::NoteName sharp = music::sharpNameOf(pitch);
    if (!music::isBlackKey(sharp)) {
      questions.push_back({sharp, std::nullopt});
    } else if (!naturalsOnly) {
      questions.push_back({sharp, std::nullopt});
      questions.push_back({music::flatNameOf(pitch), std::nullopt});
    }
  }
  return questions;
}

std::vector<music::FretPlace> answerPlaces(const PracticeQuestion& question, Position position) {
  if (question.shown) return {*question.shown};
  return placesOf(music::writtenPitch(question.note), position);
}

TapVerdict judgeTap(const PracticeQuestion& question, Position position, music::FretPlace place, Half half) {
  // A place with the right pitch but outside the position is still wrong.
  if (!position.holds(place) || music::pitchAt(place) != music::writtenPitch(question.note)) {
    return TapVerdict::Wrong;
  }
  switch (question.note.accidental) {
    case music::Accidental::Sharp:
      // Only the opposite half is turned down; a tap on the whole place counts as right.
      return half == Half::Flat ? TapVerdict::OtherHalf : TapVerdict::Right;
    case music::Accidental::Flat:
      return half == Half::Sharp ? TapVerdict::OtherHalf : TapVerdict::Right;
    case music::Accidental::Natural:
      break;
  }
  return TapVerdict::Right;
}

bool judgeName(const PracticeQuestion& question, music::Letter letter, music::Accidental accidental) {
  const int pitch = music::writtenPitch(question.note);
  // Both spellings of the pitch are tried, so a place sounding G♯ accepts G♯ and A♭.
  for (const music::NoteName name : {music::sharpNameOf(pitch), music::flatNameOf(pitch)}) {
    if (name.letter == letter && name.accidental == accidental) return true;
  }
  return false;
}

std::vector<music::NoteName> nameChoices(NoteSet notes) {
  using music::Accidental;
  using music::Letter;
  constexpr std::array kLetters{Letter::C, Letter::D, Letter::E, Letter::F, Letter::G, Letter::A, Letter::B};
  std::vector<music::NoteName> names;
  for (const Letter letter : kLetters) names.push_back({letter, Accidental::Natural, 4});
  if (notes == NoteSet::All) {
    for (const Letter letter : kLetters) {
      if (letter != Letter::E && letter != Letter::B) names.push_back({letter, Accidental::Sharp, 4});
    }
    for (const Letter letter : kLetters) {
      if (letter != Letter::F && letter != Letter::C) names.push_back({letter, Accidental::Flat, 4});
    }
  }
  return names;
}

}  // namespace gn::content::practice
