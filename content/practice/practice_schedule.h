#pragma once
// Which question comes next: a Leitner box per question. A question starts in box 1 (or in
// the box its stored answers earn it); a quick right answer at first try moves it up a box,
// a slow one down a box, a miss back to box 1. A missed or slow question is asked again 3 to
// 6 questions later; otherwise the next question is drawn at random, a question in box b
// weighing 2^(5 - b), so the weak ones come more often. The question just asked is never
// asked again at once.
//
// The random source is asked once for each draw (not for a question that is due), and once
// for each miss or slow answer (how many questions later it returns).

#include <functional>
#include <vector>

namespace gn::content::practice {

/// How a question was answered, as the schedule counts it.
enum class Answer {
  Quick,   ///< right at first try, in good time
  Slow,    ///< right at first try, but slowly
  Missed,  ///< wrong, too late, skipped, or right only after a hint
};

/// What earlier runs kept of one question (with "Keep my progress" on).
struct QuestionHistory {
  int answers = 0;        ///< times asked
  int rightFirstTry = 0;  ///< of them, right at the first try
};

class PracticeSchedule {
 public:
  static constexpr int kBoxes = 5;
  /// A missed or slow question returns this many questions later, at the earliest and latest.
  static constexpr int kSoonest = 3;
  static constexpr int kLatest = 6;

  /// `questionCount` questions, all in box 1; `uniform` gives reals in [0, 1).
  PracticeSchedule(int questionCount, std::function<double()> uniform);

  /// Starts a question in the box its history earns: the share it got right at first try,
  /// spread over the boxes (all right: box 5; none: box 1). Nothing known leaves it in box 1.
  void seed(int question, const QuestionHistory& history);

  /// The question to ask next; from then on it is the question just asked.
  int next();
  /// The answer to the question just asked.
  void record(Answer answer);

  [[nodiscard]] int box(int question) const { return boxes_.at(static_cast<std::size_t>(question)); }
  /// The number of the question by which `question` is to be asked again (0 is the first
  /// question of the drill), or -1 when it is not waiting to return.
  [[nodiscard]] int returnsAt(int question) const {
    return returnsAt_.at(static_cast<std::size_t>(question));
  }
  /// Questions asked so far.
  [[nodiscard]] int asked() const { return asked_; }

 private:
  [[nodiscard]] int drawn();
  void bringBack(int question);

  std::vector<int> boxes_;
  std::vector<int> returnsAt_;
  std::function<double()> uniform_;
  int last_ = -1;
  int asked_ = 0;
};

}  // namespace gn::content::practice
