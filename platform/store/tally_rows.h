#pragma once
// How an answer is added up: each one adds one to a few running tallies (in all, at the
// place of its note, for its note, for its range on its day, for its outcome, heard), each
// tally kept per time of the right answers so that medians stay exact. The store keeps
// these tallies in a table beside the answers, updated in the same transaction, so that
// showing what they add up to reads that small table rather than every answer.

#include <cstdint>
#include <string_view>

#include "store/answer.h"

namespace gn::progress {

enum class TallyKind : int {
  All = 0,
  Place = 1,     ///< key: string × 32 + fret
  Note = 2,      ///< the note as written
  RangeDay = 3,  ///< key: UTC day × 4 + range
  Outcome = 4,   ///< key: the outcome's index; every answer, closing the question or not
  Heard = 5,     ///< answers played on the guitar
};

inline constexpr std::int64_t kDayMs = 24LL * 60 * 60 * 1000;
inline constexpr std::int64_t kPlaceKeyStride = 32;
inline constexpr std::int64_t kDayKeyStride = 4;

/// One tally's share: `questions` of them, `firstTry` of those right at the first try,
/// all right in `ms` when `ms` ≥ 0, none right when it is kNotRight.
struct TallyRow {
  static constexpr int kNotRight = -1;
  TallyKind kind = TallyKind::All;
  std::int64_t key = 0;
  std::string_view note;
  int ms = kNotRight;
  std::int64_t questions = 1;
  std::int64_t firstTry = 0;
};

/// Calls `visit(const TallyRow&)` for each tally one answer adds one to.
template <class Visit>
void forEachRowOf(const AnswerTallied& a, Visit&& visit) {
  visit(TallyRow{.kind = TallyKind::Outcome, .key = static_cast<int>(a.outcome)});
  if (a.heard) visit(TallyRow{.kind = TallyKind::Heard});
  if (!endsQuestion(a.outcome)) return;
  TallyRow row{.ms = isRight(a.outcome) ? a.ms : TallyRow::kNotRight,
               .firstTry = a.outcome == Outcome::FirstTry ? 1 : 0};
  visit(row);
  row.kind = TallyKind::Place;
  row.key = a.notePlace.string * kPlaceKeyStride + a.notePlace.fret;
  visit(row);
  row.kind = TallyKind::Note;
  row.key = 0;
  row.note = a.note;
  visit(row);
  row.kind = TallyKind::RangeDay;
  row.key = (a.atMs / kDayMs) * kDayKeyStride + a.range;
  row.note = {};
  visit(row);
}

}  // namespace gn::progress
