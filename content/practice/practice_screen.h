#pragma once
// The practice drill: the learner's choices (frame 1), twenty questions (frame 2; frame 3
// holds a missed question with its places ringed and named until "Next"), the end with what
// to work on (frame 4), and the removal of the screen (frame 5). The next question comes
// from a Leitner schedule, so missed and slow notes come back.
//
// Parts: `btn_close` on frames 1–4 (the Esc key taps it); on frame 1 the choices
// (`btn_five_frets`, `btn_one_string`, `btn_position_back`, `btn_position_on`,
// `btn_naturals`, `btn_all_notes`, `btn_time_none`, `btn_time_3`, `btn_time_2`,
// `btn_time_1_5`, `btn_time_1`, `btn_staff_to_place`, `btn_place_to_name`) and `btn_start`;
// `btn_skip` on frame 2, `btn_next` on frame 3; `btn_again` and `btn_change` on frame 4.
// While questions are asked the screen holds a `board` (see PracticeBoard).

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/section_numbering.h"
#include "display/clip.h"
#include "exercises/place_marks.h"
#include "listen/note_listener.h"
#include "practice/practice_choices.h"
#include "practice/practice_questions.h"
#include "practice/practice_schedule.h"

namespace gn::content::practice {

class PracticeBoard;

/// What is known of a question from earlier runs, or nothing (see `setHistorySource`).
using HistorySource =
    std::function<std::optional<QuestionHistory>(const PracticeChoices&, const PracticeQuestion&)>;

class PracticeScreen : public Clip, public listen::NoteListener {
 public:
  static constexpr std::string_view kClassName = "PracticeScreen";
  static constexpr int kChoicesFrame = 1;
  static constexpr int kQuestionFrame = 2;
  static constexpr int kMissedFrame = 3;
  static constexpr int kEndFrame = 4;
  static constexpr int kRemovalFrame = 5;
  /// The frame the screen sends its parent to when it is closed.
  static constexpr int kParentClosedFrame = 3;
  /// In a timed drill a missed question is shown this long before the next one comes.
  static constexpr double kMissShownSeconds = 2;
  /// A right answer is shown this long before the next question.
  static constexpr double kRightShownSeconds = 0.4;
  /// Without a time limit, a right answer slower than this counts as slow.
  static constexpr double kSlowUntimedSeconds = 3;

  PracticeScreen();

  [[nodiscard]] const PracticeChoices& choices() const { return choices_; }

  /// One question of the drill as it went.
  struct Asked {
    PracticeQuestion question;
    bool rightFirstTry = false;
    bool missed = false;            ///< wrong, too late or skipped (then shown on frame 3)
    std::optional<double> seconds;  ///< time to the right answer, when it came
  };
  /// The questions asked so far (the last one is the one shown).
  [[nodiscard]] const std::vector<Asked>& asked() const { return asked_; }
  [[nodiscard]] const PracticeSchedule* schedule() const { return schedule_ ? &*schedule_ : nullptr; }

  /// The questions to work on after the drill: missed or slow, most missed first.
  [[nodiscard]] std::vector<PracticeQuestion> toWorkOn() const;

  /// A note the player played: the question's note answers it as a tap on its place does;
  /// any other note is shown where it is played, nothing more.
  void noteHeard(sound::Pitch pitch) override;

  /// Where the schedule of every new drill starts from. Empty (the default): the answers
  /// stored while the learner keeps progress, and box 1 for every question otherwise.
  static void setHistorySource(HistorySource source);

  /// One display frame of the running drill (the screen's clock calls it).
  void tick();

  /// While a mark is fading, every display frame shows it changed.
  [[nodiscard]] bool animates() const override;

 protected:
  void onDraw(Canvas& canvas) override;
  /// A phone turned: the screen covers the new stage (its parts follow by their places).
  void onStageShapeChanged() override;
  void drawChildren(Canvas& canvas) override;

 private:
  enum class Status { None, Right, OtherHalf, Missed, TimeUp, Skipped, Heard };

  void wireChoices();
  void startDrill();
  void askNext();
  void placeTapped(music::FretPlace place, Half half);
  void nameTapped(music::NoteName name);
  /// How a right answer came: a place tapped, a name picked, a note played.
  enum class How { Tapped, Named, Heard };
  void answerRight(music::FretPlace place, How how);
  void miss(Status why, std::optional<music::FretPlace> tapped = std::nullopt);
  void showEnd();
  void close();
  void removeBoard();
  void onClick(std::string_view part, std::string_view handler, std::function<void()> action);

  void drawChoices(Canvas& canvas) const;
  void drawQuestion(Canvas& canvas) const;
  void drawEnd(Canvas& canvas) const;
  void drawMarks(Canvas& canvas) const;
  [[nodiscard]] std::string statusText() const;
  [[nodiscard]] const PracticeQuestion& current() const { return asked_.back().question; }
  [[nodiscard]] bool withTab() const;

  PracticeChoices choices_;
  std::vector<PracticeQuestion> questions_;
  std::optional<PracticeSchedule> schedule_;
  std::vector<Asked> asked_;
  std::shared_ptr<PracticeBoard> board_;
  bool answered_ = false;  ///< the question shown has been answered right
  bool firstTry_ = true;
  int ticks_ = 0;  ///< display frames since the question, the miss or the answer
  Status status_ = Status::None;
  music::FretPlace answeredAt_;
  std::optional<Rect> wrongArea_;  ///< where a wrong tap landed, shown with the miss
  exercises::PlaceMarks marks_;
};

/// The name of a position as the choices and the drill show it: "Frets 0–4", "String 3".
std::string positionName(Position position, Language language);

}  // namespace gn::content::practice
