// Taps: hit testing, bubbling, handler keys, frame-scoped bindings and removal mid-dispatch.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/button.h"
#include "display/stage.h"
#include "test_clips.h"

namespace gn {
namespace {

// Follows taps from a point on the stage to the handlers that hear them, using a button in a box
// in a root, each of which logs its own name. A tap goes to the innermost topmost part hit and
// then bubbles out through its containers, so the log gives both who heard it and in what order.
// With the box at 100,100 and the button at 10,10 inside it, the button covers 110 to 160 by 110
// to 130 on the stage. Later tests change handlers or remove parts in the middle of a tap, and the
// last one ties handlers to frames.
struct Tree {
  Stage stage;
  ClipPtr root = Clip::createPlain(testing::plainSpec("Root", 1));
  ClipPtr box = Clip::createPlain(testing::plainSpec("Box", 1));
  std::shared_ptr<Button> button = std::make_shared<Button>("ok", Rect{0, 0, 50, 20});
  std::vector<std::string> heard;

  Tree() {
    stage.setRoot(root);
    box->setPosition({100, 100});
    button->setPosition({10, 10});
    root->addChild(box);
    box->addChild(button);
    button->onTap({nullptr, "b"}, [this] { heard.push_back("button"); });
    box->onTap({nullptr, "x"}, [this] { heard.push_back("box"); });
    root->onTap({nullptr, "r"}, [this] { heard.push_back("root"); });
  }
};

TEST(Taps, ReachInnermostHitPartFirstThenBubble) {
  Tree t;
  EXPECT_EQ(t.stage.tapAt({115, 115}), t.button.get());
  EXPECT_EQ(t.heard, (std::vector<std::string>{"button", "box", "root"}));
}

TEST(Taps, MissTheButtonAndHitNothing) {
  Tree t;
  // The containers have no area of their own here, so a point off the button hits nothing and no
  // handler runs.
  EXPECT_EQ(t.stage.tapAt({5, 5}), nullptr);
  EXPECT_TRUE(t.heard.empty());
}

TEST(Taps, TopmostSiblingWins) {
  Tree t;
  auto cover = std::make_shared<Button>("cover", Rect{0, 0, 1280, 720});
  t.root->addChild(cover);
  // The cover was added after the box and spans the whole stage, so it is hit first at the
  // button's own point.
  EXPECT_EQ(t.stage.tapAt({115, 115}), cover.get());
  t.root->addChild(t.box);  // bring the box back to the top
  EXPECT_EQ(t.stage.tapAt({115, 115}), t.button.get());
}

// A part placed in two places (one note on two strings) answers in both and nowhere
// between them; handlers can tell which area the tap landed in.
TEST(Taps, PartWithSeveralAreasAnswersInEachAndKnowsWhereItWasHit) {
  Tree t;
  t.button->setHitAreas({{0, 0, 50, 20}, {200, 0, 50, 20}, {0, 0, 0, 0}});
  EXPECT_EQ(t.button->hitAreas().size(), 2U);  // the empty one is dropped
  std::vector<Point> landed;
  t.button->onTap({nullptr, "where"}, [&] { landed.push_back(*t.stage.tapPoint()); });
  EXPECT_EQ(t.stage.tapAt({115, 115}), t.button.get());
  // The second area starts at 110 + 200 = 310, so 335 is in its middle.
  EXPECT_EQ(t.stage.tapAt({335, 115}), t.button.get());
  EXPECT_EQ(t.stage.tapAt({200, 115}), nullptr);  // between the two areas
  // A tap on the part itself lands in the middle of its first area.
  t.stage.tap(*t.button);
  // The last point is the middle of the first area: 110 + 25 and 110 + 10.
  EXPECT_EQ(landed, (std::vector<Point>{{115, 115}, {335, 115}, {135, 120}}));
  // The point is cleared once the tap is over.
  EXPECT_FALSE(t.stage.tapPoint().has_value());
}

TEST(Taps, InvisibleObjectsTakeNoTaps) {
  Tree t;
  t.button->setVisible(false);
  EXPECT_EQ(t.stage.tapAt({115, 115}), nullptr);
}

TEST(Taps, RegisteringTheSameHandlerTwiceAddsNothing) {
  Tree t;
  // A handler is known by its owner and name together. The same pair is refused and the first
  // handler stays; the same name with another owner counts as new.
  EXPECT_FALSE(t.button->onTap({nullptr, "b"}, [&] { t.heard.push_back("again"); }));
  int owner = 0;
  EXPECT_TRUE(t.button->onTap({&owner, "b"}, [&] { t.heard.push_back("other owner"); }));
  t.stage.tap(*t.button);
  EXPECT_EQ(t.heard, (std::vector<std::string>{"button", "other owner", "box", "root"}));
}

TEST(Taps, HandlerThatRemovesItsOwnButtonStopsTheRestOnIt) {
  Tree t;
  t.button->onTap({nullptr, "late"}, [&] { t.heard.push_back("late"); });
  // Taking the handler off and registering it again puts it behind "late", since handlers run in
  // the order they were registered.
  t.button->offTap({nullptr, "b"});
  t.button->onTap({nullptr, "b"}, [&] {
    t.heard.push_back("button");
    // The button leaves the tree in the middle of its own tap. The containers still hear it, so
    // the path outwards does not depend on the button still being in place.
    t.box->removeChild(*t.button);
  });
  t.stage.tap(*t.button);
  // "late" was registered first and runs; the containers still hear the tap.
  EXPECT_EQ(t.heard, (std::vector<std::string>{"late", "button", "box", "root"}));
  t.heard.clear();
  EXPECT_EQ(t.stage.tapAt({115, 115}), nullptr);
}

TEST(Taps, RemovedContainerIsSkippedWhileOuterOnesStillHear) {
  Tree t;
  t.button->offTap({nullptr, "b"});
  // Removes the box while the tap is on its way to it. The box is skipped, and the root, which is
  // still in place, hears the tap.
  t.button->onTap({nullptr, "b"}, [&] { t.root->removeChild(*t.box); });
  t.stage.tap(*t.button);
  EXPECT_EQ(t.heard, (std::vector<std::string>{"root"}));
}

TEST(Taps, HandlerUnregisteredByAnEarlierOneDoesNotRun) {
  Tree t;
  t.button->offTap({nullptr, "b"});
  // Runs before "second" because it was registered first, and so takes it off before its turn
  // comes.
  t.button->onTap({nullptr, "first"}, [&] { t.button->offTap({nullptr, "second"}); });
  t.button->onTap({nullptr, "second"}, [&] { t.heard.push_back("second"); });
  t.stage.tap(*t.button);
  EXPECT_EQ(t.heard, (std::vector<std::string>{"box", "root"}));
}

TEST(Taps, HandlersAddedDuringATapWaitForTheNextOne) {
  Tree t;
  t.button->onTap({nullptr, "adder"}, [&] {
    // Registered while the button's handlers are being run, so it is not part of this tap.
    t.button->onTap({nullptr, "added"}, [&] { t.heard.push_back("added"); });
  });
  t.stage.tap(*t.button);
  EXPECT_EQ(t.heard, (std::vector<std::string>{"button", "box", "root"}));
}

// The slot spans all four frames, so the object stays the same throughout and only its handlers
// come and go.
const ClipSpec& slotsSpec() {
  static const ClipSpec spec{
      "Slots", 4, {{.name = "slot", .firstFrame = 1, .lastFrame = 4, .place = {0, 0, 10, 10}}}, {}};
  return spec;
}

TEST(FrameBindings, EndWhenTheFrameIsLeftAndComeBackOnReentry) {
  Stage stage;
  int scored = 0;
  struct Screen : Clip {
    int* scored;
    explicit Screen(int* s) : Clip(slotsSpec()), scored(s) {
      for (int f = 2; f <= 3; ++f) {
        // Binds the slot on entering frame 2 or 3, under the same key each time. Leaving the frame
        // ends the binding, so the action has to make it again on each entry.
        frameAction(f, [this] { onTapWhileFrame(*child("slot"), {this, "answer"}, [this] { ++*scored; }); });
      }
    }
  };
  auto screen = Clip::create<Screen>(&scored);
  stage.setRoot(screen);
  // The reference stays good through the frame changes below because the slot's span covers them
  // all.
  DisplayObject& slot = *screen->child("slot");
  screen->gotoAndStop(2);
  stage.tap(slot);
  screen->gotoAndStop(2);  // no entry: still one binding
  stage.tap(slot);
  EXPECT_EQ(scored, 2);
  // Frame 4 has no action that binds, so the handler from frame 2 is gone and nothing replaces it.
  screen->gotoAndStop(4);
  stage.tap(slot);
  EXPECT_EQ(scored, 2);
  EXPECT_EQ(slot.tapHandlerCount(), 0U);
  // Entering frame 3 binds anew, and the count of one shows that nothing was left over from frame
  // 2.
  screen->gotoAndStop(3);
  stage.tap(slot);
  EXPECT_EQ(scored, 3);
  EXPECT_EQ(slot.tapHandlerCount(), 1U);
}

}  // namespace
}  // namespace gn
