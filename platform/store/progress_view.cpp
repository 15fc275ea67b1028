#include "store/progress_view.h"

#include <algorithm>
#include <optional>

namespace gn::progress {
namespace {

constexpr std::int64_t kDayMs = 24LL * 60 * 60 * 1000;

// A spelling of up to four bytes ("Ab6", "Cs5") as one number; longer ones have none.
std::optional<std::uint32_t> packed(std::string_view note) {
  if (note.empty() || note.size() > 4) return std::nullopt;
  std::uint32_t key = 0;
  for (const char c : note) key = (key << 8) | static_cast<unsigned char>(c);
  return key | (static_cast<std::uint32_t>(note.size()) << 30);
}

}  // namespace

int medianOf(std::vector<int>& values) {
  if (values.empty()) return 0;
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  if (values.size() % 2 == 1) return *middle;
  const int upper = *middle;
  const int lower = *std::max_element(values.begin(), middle);
  return (lower + upper) / 2;
}

void ViewBuilder::Counter::add(const AnswerTallied& answer) {
  if (!endsQuestion(answer.outcome)) return;
  ++questions;
  if (answer.outcome == Outcome::FirstTry) ++firstTry;
  if (isRight(answer.outcome)) rightMs.push_back(answer.ms);
}

Tally ViewBuilder::Counter::tally() {
  return {.questions = questions,
          .firstTryRights = firstTry,
          .rights = static_cast<int>(rightMs.size()),
          .medianMs = medianOf(rightMs)};
}

ViewBuilder::ViewBuilder(std::int64_t nowMs) : today_(nowMs / kDayMs) {}

void ViewBuilder::add(const AnswerTallied& answer) {
  ++view_.answers;
  switch (answer.outcome) {
    case Outcome::WrongPlace:
      ++view_.wrongPlaces;
      break;
    case Outcome::TimeOut:
      ++view_.timeOuts;
      break;
    case Outcome::Skip:
      ++view_.skips;
      break;
    default:
      break;
  }
  if (answer.heard) ++view_.heard;
  if (!endsQuestion(answer.outcome)) return;
  all_.add(answer);
  const NeckPlace place = answer.notePlace;
  if (place.string >= 1 && place.string <= kStrings && place.fret >= 0 && place.fret < kFrets) {
    places_[static_cast<std::size_t>((place.string - 1) * kFrets + place.fret)].add(answer);
  }
  Counter* note = nullptr;
  if (const auto key = packed(answer.note)) {
    const auto [at, added] = noteIndex_.try_emplace(*key, notes_.size());
    if (added) notes_.emplace_back(std::string(answer.note), Counter{});
    note = &notes_[at->second].second;
  } else {
    auto found =
        std::find_if(notes_.begin(), notes_.end(), [&](const auto& n) { return n.first == answer.note; });
    if (found == notes_.end()) found = notes_.insert(notes_.end(), {std::string(answer.note), Counter{}});
    note = &found->second;
  }
  note->add(answer);
  const std::int64_t daysAgo = today_ - answer.atMs / kDayMs;
  if (answer.range >= 1 && answer.range <= kRanges && daysAgo >= 0 && daysAgo < ProgressView::kDays) {
    days_[static_cast<std::size_t>((answer.range - 1) * ProgressView::kDays + daysAgo)].add(answer);
  }
}

ProgressView ViewBuilder::finish() {
  view_.all = all_.tally();
  for (int i = 0; i < kStrings * kFrets; ++i) {
    Counter& counter = places_[static_cast<std::size_t>(i)];
    if (counter.questions == 0) continue;
    view_.places.push_back({{i / kFrets + 1, i % kFrets}, counter.tally()});
  }
  for (auto& [note, counter] : notes_) view_.notes.push_back({note, counter.tally()});
  std::stable_sort(view_.notes.begin(), view_.notes.end(), [](const NoteTally& a, const NoteTally& b) {
    if (a.tally.misses() != b.tally.misses()) return a.tally.misses() > b.tally.misses();
    return a.tally.accuracy() < b.tally.accuracy();
  });
  for (int i = 0; i < kRanges * ProgressView::kDays; ++i) {
    Counter& counter = days_[static_cast<std::size_t>(i)];
    if (counter.questions == 0) continue;
    view_.days.push_back({i / ProgressView::kDays + 1, i % ProgressView::kDays, counter.tally()});
  }
  return std::move(view_);
}

}  // namespace gn::progress
