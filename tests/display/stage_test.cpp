// The stage: overlays, platform events, idle work and the order of a display frame.

#include "display/stage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/button.h"
#include "display/frame_clock.h"
#include "test_clips.h"

namespace gn {
namespace {

// Checks the order in which the stage does things: who gets a tap, when posted events and idle
// work run, and how one tick moves through the clip tree. Most tests append to a log from
// callbacks and compare the whole log, so a wrong order fails as surely as a missing call. The
// last test drives the frame clock with made-up times in seconds, so it needs no waiting.
TEST(Stage, OverlaysTakeTapsBeforeTheTree) {
  Stage stage;
  auto root = Clip::createPlain(testing::plainSpec("Root", 1));
  stage.setRoot(root);
  auto under = std::make_shared<Button>("under", Rect{0, 0, 100, 100});
  root->addChild(under);
  auto modal = Clip::createPlain(testing::plainSpec("Modal", 1));
  modal->setHitArea({0, 0, kStageWidth, kStageHeight});
  stage.addOverlay(modal);
  EXPECT_EQ(stage.tapAt({10, 10}), modal.get());
  stage.removeOverlay(*modal);
  EXPECT_EQ(stage.tapAt({10, 10}), under.get());
}

TEST(Stage, EventsArriveAtTheStartOfALaterDisplayFrame) {
  Stage stage;
  std::vector<std::string> log;
  stage.post(0, [&] { log.push_back("a"); });
  stage.post(2, [&] { log.push_back("b"); });
  // Even a delay of 0 does not run inside post; it waits for the next tick.
  EXPECT_TRUE(log.empty());
  stage.tick();
  EXPECT_EQ(log, (std::vector<std::string>{"a"}));
  stage.tick();
  stage.post(1, [&] { log.push_back("c"); });
  stage.tick();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
}

TEST(Stage, IdleWorkWaitsForTheDispatchToEnd) {
  Stage stage;
  auto root = Clip::createPlain(testing::plainSpec("Root", 1));
  stage.setRoot(root);
  auto button = std::make_shared<Button>("b", Rect{0, 0, 10, 10});
  root->addChild(button);
  std::vector<std::string> log;
  button->onTap({nullptr, "h"}, [&] {
    stage.whenIdle([&] { log.push_back("idle"); });
    log.push_back("handler");
  });
  root->onTap({nullptr, "r"}, [&] { log.push_back("root"); });
  stage.tapAt({1, 1});
  EXPECT_EQ(log, (std::vector<std::string>{"handler", "root", "idle"}));
  // With no dispatch under way, idle work runs at once, inside the call.
  stage.whenIdle([&] { log.push_back("now"); });
  EXPECT_EQ(log.back(), "now");
}

TEST(Stage, DisplayFrameAdvancesParentsBeforeChildrenBottomToTop) {
  Stage stage;
  std::vector<std::string> order;
  auto make = [&](std::string name) {
    auto c = Clip::create<testing::LoggingClip>(3);
    // Set after creation, so entering frame 1 is not recorded.
    c->onEnter = [&order, name](int) { order.push_back(name); };
    return c;
  };
  auto root = make("root");
  auto a = make("a");
  auto b = make("b");
  auto a1 = make("a1");
  root->addChild(a);
  root->addChild(b);
  a->addChild(a1);
  stage.setRoot(root);
  order.clear();
  stage.tick();
  EXPECT_EQ(order, (std::vector<std::string>{"root", "a", "a1", "b"}));
}

TEST(Stage, ClipCreatedDuringADisplayFrameDoesNotAdvanceInIt) {
  Stage stage;
  auto root = Clip::create<testing::LoggingClip>(3);
  stage.setRoot(root);
  std::shared_ptr<testing::LoggingClip> late;
  root->onEnter = [&](int f) {
    if (f == 2) {
      // Runs inside the tick, before the root's children have had their turn, so the new clip
      // could easily be advanced along with them.
      late = Clip::create<testing::LoggingClip>(5);
      root->addChild(late);
    }
  };
  stage.tick();
  ASSERT_NE(late, nullptr);
  EXPECT_EQ(late->currentFrame(), 1);
  stage.tick();
  EXPECT_EQ(late->currentFrame(), 2);
}

TEST(FrameClock, PacesFramesAtTheConfiguredRate) {
  FrameClock clock(24);
  // The first call has no earlier time to measure from and gives one frame.
  EXPECT_EQ(clock.framesDue(10.0), 1);
  EXPECT_EQ(clock.framesDue(10.01), 0);
  EXPECT_EQ(clock.framesDue(10.0 + 1.0 / 24 + 0.001), 1);
  // Almost a second at 24 per second would be about 23 frames, but at most 4 are handed out. The
  // rest is dropped, so the next call has nothing to catch up on.
  EXPECT_EQ(clock.framesDue(11.0), 4);  // a stall does not become a burst
  EXPECT_EQ(clock.framesDue(11.0 + 0.001), 0);
}

}  // namespace
}  // namespace gn
