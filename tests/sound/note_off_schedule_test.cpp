// When sounding notes are released.

#include "sound/note_off_schedule.h"

#include <gtest/gtest.h>

#include <vector>

namespace gn::sound {
namespace {

// Drives one schedule with hand-picked times: a strike books its key's release at start plus
// length, and dueAt collects what takeDue hands over up to the given time. Taking a release also
// removes it, so the order of the calls within a test matters.
std::vector<int> dueAt(NoteOffSchedule& schedule, std::int64_t now) {
  std::vector<int> due;
  schedule.takeDue(now, due);
  return due;
}

TEST(NoteOffSchedule, ReleasesEachKeyOnceItHasRungItsLength) {
  NoteOffSchedule schedule;
  schedule.strike(52, 0, 100);
  schedule.strike(57, 30, 100);
  EXPECT_EQ(schedule.nextRelease(), 100);
  // Nothing is due at 99, one short of 0 + 100, while at exactly 100 key 52 is: the bound is
  // inclusive.
  EXPECT_TRUE(dueAt(schedule, 99).empty());
  EXPECT_EQ(dueAt(schedule, 100), std::vector<int>{52});
  EXPECT_EQ(schedule.nextRelease(), 130);
  EXPECT_EQ(dueAt(schedule, 500), std::vector<int>{57});
  EXPECT_TRUE(schedule.empty());
  EXPECT_EQ(schedule.nextRelease(), -1);
}

TEST(NoteOffSchedule, StrikingARingingKeyAgainMovesItsRelease) {
  NoteOffSchedule schedule;
  schedule.strike(52, 0, 100);
  schedule.strike(52, 80, 100);
  EXPECT_TRUE(dueAt(schedule, 150).empty()) << "the first strike must not cut the second short";
  EXPECT_EQ(dueAt(schedule, 180), std::vector<int>{52});
  EXPECT_TRUE(dueAt(schedule, 1000).empty()) << "one release per key";
}

TEST(NoteOffSchedule, ClearForgetsEveryPendingRelease) {
  NoteOffSchedule schedule;
  schedule.strike(40, 0, 10);
  schedule.strike(45, 0, 10);
  schedule.clear();
  EXPECT_TRUE(dueAt(schedule, 100).empty());
}

}  // namespace
}  // namespace gn::sound
