/*
 * Chooses the next question from a box and a return turn kept for each one. next() takes a
 * question that is due or else draws one, and remembers it in last_; record() then moves that
 * question's box and may book its return, so it belongs after next(), once per question.
 */
#include "practice/practice_schedule.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace gn::content::practice {

PracticeSchedule::PracticeSchedule(int questionCount, std::function<double()> uniform)
    : boxes_(static_cast<std::size_t>(questionCount), 1),
      returnsAt_(static_cast<std::size_t>(questionCount), -1),
      uniform_(std::move(uniform)) {
  if (questionCount < 1) throw std::invalid_argument("a practice schedule needs at least one question");
}

void PracticeSchedule::seed(int question, const QuestionHistory& history) {
  if (history.answers <= 0) return;
  // Three right out of four give a share of 0.75, which is 3 of the 4 steps above box 1, so box 4.
  const double share = std::clamp(static_cast<double>(history.rightFirstTry) / history.answers, 0.0, 1.0);
  boxes_.at(static_cast<std::size_t>(question)) = 1 + static_cast<int>(std::lround(share * (kBoxes - 1)));
}

int PracticeSchedule::next() {
  int chosen = -1;
  // A question waiting to return is asked when its turn comes (the earliest first).
  for (std::size_t q = 0; q < returnsAt_.size(); ++q) {
    const int due = returnsAt_[q];
    // asked_ is the number of the question about to be asked. A due question that was also the
    // last one asked keeps its turn and comes up later.
    if (due >= 0 && due <= asked_ && static_cast<int>(q) != last_ &&
        (chosen < 0 || due < returnsAt_[static_cast<std::size_t>(chosen)])) {
      chosen = static_cast<int>(q);
    }
  }
  if (chosen < 0) chosen = drawn();
  // Clearing the turn puts the question back among those drawn by weight.
  returnsAt_[static_cast<std::size_t>(chosen)] = -1;
  last_ = chosen;
  ++asked_;
  return chosen;
}

int PracticeSchedule::drawn() {
  const int count = static_cast<int>(boxes_.size());
  if (count == 1) return 0;
  // Questions waiting to return keep their turn; the rest are weighed by their box.
  const auto weight = [this](int q, bool waitingToo) {
    if (q == last_) return 0.0;
    if (!waitingToo && returnsAt_[static_cast<std::size_t>(q)] >= 0) return 0.0;
    // Box 1 weighs 16 and box 5 weighs 1.
    return std::ldexp(1.0, kBoxes - boxes_[static_cast<std::size_t>(q)]);
  };
  // The second pass lets waiting questions in early, when nothing else is left to draw.
  for (const bool waitingToo : {false, true}) {
    double total = 0;
    for (int q = 0; q < count; ++q) total += weight(q, waitingToo);
    if (total <= 0) continue;
    double at = uniform_() * total;
    for (int q = 0; q < count; ++q) {
      at -= weight(q, waitingToo);
      if (at < 0 && weight(q, waitingToo) > 0) return q;
    }
    // Rounding can leave `at` just short of going below zero; the last question with a weight is
    // taken then.
    for (int q = count - 1; q >= 0; --q) {
      if (weight(q, waitingToo) > 0) return q;
    }
  }
  return last_ == 0 ? 1 : 0;
}

void PracticeSchedule::record(Answer answer) {
  if (last_ < 0) throw std::logic_error("no question has been asked yet");
  int& box = boxes_[static_cast<std::size_t>(last_)];
  switch (answer) {
    case Answer::Quick:
      box = std::min(box + 1, kBoxes);
      // Returning here skips bringBack, so a quick answer books no return.
      return;
    case Answer::Slow:
      box = std::max(box - 1, 1);
      break;
    case Answer::Missed:
      box = 1;
      break;
  }
  bringBack(last_);
}

void PracticeSchedule::bringBack(int question) {
  // The question just asked was number asked_ - 1; it returns kSoonest to kLatest questions
  // after it, on a turn no other returning question holds.
  const int askedAt = asked_ - 1;
  std::vector<int> free;
  for (int later = kSoonest; later <= kLatest; ++later) {
    const int turn = askedAt + later;
    if (std::find(returnsAt_.begin(), returnsAt_.end(), turn) == returnsAt_.end()) free.push_back(turn);
  }
  // With all four turns taken, the last is shared; next() asks one question then and the other a
  // turn later.
  if (free.empty()) free.push_back(askedAt + kLatest);
  const auto pick = static_cast<std::size_t>(uniform_() * static_cast<double>(free.size()));
  returnsAt_[static_cast<std::size_t>(question)] = free[std::min(pick, free.size() - 1)];
}

}  // namespace gn::content::practice
