#pragma once
// The questions of a practice drill and what answers them. Staff → place: a note is shown on
// the staff and every place of the position that plays it answers (a black key's name on its
// own half of the place). Place → name: a place lights and any name of its note answers.

#include <optional>
#include <vector>

#include "music/fretboard.h"
#include "music/note_name.h"
#include "practice/practice_choices.h"

namespace gn::content::practice {

struct PracticeQuestion {
  music::NoteName note;                   ///< the note asked (staff → place) or played there
  std::optional<music::FretPlace> shown;  ///< the place that lights (place → name)
  friend bool operator==(const PracticeQuestion&, const PracticeQuestion&) = default;
};

/// Every question of the choices, from the lowest note up (a black key's sharp name before
/// its flat one), or place by place from the high string down for place → name.
std::vector<PracticeQuestion> questionsFor(const PracticeChoices& choices);

/// The places that answer a staff → place question; the shown place for place → name.
std::vector<music::FretPlace> answerPlaces(const PracticeQuestion& question, Position position);

/// Which part of a place a tap landed on: the whole place, or one half of a black key's.
enum class Half { Whole, Sharp, Flat };

enum class TapVerdict {
  Right,      ///< a place of the note, on the half of its name
  OtherHalf,  ///< the right place, on the half of the note's other name
  Wrong,      ///< not a place of the note
};

/// A tap on `half` of `place` as an answer to a staff → place question.
TapVerdict judgeTap(const PracticeQuestion& question, Position position, music::FretPlace place, Half half);

/// A name picked (its letter and sign; the octave is not asked) as an answer to a place →
/// name question: right when it is either name of the note played at the place.
bool judgeName(const PracticeQuestion& question, music::Letter letter, music::Accidental accidental);

/// The names a learner can pick: the seven naturals, then with all notes the five sharps
/// and the five flats, as the app spells them (octave left at 4).
std::vector<music::NoteName> nameChoices(NoteSet notes);

}  // namespace gn::content::practice
