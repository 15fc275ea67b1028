// The section menu: a tap on a child, or on anything inside it, brings that child to the
// front after the child's own handlers; only the children present when a wiring frame is
// entered are wired, once each.

#include "sections/section_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/clip_registry.h"
#include "display/stage.h"

namespace gn::content {
namespace {

// A child with a button inside it and a ten-frame timeline that records its entries.
class Child : public Clip {
 public:
  static const ClipSpec& spec() {
    static const ClipSpec s{"MenuChild",
                            10,
                            {{.kind = PartKind::Button,
                              .name = "btn_inner",
                              .firstFrame = 1,
                              .lastFrame = 10,
                              .place = {10, 10, 40, 40}}},
                            {}};
    return s;
  }
  Child() : Clip(spec()) {
    for (int f = 1; f <= 10; ++f) frameAction(f, [this, f] { entered.push_back(f); });
  }
  std::vector<int> entered;
};

PartSpec childAt(const char* name, float x) {
  return {.kind = PartKind::Clip,
          .name = name,
          .firstFrame = 1,
          .lastFrame = 2,
          .place = {x, 100, 100, 100},
          .make = [] { return Clip::create<Child>(); }};
}

const ClipSpec& menuSpec() {
  static const ClipSpec s{kSectionMenuClass, 2, {childAt("A", 0), childAt("B", 200), childAt("C", 400)}, {}};
  return s;
}

class SectionMenuTest : public ::testing::Test {
 protected:
  SectionMenuTest() { stage.setRoot(menu); }

  std::vector<std::string> order() const {
    std::vector<std::string> names;
    for (const DisplayObjectPtr& c : menu->children()) names.push_back(c->name());
    return names;
  }
  Child& child(const char* name) { return *menu->childAs<Child>(name); }
  void tap(const char* name) { stage.tap(child(name)); }

  Stage stage;
  std::shared_ptr<SectionMenu> menu = Clip::create<SectionMenu>(menuSpec());
};

using Order = std::vector<std::string>;

TEST_F(SectionMenuTest, StopsOnFrameOneWithItsChildrenInLayoutOrder) {
  EXPECT_EQ(menu->currentFrame(), 1);
  EXPECT_FALSE(menu->isPlaying());
  EXPECT_EQ(menu->className(), "CLIPMENUESP_4");
  EXPECT_EQ(order(), (Order{"A", "B", "C"}));
  const ClipPtr byName = ClipRegistry::instance().create("CLIPMENUESP_4");
  ASSERT_NE(dynamic_cast<SectionMenu*>(byName.get()), nullptr);
  EXPECT_TRUE(byName->children().empty());
}

TEST_F(SectionMenuTest, TapOnTheTopChildChangesNothingAndTapOnTheBottomOneBringsItUp) {
  tap("C");
  EXPECT_EQ(order(), (Order{"A", "B", "C"}));
  tap("A");
  EXPECT_EQ(order(), (Order{"B", "C", "A"}));
  tap("B");
  EXPECT_EQ(order(), (Order{"C", "A", "B"}));
}

TEST_F(SectionMenuTest, ButtonInsideAChildActsFirstThenTheChildComesToTheFront) {
  std::vector<std::string> orderSeenByButton;
  child("A").child("btn_inner")->onTap({this, "inner"}, [&] { orderSeenByButton = order(); });
  // A real tap at the button's place on the stage, hit-tested through the menu.
  DisplayObject* hit = stage.tapAt({20, 120});
  ASSERT_EQ(hit, child("A").child("btn_inner"));
  EXPECT_EQ(orderSeenByButton, (Order{"A", "B", "C"}));
  EXPECT_EQ(order(), (Order{"B", "C", "A"}));
}

TEST_F(SectionMenuTest, TapWhereNoChildLiesMovesNothing) {
  EXPECT_EQ(stage.tapAt({150, 150}), nullptr);
  EXPECT_EQ(order(), (Order{"A", "B", "C"}));
}

TEST_F(SectionMenuTest, ChildThatJoinsAfterTheWiringIsNotWiredUntilAWiringFrameIsEntered) {
  auto late = Clip::create<Child>();
  late->setName("late");
  menu->addChild(late);
  tap("A");
  ASSERT_EQ(order(), (Order{"B", "C", "late", "A"}));
  stage.tap(*late);
  EXPECT_EQ(order(), (Order{"B", "C", "late", "A"}));

  // Frame 2 carries the wiring too: entering it wires the late child, and only once each.
  menu->gotoAndStop(2);
  menu->gotoAndStop(1);
  menu->gotoAndStop(2);
  stage.tap(*late);
  EXPECT_EQ(order(), (Order{"B", "C", "A", "late"}));
  for (const DisplayObjectPtr& c : menu->children()) EXPECT_EQ(c->tapHandlerCount(), 1U) << c->name();
}

TEST_F(SectionMenuTest, ChildBroughtToTheFrontKeepsItsFrameAndWhetherItPlays) {
  child("A").gotoAndPlay(3);
  child("B").gotoAndStop(7);
  child("A").entered.clear();
  child("B").entered.clear();

  tap("A");
  tap("B");
  EXPECT_EQ(order(), (Order{"C", "A", "B"}));
  EXPECT_EQ(child("A").currentFrame(), 3);
  EXPECT_TRUE(child("A").isPlaying());
  EXPECT_EQ(child("B").currentFrame(), 7);
  EXPECT_FALSE(child("B").isPlaying());
  EXPECT_TRUE(child("A").entered.empty());
  EXPECT_TRUE(child("B").entered.empty());
  stage.tick();
  EXPECT_EQ(child("A").currentFrame(), 4);
}

}  // namespace
}  // namespace gn::content
