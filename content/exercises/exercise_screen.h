#pragma once
// The exercise screen: one implementation for the eighteen exercise classes, each
// registered under its own name. Frame 1 intro; frames 2–42 questions 1–41; frame 50 the
// end at 100 points; frame 55 removes the screen. Every move is a go-to-and-stop.

#include <string>

#include "display/clip.h"
#include "exercises/note_catalogue.h"

namespace gn::content::exercises {

class ExerciseScreen : public Clip {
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

 protected:
  void onDraw(Canvas& canvas) override;

 private:
  void enterIntro();
  void enterQuestion(int question);
  void answer(int question);
  void startQuestions();
  void closeExercise();

  const ExerciseClass& settings_;
  double score_ = 0;
};

/// The score as `score_txt` shows it: a whole number, "0" to "100".
std::string scoreText(double score);

}  // namespace gn::content::exercises
