// The run's random source: each run's services make their own, the newest alive is drawn from
// whichever of those alive goes first, and nothing queued for one run reaches another.

#include "random/random.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace gn::random {
namespace {

TEST(RandomSource, TheNewestAliveIsDrawnFromAndKeepsWhatWasQueuedForItself) {
  Source first;
  first.queue({0.25, 0.75});
  EXPECT_EQ(uniform(), 0.25);
  {
    auto second = std::make_unique<Source>();
    const Source third;
    second->queue({0.5});
    const double drawn = uniform();
    EXPECT_NE(drawn, 0.75) << "the first run's queue is not the newest's";
    EXPECT_NE(drawn, 0.5) << "the second run's queue is not the newest's";
    EXPECT_GE(drawn, 0.0);
    EXPECT_LT(drawn, 1.0);
    second.reset();  // not the newest: the newest stays the one drawn from
    EXPECT_NE(uniform(), 0.75);
  }
  EXPECT_EQ(uniform(), 0.75) << "the first run's source is drawn from again";
}

TEST(RandomSource, AFreshRunQueuesNothingAndTheSameSeedDrawsTheSame) {
  std::vector<double> firstRun;
  {
    Source source;
    source.seed(20240611);
    source.queue({0.125});
    EXPECT_EQ(uniform(), 0.125);
    for (int i = 0; i < 3; ++i) firstRun.push_back(uniform());
  }
  EXPECT_NE(firstRun[0], firstRun[1]);
  Source again;
  again.seed(20240611);
  for (const double u : firstRun) EXPECT_EQ(uniform(), u) << "the first run's queue is gone with it";
}

}  // namespace
}  // namespace gn::random
