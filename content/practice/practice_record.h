#pragma once
// What the practice drill tells the progress store: each try at a question, as the lessons'
// drills tell it, with the exercise marked as practice (number 0, no range) and the position
// and direction the learner chose. Stores nothing while the learner does not keep progress.

#include <optional>

#include "music/fretboard.h"
#include "practice/practice_choices.h"
#include "practice/practice_questions.h"
#include "store/answer.h"

namespace gn {
class DisplayObject;
}

namespace gn::content::practice {

/// The exercise number practice answers are stored under (the lessons' drills are 1–6).
inline constexpr int kPracticeExercise = 0;

/// "frets 5-9" or "string 3", as the store keeps a position.
std::string storedPosition(Position position);

/// Stores one try at `question`: `tapped` is the place tapped (none for a name, a time-out,
/// a skip or a note heard), `frames` the display frames since the question was shown.
/// `screen` tells the track and language of the section the drill stands in.
void storePracticeAnswer(const DisplayObject& screen, const PracticeChoices& choices,
                         const PracticeQuestion& question, progress::Outcome outcome,
                         std::optional<music::FretPlace> tapped, int frames, bool heard);

}  // namespace gn::content::practice
