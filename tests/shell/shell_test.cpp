// ShellRoot: the consent flow on every path, the button that loads, unloads and reloads the
// real content module "2.so", a module that is missing, and advert events that arrive
// after the module has gone.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../ads/ad_test_support.h"
#include "ads/ad_inspect.h"
#include "ads/ad_settings.h"
#include "ads/advertising.h"
#include "display/clip_registry.h"
#include "display/stage_shape.h"
#include "loader/loader.h"
#include "settings/run_settings.h"
#include "settings_panel.h"
#include "shell_root.h"
#include "shell_screen.h"

namespace gn::shell {
namespace {

using ads::BannerState;
using ads::ConsentStatus;

// Each test sets the advert settings it needs, calls `start()`, then moves time on with
// `world.step()` and reads the lines that were written.
class ShellTest : public ::testing::Test {
 protected:
  // Taking the shell off the stage first leaves `root` as the fixture's last hold on it, so it is
  // released while the advertising world is still there. `root` is null if a test never got a
  // shell.
  ~ShellTest() override {
    if (root) world.stage.setRoot(nullptr);
    root.reset();
  }
  // Puts a new shell on the stage, which sets the consent flow going. Advert settings meant for
  // that flow must therefore be made before this call. A second call replaces the shell, as the
  // consent table does for each row.
  void start() {
    root = std::dynamic_pointer_cast<ShellRoot>(ClipRegistry::instance().create("ShellRoot"));
    ASSERT_NE(root, nullptr);
    world.stage.setRoot(root);
  }
  DisplayObject& button() { return *root->child("button_1"); }
  /// A real tap at the middle of `button_1`, hit-tested through the adverts on top.
  void clickButton() {
    // The hit area is in the button's own coordinates, so the stage position is added to get a
    // point on the stage. Anything lying over the button makes the assertion fail.
    const Point at = button().stagePosition() + button().hitArea().center();
    ASSERT_EQ(world.stage.tapAt(at), &button());
  }
  // Null has two meanings: there is no loader, or there is one whose module could not be loaded.
  // Tests that care check `root->loader()` as well.
  Clip* content() {
    Loader* loader = root->loader();
    return loader != nullptr ? loader->content() : nullptr;
  }
  // Matches a whole line and leaves the lines in place, unlike `takeLines()`, which empties them.
  bool written(std::string_view line) const {
    return std::find(world.lines.begin(), world.lines.end(), line) != world.lines.end();
  }

