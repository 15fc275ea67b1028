#pragma once
// What the stored answers add up to: per place of the neck, per note, per range and day,
// and in all. Built from the store's running tallies (or from answers one by one), so
// "My progress" and a practice drill read the same figures.

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "store/answer.h"
#include "store/tally_rows.h"

namespace gn::progress {

/// The questions of one kind, how many were right at the first try, and how long the
/// right answers took.
struct Tally {
  int questions = 0;       ///< questions closed: right, ran out or skipped
  int firstTryRights = 0;  ///< right with no miss before
  int rights = 0;          ///< right at all
  int medianMs = 0;        ///< median time of the right answers, 0 when there is none

  /// First-try rights as a share of the questions, 0 to 1 (0 when there was none).
  [[nodiscard]] double accuracy() const {
    return questions > 0 ? static_cast<double>(firstTryRights) / questions : 0;
  }
  [[nodiscard]] int misses() const { return questions - firstTryRights; }
};

/// The median of `values` (the mean of the middle two for an even count), 0 for none.
/// Reorders them.
int medianOf(std::vector<int>& values);

/// A place of the neck drilled, with its questions (those whose note is played there).
struct PlaceTally {
  NeckPlace place;
  Tally tally;
};

/// A note asked, with its questions.
struct NoteTally {
  std::string note;  ///< as written ("Ab6")
  Tally tally;
};

/// One range on one of the last days.
struct DayTally {
  int range = 1;
  int daysAgo = 0;  ///< 0 today (UTC), up to kDays − 1
  Tally tally;
};

struct ProgressView {
  static constexpr int kDays = 30;

  std::int64_t answers = 0;  ///< every row: right, wrong, ran out, skipped, heard
  Tally all;
  int wrongPlaces = 0;  ///< wrong places or names
  int timeOuts = 0;
  int skips = 0;
  int heard = 0;                   ///< answers given by playing the guitar
  std::vector<PlaceTally> places;  ///< every place drilled, by string then fret
  std::vector<NoteTally> notes;    ///< every note asked, most missed first
  std::vector<DayTally> days;      ///< the ranges' days with questions in the last kDays days
};

/// Adds answers up; `nowMs` says which day is today.
class ViewBuilder {
 public:
  explicit ViewBuilder(std::int64_t nowMs);
  void add(const AnswerTallied& answer);
  /// Adds a share of a running tally (see `forEachRowOf`).
  void add(const TallyRow& row);
  [[nodiscard]] ProgressView finish();

  /// The first of the days the view shows, as a key of `TallyKind::RangeDay`: older ones
  /// need not be read.
  [[nodiscard]] std::int64_t firstDayKey() const;

 private:
  struct Counter {
    int questions = 0;
    int firstTry = 0;
    int rights = 0;
    std::vector<std::pair<int, int>> rightMs;  ///< a time and how many right answers took it
    void add(const TallyRow& row);
    [[nodiscard]] Tally tally();
  };
  static constexpr int kStrings = 6;
  static constexpr int kFrets = 25;
  static constexpr int kRanges = 3;

  std::int64_t today_;
  ProgressView view_;
  Counter all_;
  std::array<Counter, kStrings * kFrets> places_{};
  std::vector<std::pair<std::string, Counter>> notes_;
  std::unordered_map<std::uint32_t, std::size_t> noteIndex_;  ///< a note's spelling packed in 4 bytes
  std::array<Counter, kRanges * ProgressView::kDays> days_{};
};

}  // namespace gn::progress
