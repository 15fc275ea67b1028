// The run's settings: each run's services make their own; the newest alive are in force,
// whichever of those alive goes first; without a run they read as a run starts.

#include "settings/run_settings.h"

#include <gtest/gtest.h>

#include <memory>

namespace gn::run_settings {
namespace {

TEST(RunSettings, TheNewestAliveAreInForceAndWithoutARunTheyReadAsARunStarts) {
  EXPECT_FALSE(leftHanded());
  setLeftHanded(true);  // no run: nothing to change
  EXPECT_FALSE(leftHanded());

  const RunSettings first;
  setLeftHanded(true);
  const long before = revision();
  {
    auto second = std::make_unique<RunSettings>();
    const RunSettings third;
    EXPECT_GT(revision(), before) << "what follows the settings follows the new run's";
    EXPECT_FALSE(leftHanded()) << "a new run starts right-handed";
    setListening(true);
    second.reset();  // not the newest: the newest stays in force
    EXPECT_TRUE(listening());
  }
  EXPECT_TRUE(leftHanded()) << "the first run's settings are in force again";
  EXPECT_FALSE(listening());
}

TEST(RunSettings, TheModuleChosenIsTheRunsOwn) {
  setModuleFile("other.so");  // no run: nothing to change
  EXPECT_EQ(moduleFile(), "2.so");
  {
    const RunSettings run;
    const long before = revision();
    setModuleFile("other.so");
    EXPECT_EQ(moduleFile(), "other.so");
    EXPECT_EQ(revision(), before) << "nothing on show follows the module chosen";
  }
  const RunSettings next;
  EXPECT_EQ(moduleFile(), "2.so") << "a fresh run loads the shipped module";
}

}  // namespace
}  // namespace gn::run_settings