  testing::AdvertisingWorld world;
  std::shared_ptr<ShellRoot> root;
};

TEST_F(ShellTest, EveryConsentPathEndsAsTheStatusDecides) {
  // The first four settings are what the consent service will answer; the last two fields are what
  // must come of it.
  struct Row {
    const char* name;
    bool form;
    bool formLoads;
    ConsentStatus status;
    ConsentStatus afterDismiss;
    bool formShown;
    bool banner;
  };
  // The banner follows the final status: `afterDismiss` if the form was shown, otherwise `status`.
  // NotRequired and Obtained allow it, Required and Unknown do not. In "no form, required" the
  // value after dismissal is Obtained, yet no banner may come, because no form was ever dismissed.
  const std::vector<Row> rows{
      {"no form, not required", false, true, ConsentStatus::NotRequired, ConsentStatus::Obtained, false,
       true},
      {"no form, obtained", false, true, ConsentStatus::Obtained, ConsentStatus::Obtained, false, true},
      {"no form, required", false, true, ConsentStatus::Required, ConsentStatus::Obtained, false, false},
      {"no form, unknown", false, true, ConsentStatus::Unknown, ConsentStatus::Obtained, false, false},
      {"form, already obtained", true, true, ConsentStatus::Obtained, ConsentStatus::Required, false, true},
      {"form shown, obtained", true, true, ConsentStatus::Required, ConsentStatus::Obtained, true, true},
      {"form shown, still required", true, true, ConsentStatus::Required, ConsentStatus::Required, true,
       false},
      {"form shown, unknown", true, true, ConsentStatus::Required, ConsentStatus::Unknown, true, false},
      {"form fails to load", true, false, ConsentStatus::Required, ConsentStatus::Obtained, false, false},
  };
  for (const Row& row : rows) {
    const ads::Advertising fresh(world.stage);  // a fresh advertising layer for each row
    // Drops the lines left by the row before, since the comparison at the end is exact.
    world.takeLines();
    ads::settings().consentFormAvailable = row.form;
    ads::settings().consentFormLoadOk = row.formLoads;
    ads::settings().consentStatus = row.status;
    ads::settings().consentAfterDismiss = row.afterDismiss;
    start();
    world.step(4);
    // The call both closes the form and tells whether one was showing. The first four steps give
    // the form time to come up, the next four give the banner time to answer.
    EXPECT_EQ(ads::dismissShowing(), row.formShown) << row.name;
    world.step(4);
    EXPECT_EQ(ads::shellBannerState(), row.banner ? BannerState::Shown : BannerState::None) << row.name;
    std::vector<std::string> expected{"updateSuccessHandler"};
    if (row.banner) expected.emplace_back("Ad Received");
    EXPECT_EQ(world.takeLines(), expected) << row.name;
  }
}

TEST_F(ShellTest, UpdateFailureWritesExactlyTwoLinesAndTheButtonStillWorks) {
  ads::settings().consentUpdateOk = false;
  start();
  world.step(10);
  const std::vector<std::string> lines = world.takeLines();
  ASSERT_EQ(lines.size(), 2U);
  EXPECT_EQ(lines[0], "updateFailureHandler");
  // `rfind` with position 0 is a test for the start of the line; the wording after the code is
  // left open.
  EXPECT_EQ(lines[1].rfind("ERROR: [2] ", 0), 0U) << lines[1];
  EXPECT_EQ(ads::shellBannerState(), BannerState::None);
  clickButton();
  ASSERT_NE(content(), nullptr);
  EXPECT_EQ(content()->currentFrame(), 1);
}

TEST_F(ShellTest, BannerErrorIsWrittenWithItsCode) {
  ads::settings().fill = false;
  ads::settings().error = 3;
  start();
  world.step(4);
  EXPECT_EQ(world.takeLines(), (std::vector<std::string>{"updateSuccessHandler", "ERROR: 3"}));
}

// Frame 5 is where the shell stands after a load and after an unload alike, so `toLoadNext()` and
// the loader are what tell the two apart.
TEST_F(ShellTest, TapsLoadUnloadAndLoadAFreshModule) {
  start();
  EXPECT_EQ(root->currentFrame(), 1);
  EXPECT_TRUE(root->toLoadNext());
  clickButton();
  EXPECT_EQ(root->currentFrame(), 5);
  EXPECT_FALSE(root->toLoadNext());
  Clip* first = content();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->className(), "ContentRoot");
  EXPECT_EQ(first->currentFrame(), 1);
  EXPECT_EQ(root->child("contentLoader"), root->loader());
  EXPECT_EQ(root->children().back().get(), &button());  // the button stays on top
  // Moves the module off its first frame, so that frame 1 after the reload proves a fresh module
  // and not the old one shown again.
  world.stage.tap(*first->child("btn_zoom_esp"));
  EXPECT_EQ(first->currentFrame(), 2);

  clickButton();
  EXPECT_EQ(root->currentFrame(), 5);
  EXPECT_TRUE(root->toLoadNext());
  EXPECT_EQ(root->loader(), nullptr);
  EXPECT_EQ(root->child("contentLoader"), nullptr);
  world.step(3);

