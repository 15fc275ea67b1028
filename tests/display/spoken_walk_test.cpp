// What assistive technology reads of the stage: the walk in the keyboard's order with each
// part's spoken name (given, or a button's label), one per place of a part that answers in
// two; the title of the topmost screen that names itself; a fingerprint that changes only
// when the tree's shape does; announcements to the front end's announcer.

#include "display/spoken_walk.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "display/button.h"
#include "display/keyboard.h"
#include "display/stage.h"
#include "test_clips.h"

namespace gn {
namespace {

struct Screen {
  Stage stage;
  ClipPtr root = Clip::createPlain(testing::plainSpec("Root", 1));

  Screen() { stage.setRoot(root); }
  Button& add(const std::string& label, Rect at, const ClipPtr& into) {
    auto b = std::make_shared<Button>(label, Rect{0, 0, at.w, at.h});
    b->setPosition({at.x, at.y});
    b->onTap({nullptr, "tap"}, [] {});
    into->addChild(b);
    return *b;
  }
  std::vector<std::string> names() {
    std::vector<std::string> out;
    for (const SpokenItem& item : spokenWalk(stage)) out.push_back(item.spoken.name);
    return out;
  }
};

TEST(SpokenWalk, NamesEveryControlInTheKeyboardsOrderOncePerPlace) {
  Screen s;
  s.add("Next", {900, 600, 200, 80}, s.root);
  Button& two = s.add("", {100, 300, 80, 80}, s.root);
  two.setHitAreas({{0, 0, 80, 80}, {400, -200, 80, 80}});  // also at (500, 100)
  two.setSpokenName([](const DisplayObject&, std::size_t area) {
    return SpokenControl{.name = "place " + std::to_string(area + 1)};
  });
  s.add("Back", {100, 600, 200, 80}, s.root).setSpokenName([](const DisplayObject&, std::size_t) {
    return SpokenControl{.name = "Left-handed", .isSwitch = true, .on = true};
  });
  EXPECT_EQ(s.names(), (std::vector<std::string>{"place 2", "place 1", "Left-handed", "Next"}));
  const std::vector<SpokenItem> walk = spokenWalk(s.stage);
  EXPECT_TRUE(walk[2].spoken.isSwitch && walk[2].spoken.on);
  EXPECT_FALSE(walk[3].spoken.isSwitch);
  // The same order as Tab's.
  for (const SpokenItem& item : walk) {
    pressKey(s.stage, "Tab");
    const std::optional<Control> focused = s.stage.focus().currentControl();
    ASSERT_TRUE(focused);
    EXPECT_EQ(focused->object, item.control.object);
    EXPECT_EQ(focused->area, item.control.area);
  }
}

TEST(SpokenWalk, TitleOfTheTopmostVisibleScreenThatNamesOne) {
  Screen s;
  EXPECT_EQ(screenTitleOf(s.stage), "");
  s.root->setScreenTitle([] { return std::string("Section"); });
  ClipPtr page = Clip::createPlain(testing::plainSpec("Page", 1));
  page->setScreenTitle([] { return std::string("Notes"); });
  s.root->addChild(page);
  EXPECT_EQ(screenTitleOf(s.stage), "Notes");
  page->setVisible(false);
  EXPECT_EQ(screenTitleOf(s.stage), "Section");
  ClipPtr dialog = Clip::createPlain(testing::plainSpec("Dialog", 1));
  dialog->setScreenTitle([] { return std::string("Settings"); });
  s.stage.addOverlay(dialog);
  page->setVisible(true);
  EXPECT_EQ(screenTitleOf(s.stage), "Settings") << "an overlay stands above the tree";
}

TEST(SpokenWalk, FingerprintFollowsTheTreesShapeOnly) {
  Screen s;
  Button& b = s.add("One", {100, 100, 80, 80}, s.root);
  const std::uint64_t first = treeFingerprint(s.stage);
  EXPECT_EQ(treeFingerprint(s.stage), first);
  b.setLabel("Renamed");  // a name changes with a tap or a key, after which the walk is asked anyway
  EXPECT_EQ(treeFingerprint(s.stage), first);
  const std::vector<std::function<void()>> changes{
      [&] {
        b.setPosition({120, 100});
      },
      [&] {
        b.setHitArea({0, 0, 60, 60});
      },
      [&] {
        s.add("Two", {300, 100, 80, 80}, s.root);
      },
      [&] { b.setVisible(false); },
  };
  for (const auto& change : changes) {
    const std::uint64_t before = treeFingerprint(s.stage);
    change();
    EXPECT_NE(treeFingerprint(s.stage), before);
  }
}

TEST(SpokenWalk, AnnouncementsGoToTheAnnouncerIfThereIsOne) {
  Screen s;
  s.stage.announce("nobody hears this");
  std::vector<std::string> heard;
  s.stage.setAnnouncer([&](std::string_view text) { heard.emplace_back(text); });
  s.stage.announce("Find E4");
  s.stage.setAnnouncer(nullptr);
  s.stage.announce("nor this");
  EXPECT_EQ(heard, (std::vector<std::string>{"Find E4"}));
}

}  // namespace
}  // namespace gn
