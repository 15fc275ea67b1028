#pragma once
// What one drill screen tells the progress store: each question shown, each try at it and
// how it ended, with the time from the question to the answer. It also adds up the run of
// the screen itself, for the line its end shows beside the score. Stores nothing while the
// learner does not keep progress.

#include <string>
#include <vector>

#include "exercises/note_catalogue.h"
#include "music/fretboard.h"
#include "store/answer.h"

namespace gn {
class DisplayObject;
}

namespace gn::content::exercises {

class DrillRecord {
 public:
  /// `screen` tells the track and language of the section the drill stands in.
  DrillRecord(const ExerciseClass& drill, const DisplayObject& screen) : drill_(drill), screen_(screen) {}

  /// Question `question` is shown, at display frame `frame`.
  void asked(int question, long frame);
  /// The question's note was found at `place` (or played, when `heard`).
  void right(music::FretPlace place, long frame, bool heard);
  /// A place that does not play the question's note was tapped.
  void wrongPlace(music::FretPlace place, long frame);
  /// The question ran out, or was skipped.
  void missed(progress::Outcome how, long frame);
  /// A note played on the guitar that is not the question's.
  void wrongNoteHeard(long frame);
  /// Back to no question (the drill started again).
  void restart();

  /// "First try 80 % · median 1.4 s" in the drill's words, empty before any question ended.
  [[nodiscard]] std::string endLine() const;

 private:
  void store(progress::Outcome outcome, std::optional<music::FretPlace> tapped, long frame, bool heard);

  const ExerciseClass& drill_;
  const DisplayObject& screen_;
  int question_ = 0;
  long askedAt_ = 0;
  bool missedOnce_ = false;
  int questions_ = 0;
  int firstTry_ = 0;
  std::vector<int> rightMs_;
};

}  // namespace gn::content::exercises
