/*
 * Adds tally rows up into counters for the whole, each place, each note and each range and day,
 * then turns them into sorted lists. Whole answers are first split into the same rows by
 * forEachRowOf, so both sources go through one path. The places and days sit in flat arrays whose
 * index encodes two numbers, which finish() decodes again. Add everything first and call finish()
 * once, as it moves the result out.
 */
#include "store/progress_view.h"

#include <algorithm>
#include <optional>

namespace gn::progress {
namespace {

// A spelling of up to four bytes ("Ab6", "Cs5") as one number; longer ones have none.
std::optional<std::uint32_t> packed(std::string_view note) {
  if (note.empty() || note.size() > 4) return std::nullopt;
  std::uint32_t key = 0;
  for (const char c : note) key = (key << 8) | static_cast<unsigned char>(c);
  // The length goes into the top two bits: "Ab6" becomes 0x416236 with 3 << 30, so 0xC0416236. For
  // four bytes it shifts out entirely, leaving the key as the characters alone.
  return key | (static_cast<std::uint32_t>(note.size()) << 30);
}

// The median of times given with how many answers took each, as `medianOf` reckons it.
int weightedMedian(std::vector<std::pair<int, int>>& counts, int total) {
  if (total <= 0) return 0;
  std::sort(counts.begin(), counts.end());
  // Positions in the sorted list as if each time were written out n times. For 1000 twice, 1500
  // once and 2000 once, the total is 4 and the positions are 1 and 2, giving (1000 + 1500) / 2 =
  // 1250. An odd total makes both positions equal.
  const int lowerAt = (total - 1) / 2;
  const int upperAt = total / 2;
  int lower = 0;
  int seen = 0;
  for (const auto& [ms, n] : counts) {
    if (lowerAt >= seen && lowerAt < seen + n) lower = ms;
    if (upperAt >= seen && upperAt < seen + n) return (lower + ms) / 2;
    seen += n;
  }
  return lower;
}

}  // namespace

int medianOf(std::vector<int>& values) {
  if (values.empty()) return 0;
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  if (values.size() % 2 == 1) return *middle;
  const int upper = *middle;
  // nth_element leaves nothing larger in front of the middle, so the lower of the two middle
  // values is the largest there. For 30, 10, 20, 40 the upper is 30, the lower 20 and the result
  // 25.
  const int lower = *std::max_element(values.begin(), middle);
  return (lower + upper) / 2;
}

void ViewBuilder::Counter::add(const TallyRow& row) {
  const int n = static_cast<int>(row.questions);
  questions += n;
  firstTry += static_cast<int>(row.firstTry);
  // A question not answered right has no time to add, but it has already been counted above.
  if (row.ms == TallyRow::kNotRight) return;
  rights += n;
  // Answers one by one come in as runs of the same time more often than not.
  if (!rightMs.empty() && rightMs.back().first == row.ms) {
    rightMs.back().second += n;
  } else {
    rightMs.emplace_back(row.ms, n);
  }
}

// Not const, because weightedMedian sorts the times in place. That also brings together equal
// times that add() kept as separate runs.
Tally ViewBuilder::Counter::tally() {
  return {.questions = questions,
          .firstTryRights = firstTry,
          .rights = rights,
          .medianMs = weightedMedian(rightMs, rights)};
}

ViewBuilder::ViewBuilder(std::int64_t nowMs) : today_(nowMs / kDayMs) {}

// With today at day 20000 and 30 days shown, the first is 19971. Ranges start at 1, so the bare
// day key lies below all keys of that day.
std::int64_t ViewBuilder::firstDayKey() const { return (today_ - ProgressView::kDays + 1) * kDayKeyStride; }

void ViewBuilder::add(const AnswerTallied& answer) {
  forEachRowOf(answer, [this](const TallyRow& row) { add(row); });
}

void ViewBuilder::add(const TallyRow& row) {
  switch (row.kind) {
    case TallyKind::Outcome:
      // Each answer counts under one outcome, so these rows alone give the number of answers.
      view_.answers += row.questions;
      // A wrong place or name, whether the drill lets the learner try again or moves on.
      if (row.key == static_cast<int>(Outcome::WrongPlace) || row.key == static_cast<int>(Outcome::Missed))
        view_.wrongPlaces += static_cast<int>(row.questions);
      if (row.key == static_cast<int>(Outcome::TimeOut)) view_.timeOuts += static_cast<int>(row.questions);
      if (row.key == static_cast<int>(Outcome::Skip)) view_.skips += static_cast<int>(row.questions);
      return;
    case TallyKind::Heard:
      view_.heard += static_cast<int>(row.questions);
      return;
    case TallyKind::All:
      all_.add(row);
      return;
    case TallyKind::Place: {
      const auto string = row.key / kPlaceKeyStride;
      const auto fret = row.key % kPlaceKeyStride;
      // Keys outside the neck are dropped, as they would index past the array. String 6, fret 3
      // lands at 5 * 25 + 3 = 128.
      if (string >= 1 && string <= kStrings && fret >= 0 && fret < kFrets) {
        places_[static_cast<std::size_t>((string - 1) * kFrets + fret)].add(row);
      }
      return;
    }
    case TallyKind::Note: {
      Counter* note = nullptr;
      if (const auto key = packed(row.note)) {
        // The index stores positions, not pointers, because notes_ moves its elements as it grows.
        const auto [at, added] = noteIndex_.try_emplace(*key, notes_.size());
        if (added) notes_.emplace_back(std::string(row.note), Counter{});
        note = &notes_[at->second].second;
      } else {
        auto found =
            std::find_if(notes_.begin(), notes_.end(), [&](const auto& n) { return n.first == row.note; });
        if (found == notes_.end()) found = notes_.insert(notes_.end(), {std::string(row.note), Counter{}});
        note = &found->second;
      }
      note->add(row);
      return;
    }
    case TallyKind::RangeDay: {
      const std::int64_t range = row.key % kDayKeyStride;
      const std::int64_t daysAgo = today_ - row.key / kDayKeyStride;
      // Also drops days after today, where daysAgo is negative, as when the clock has been set
      // back.
      if (range >= 1 && range <= kRanges && daysAgo >= 0 && daysAgo < ProgressView::kDays) {
        days_[static_cast<std::size_t>((range - 1) * ProgressView::kDays + daysAgo)].add(row);
      }
      return;
    }
  }
}

ProgressView ViewBuilder::finish() {
  view_.all = all_.tally();
  for (int i = 0; i < kStrings * kFrets; ++i) {
    Counter& counter = places_[static_cast<std::size_t>(i)];
    // A place without questions is left out of the list, so it does not appear as one with zero
    // accuracy.
    if (counter.questions == 0) continue;
    view_.places.push_back({{i / kFrets + 1, i % kFrets}, counter.tally()});
  }
  for (auto& [note, counter] : notes_) view_.notes.push_back({note, counter.tally()});
  // Ties go by the note's spelling, so the list reads the same however the tallies came in.
  std::sort(view_.notes.begin(), view_.notes.end(), [](const NoteTally& a, const NoteTally& b) {
    // With equal misses the lower accuracy comes first: 4 misses in 10 questions rank before 4 in
    // 20.
    if (a.tally.misses() != b.tally.misses()) return a.tally.misses() > b.tally.misses();
    if (a.tally.accuracy() != b.tally.accuracy()) return a.tally.accuracy() < b.tally.accuracy();
    return a.note < b.note;
  });
  for (int i = 0; i < kRanges * ProgressView::kDays; ++i) {
    Counter& counter = days_[static_cast<std::size_t>(i)];
    if (counter.questions == 0) continue;
    view_.days.push_back({i / ProgressView::kDays + 1, i % ProgressView::kDays, counter.tally()});
  }
  // view_ is a member, so without the move the lists would be copied.
  return std::move(view_);
}

}  // namespace gn::progress