  clickButton();
  ASSERT_NE(content(), nullptr);
  EXPECT_EQ(content()->currentFrame(), 1);
  EXPECT_FALSE(content()->isPlaying());
}

// "My progress" stands over the lessons (outside their clips) only while they are loaded:
// nothing of the module is left on the stage once it has gone.
TEST_F(ShellTest, MyProgressComesAndGoesWithTheLessons) {
  const auto overlayNamed = [&](std::string_view name) {
    return std::any_of(world.stage.overlays().begin(), world.stage.overlays().end(),
                       [&](const DisplayObjectPtr& o) { return o->name() == name; });
  };
  start();
  EXPECT_FALSE(overlayNamed("my_progress"));
  clickButton();
  EXPECT_TRUE(overlayNamed("my_progress"));
  EXPECT_TRUE(overlayNamed("progress_screen"));
  clickButton();
  world.step(3);
  EXPECT_FALSE(overlayNamed("my_progress"));
  EXPECT_FALSE(overlayNamed("progress_screen"));
  clickButton();
  // Counted and not just found, so that a reload which added a second one would fail.
  EXPECT_EQ(std::count_if(world.stage.overlays().begin(), world.stage.overlays().end(),
                          [](const DisplayObjectPtr& o) { return o->name() == "my_progress"; }),
            1);
}

// A phone turned or a window resized changes the stage's shape while the shell shows: its
// button, its settings control and its banner stand where the new stage has them, hit by a
// tap there, on the stage and clear of one another.
TEST_F(ShellTest, TheButtonSettingsAndBannerFollowAChangeOfTheStagesShape) {
  start();
  world.step(4);
  ASSERT_EQ(ads::shellBannerState(), BannerState::Shown);
  const auto overlayNamed = [&](std::string_view name) -> DisplayObject* {
    for (const DisplayObjectPtr& o : world.stage.overlays())
      if (o->name() == name) return o.get();
    return nullptr;
  };
  // These pointers are kept through all the changes of shape, so the test also demands that the
  // overlays are moved and not replaced by new ones.
  DisplayObject* settings = overlayNamed("settings");
  DisplayObject* banner = overlayNamed("banner");
  ASSERT_NE(settings, nullptr);
  ASSERT_NE(banner, nullptr);
  const auto overlap = [](Rect a, Rect b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
  };
  // Tall comes twice, first and after Wide, so that going back to a shape already used is tried
  // too.
  for (const StageShape shape : {StageShape::Tall, StageShape::Low, StageShape::Wide, StageShape::Tall}) {
    setStageShape(shape);
    const std::string name = std::to_string(static_cast<int>(shape));
    const Rect open = screen::openButton();
    EXPECT_EQ(world.stage.hitAt(open.center()), &button()) << name;
    EXPECT_EQ(button().stagePosition(), (Point{open.x, open.y})) << name;
    const Rect cog = settingsControl();
    EXPECT_EQ(world.stage.hitAt(cog.center()), settings) << name;
    EXPECT_EQ(settings->stagePosition(), (Point{cog.x, cog.y})) << name;
    world.step();  // the banner is drawn where the new stage has it
    // The hit area may start away from the banner's own origin, so its offset is added to the
    // stage position to get the strip in stage coordinates.
    const Rect strip{banner->stagePosition().x + banner->hitArea().x,
                     banner->stagePosition().y + banner->hitArea().y, banner->hitArea().w,
                     banner->hitArea().h};
    EXPECT_EQ(world.stage.hitAt(strip.center()), banner) << name;
    EXPECT_TRUE(strip.w > 0 && strip.x >= 0 && strip.x + strip.w <= stageSize().w) << name << ": " << strip.x;
    EXPECT_FALSE(overlap(strip, cog)) << name;
    EXPECT_FALSE(overlap(strip, screen::kCloseButton)) << name;
  }
  // The shape is set by a free function and does not go away with the fixture, so it is put back
  // to Wide for the tests that follow.
  setStageShape(StageShape::Wide);
}

TEST_F(ShellTest, ATapBeforeTheConsentFlowEndsLoadsAtOnceAndTheFlowGoesOn) {
  ads::settings().consentFormAvailable = true;
  ads::settings().consentStatus = ConsentStatus::Required;
  start();
  // No step has passed since the start, so the consent flow is still waiting for its first answer.
  clickButton();
  ASSERT_NE(content(), nullptr);
  world.step(4);
  EXPECT_TRUE(ads::dismissShowing());  // the form came over the loaded module
  world.step(2);
  EXPECT_EQ(ads::shellBannerState(), BannerState::Shown);
  EXPECT_TRUE(written("Ad Received"));
}

TEST_F(ShellTest, AMissingModuleLeavesAnEmptyLoaderThatTheNextTapRemoves) {
  // Set before the tap, because the file is chosen for the run and is needed when the button loads
  // it.
  run_settings::setModuleFile("no-such-module.so");
  start();
  clickButton();
  EXPECT_EQ(root->currentFrame(), 5);
  // Up to here a failed load looks like a good one: same frame, loader in place. Only the empty
  // content gives it away.
  ASSERT_NE(root->loader(), nullptr);
  EXPECT_EQ(content(), nullptr);
  clickButton();
  EXPECT_EQ(root->loader(), nullptr);
  EXPECT_TRUE(root->toLoadNext());
}

TEST_F(ShellTest, AdvertEventsAfterAnUnloadReachNothingOfTheModule) {
  // Answers take 3 steps, which leaves room to unload the module while its requests are still
  // under way.
  ads::settings().latency = 3;
  start();
  clickButton();
  // Leave answers on their way: the identifier requests and the first interstitial load.
  clickButton();
  // Five steps are more than the latency of 3, so the answers asked for by the unloaded module
  // have had time to arrive and must have written nothing.
  world.step(5);
  EXPECT_FALSE(written(std::string(ads::kAdvertisingId)));

  world.takeLines();
  clickButton();
  world.step(3);
  // A plain pointer into the loaded module: it may be used only until the tap on the button below
  // unloads it.
  Clip* module = content();
  world.stage.tap(*module->child("btn_zoom_tab_esp"));
  world.stage.tap(*module->child("btn_ital_bis"));
  module->gotoAndStop(31);  // focus
  module->gotoAndStop(32);  // return with interstitial: shows the loaded one, asks for another
  EXPECT_EQ(ads::interstitialState(), ads::InterstitialState::Showing);
  // The interstitial asked for on frame 32 has not been answered yet, so this setting decides its
  // answer.
  ads::settings().fill = false;  // the next answers fail, and would write "Error3"
  module->gotoAndStop(33);
  world.stage.tap(button());  // the interstitial takes every click, so tap the button itself
  ASSERT_EQ(root->loader(), nullptr);
  world.step(10);
  // The interstitial outlives the module that showed it. Closing it now sends the dismissal when
  // the module's handlers are gone.
  EXPECT_TRUE(ads::dismissShowing());
  world.step(3);
  const std::vector<std::string> after = world.takeLines();
  for (const char* line : {"interstitial shown", "interstitial dismissed", "Error3"}) {
    EXPECT_EQ(std::find(after.begin(), after.end(), line), after.end()) << line;
  }
  EXPECT_EQ(ads::contentBannerState(), BannerState::Shown);  // the adverts themselves stay
}

// A handler left over from an earlier load would write its line again, so the third round would
// give up to three lines where exactly one is expected.
TEST_F(ShellTest, AReloadSetsUpNewAdvertsWithoutTheOldHandlers) {
  start();
  for (int load = 0; load < 3; ++load) {
    clickButton();
    world.step(3);
    Clip* module = content();
    world.stage.tap(*module->child("btn_zoom_esp"));
    world.stage.tap(*module->child("btn_esp"));
    world.step(3);
    // Clears what the load and the section wrote, so that the comparison below sees the
    // interstitial's line alone.
    world.takeLines();
    module->gotoAndStop(7);
    world.step(2);
    EXPECT_EQ(world.takeLines(), std::vector<std::string>{"interstitial shown"}) << load;
    // Must come before `clickButton()`, whose tap is hit-tested: an interstitial still showing
    // would take it and the module would not be unloaded.
    EXPECT_TRUE(ads::dismissShowing());
    EXPECT_EQ(world.takeLines(), std::vector<std::string>{"interstitial dismissed"}) << load;
    clickButton();
    world.step(3);
  }
}

}  // namespace
}  // namespace gn::shell
