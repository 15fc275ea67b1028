#pragma once
// The exercise screen: one implementation for the eighteen exercise classes, each
// registered under its own name. Frame 1 intro; frames 2–42 questions 1–41; frame 50 the
// end at 100 points; frame 55 removes the screen. Every move is a go-to-and-stop.

#include <optional>
#include <string>

#include "common/section_numbering.h"
#include "display/clip.h"
#include "exercises/drill_record.h"
#include "exercises/note_catalogue.h"
#include "exercises/place_marks.h"
#include "listen/note_listener.h"

namespace gn::content::exercises {

class ExerciseScreen : public Clip, public listen::NoteListener {
 public:
  static constexpr int kFrameCount = 55;
  static constexpr int kIntroFrame = 1;
  static constexpr int kEndFrame = 50;
  static constexpr int kRemovalFrame = 55;
  /// The launcher's frames the screen asks for: questions started, exercise closed.
  static constexpr int kParentStartedFrame = 6;
  static constexpr int kParentClosedFrame = 10;
  static constexpr int kWinningScore = 100;

  explicit ExerciseScreen(const ExerciseClass& settings);

  [[nodiscard]] const ExerciseClass& settings() const { return settings_; }
  [[nodiscard]] double score() const { return score_; }
  /// Whether the screen writes its notes in tablature too: the zoom_tab track's own
  /// classes always, the classes both tracks share when opened in a zoom_tab section.
  [[nodiscard]] bool showsTablature() const;
  /// Exercises 4 to 6 drill the bare neck: no circles or half signs mark the places.
  [[nodiscard]] bool bareNeck() const { return settings_.neck == Neck::Bare; }
  /// The marks drawn over the fretboard (misses, heard notes), for what they show.
  [[nodiscard]] const PlaceMarks& marks() const { return marks_; }

  /// A question shown has been missed (it ran out, or was skipped): shows where its note is
  /// played and sounds it, over whatever question comes next. Scores nothing, moves nothing.
  void revealQuestionShown();

  /// The next-question draw landed on `frame` (2 to 42). A question drawn while it is shown
  /// is a new question all the same: its feedback cleared, its slot scoring once more and, in
  /// a timed screen, its time running again.
  void showDrawnQuestion(int frame);

  /// A note the player played: the question's pitch answers it exactly as a tap on its
  /// bound slot does; any other pitch is shown where it is played on the neck, nothing more.
  void noteHeard(sound::Pitch pitch) override;

  /// While a mark of a miss is fading, every display frame shows it changed.
  [[nodiscard]] bool animates() const override;

 protected:
  void onDraw(Canvas& canvas) override;
  /// A question frame's own picture (the card, the staves, the fretboard and its names) is the
  /// same for every question while the section and the run's settings stay.
  [[nodiscard]] long ownPictureRevision() const override;
  /// A phone turned: the screen covers the new stage (its parts follow by their places).
  void onStageShapeChanged() override;
  /// The parts, then the marks of misses above them.
  void drawChildren(Canvas& canvas) override;

 private:
  void enterIntro();
  void enterQuestion(int question);
  /// The question shown, drawn again: entered afresh without leaving its frame.
  void enterQuestionAgain();
  void answer(int question);
  void startQuestions();
  void closeExercise();
  /// A tap that reached the screen: marks the place it hit if that place does not answer.
  void markPlaceThatDidNotAnswer();
  /// Marks `area` of `slot`, which does not answer the question shown.
  void markMiss(int slot, Rect area);
  /// Says `text` to a screen reader (the question, the result of an answer, the score).
  void announce(const std::string& text) const;
  /// Where the tap being dispatched landed, in the screen's coordinates.
  [[nodiscard]] std::optional<Point> tapPointHere() const;
  /// The place of `note` that the tap being dispatched hit, or its first place.
  [[nodiscard]] music::FretPlace tappedPlaceOf(music::NoteName note) const;

  const ExerciseClass& settings_;
  double score_ = 0;
  /// The question shown has scored: further taps on its slot do nothing until the next entry.
  bool answered_ = false;
  PlaceMarks marks_;
  DrillRecord record_{settings_, *this};
  bool hearing_ = false;  ///< the answer being given was played on the guitar
};

/// The score as `score_txt` shows it: a whole number, "0" to "100".
std::string scoreText(double score);

/// "Exercise 4 · Bare neck · with time", as the screen's title says it.
std::string exerciseTitle(const ExerciseClass& settings, Language language);

}  // namespace gn::content::exercises
