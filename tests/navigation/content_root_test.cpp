// ContentRoot: the home screen, the pickers, the ten sections with their three section
// operations, and the main content's adverts (set-up on frame 1, the section frames' advert
// steps, every failure the set-up can meet).

#include "navigation/content_root.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../ads/ad_test_support.h"
#include "ads/ad_inspect.h"
#include "ads/ad_settings.h"
#include "ads/advertising.h"
#include "ads/play_services.h"
#include "ads/setup_steps.h"
#include "common/section_numbering.h"
#include "display/clip_registry.h"

namespace gn::content {
namespace {

using ads::BannerState;
using ads::InterstitialState;

// Holds a simulated advertising world and the content root placed on its stage. The root stays
// null until start(), so a test can choose its settings first, and a loop can call start() again
// for a fresh root on each pass.
class ContentRootTest : public ::testing::Test {
 protected:
  // Settings are chosen before the root starts, as the console's `set` comes before `start`.
  void start() {
    root = std::dynamic_pointer_cast<ContentRoot>(ClipRegistry::instance().create("ContentRoot"));
    ASSERT_NE(root, nullptr);
    world.stage.setRoot(root);
  }
  void tapPart(std::string_view name) {
    DisplayObject* part = root->child(name);
    ASSERT_NE(part, nullptr) << name;
    world.stage.tap(*part);
  }
  void openSection(Language language, Track track) {
    tapPart(info(track).homeButton);
    tapPart(pickerButtonName(language, track));
  }
  /// How many interstitial loads were requested: with no fill, each answers "Error3".
  long loadRequestsAnswered() {
    // Steps as many frames as a load takes, so a pending request has answered before the count.
    // Taking the lines also empties the log, so the next call counts new answers alone. With fill
    // left on, a load would not answer "Error3" and the count would miss it.
    world.step(ads::settings().latency);
    const auto lines = world.takeLines();
    return std::count(lines.begin(), lines.end(), "Error3");
  }

  testing::AdvertisingWorld world;
  std::shared_ptr<ContentRoot> root;
};

TEST_F(ContentRootTest, FrameOneWritesTheSetUpLinesInOrderAndStopsOnTheHomeScreen) {
  start();
  EXPECT_EQ(root->currentFrame(), 1);
  EXPECT_FALSE(root->isPlaying());
  // No frame has been stepped yet: the set-up writes these lines while the root is being put on
  // the stage.
  EXPECT_EQ(world.takeLines(),
            (std::vector<std::string>{"Google Play Services are Available", "Adverts Supported:       true",
                                      "Adverts Version:         1.4.0"}));
  EXPECT_EQ(ads::contentBannerState(), BannerState::Shown);
  EXPECT_EQ(ads::interstitialState(), InterstitialState::Loading);
  // The advertising id and the interstitial's load answer later than the set-up does, so frames
  // must pass before either can be checked.
  world.step(2);
  const std::string id(ads::kAdvertisingId);
  EXPECT_EQ(world.takeLines(),
            (std::vector<std::string>{id, "false", id, "false"}));  // handler, then callback
  EXPECT_EQ(ads::interstitialState(), InterstitialState::Loaded);
  EXPECT_TRUE(root->banner()->hasAdvert());
}

TEST_F(ContentRootTest, EachPickerButtonLeadsToItsSectionBaseWithOneInterstitialRequest) {
  ads::settings().fill = false;
  for (Track track : kTracks) {
    for (Language language : kLanguages) {
      start();
      EXPECT_EQ(loadRequestsAnswered(), 1);  // frame 1's own load
      tapPart(info(track).homeButton);
      EXPECT_EQ(root->currentFrame(), pickerFrame(track));
      EXPECT_FALSE(root->isPlaying());
      tapPart(pickerButtonName(language, track));
      EXPECT_EQ(root->currentFrame(), sectionBase(language, track)) << info(language).linkageCode;
      world.step(5);
      EXPECT_EQ(root->currentFrame(), sectionBase(language, track));
      EXPECT_FALSE(root->isPlaying());
      EXPECT_EQ(std::count(world.lines.begin(), world.lines.end(), "Error3"), 1);
      world.takeLines();
    }
  }
}

// A picker names each language in that language, and says which it is, so that a screen
// reader speaks "Français" in French whatever the page's language.
TEST_F(ContentRootTest, EachPickerButtonSaysItsNameIsInItsOwnLanguage) {
  start();
  for (Track track : kTracks) {
    tapPart(info(track).homeButton);
    for (Language language : kLanguages) {
      DisplayObject* button = root->child(pickerButtonName(language, track));
      ASSERT_NE(button, nullptr);
      const SpokenControl spoken = button->spoken(0);
      EXPECT_EQ(spoken.name, info(language).ownName);
      EXPECT_EQ(spoken.language, info(language).isoCode);
    }
    root->gotoAndStop(kHomeFrame);
  }
}

TEST_F(ContentRootTest, HandlersAttachedAgainOnAReturnToAPickerAddNothing) {
  start();
  tapPart("btn_zoom_esp");
  DisplayObject* button = root->child("btn_ing");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->tapHandlerCount(), 1U);
}

TEST_F(ContentRootTest, FocusAndBothReturnsKeepTheSectionAndMoveTheBanner) {
  ads::settings().fill = false;
  start();
  openSection(Language::French, Track::ZoomTab);
  const int base = sectionBase(Language::French, Track::ZoomTab);
  const std::vector<DisplayObjectPtr> lessonClips = root->children();
  loadRequestsAnswered();
  struct Row {
    int operation;
    int restsOn;
    BannerState banner;
    long loadRequests;
  };
  const std::vector<Row> rows{
      {focusFrame(Language::French, Track::ZoomTab), base + 1, BannerState::Hidden, 0},
      {focusFrame(Language::French, Track::ZoomTab), base + 1, BannerState::Hidden, 0},  // focus twice
      {returnWithInterstitialFrame(Language::French, Track::ZoomTab), base, BannerState::Shown, 1},
      {focusFrame(Language::French, Track::ZoomTab), base + 1, BannerState::Hidden, 0},
      {plainReturnFrame(Language::French, Track::ZoomTab), base, BannerState::Shown, 1},
      {plainReturnFrame(Language::French, Track::ZoomTab), base, BannerState::Shown, 1},  // without a focus
      {returnWithInterstitialFrame(Language::French, Track::ZoomTab), base, BannerState::Shown, 1},
  };
  for (const Row& row : rows) {
    root->gotoAndStop(row.operation);
    EXPECT_EQ(root->currentFrame(), row.restsOn) << row.operation;
    EXPECT_FALSE(root->isPlaying());
    EXPECT_EQ(ads::contentBannerState(), row.banner) << row.operation;
    EXPECT_EQ(loadRequestsAnswered(), row.loadRequests) << row.operation;
    EXPECT_EQ(root->children(), lessonClips);  // the same lesson clips, never rebuilt
  }
}

TEST_F(ContentRootTest, ReturnWithInterstitialShowsOnlyAnAdvertLoadedAtThatMoment) {
  ads::settings().latency = 4;
  start();
  openSection(Language::Spanish, Track::Zoom);
  const int withInterstitial = returnWithInterstitialFrame(Language::Spanish, Track::Zoom);
  // Before the first load has answered: the banner only.
  root->gotoAndStop(focusFrame(Language::Spanish, Track::Zoom));
  root->gotoAndStop(withInterstitial);
  EXPECT_EQ(ads::interstitialState(), InterstitialState::Loading);
  EXPECT_EQ(ads::contentBannerState(), BannerState::Shown);
  world.step(4);
  world.takeLines();
  // Loaded now: the first of two quick returns shows it, the second finds none loaded yet.
  root->gotoAndStop(withInterstitial);
  EXPECT_EQ(ads::interstitialState(), InterstitialState::Showing);
  world.step();
  EXPECT_EQ(world.takeLines(), std::vector<std::string>{"interstitial shown"});
  EXPECT_TRUE(ads::dismissShowing());
  EXPECT_EQ(world.takeLines(), std::vector<std::string>{"interstitial dismissed"});
  root->gotoAndStop(withInterstitial);
  EXPECT_EQ(ads::interstitialState(), InterstitialState::Loading);
  EXPECT_EQ(root->currentFrame(), sectionBase(Language::Spanish, Track::Zoom));
  // A plain return shows nothing even with an advert loaded, and still asks for one.
  world.step(4);
  root->gotoAndStop(plainReturnFrame(Language::Spanish, Track::Zoom));
  world.step(2);
  EXPECT_TRUE(world.takeLines().empty());
  EXPECT_EQ(ads::interstitialState(), InterstitialState::Loaded);
}

TEST_F(ContentRootTest, WithoutAdvertisingSupportNavigationStillWorks) {
  ads::settings().supported = false;
  start();
  EXPECT_EQ(world.takeLines(),
            (std::vector<std::string>{"Google Play Services are Available", "Adverts Supported:       false",
                                      "Adverts Version:         1.4.0"}));
  EXPECT_FALSE(root->isPlaying());
  EXPECT_EQ(root->banner(), nullptr);
  EXPECT_EQ(root->interstitialAdvert(), nullptr);
  openSection(Language::Portuguese, Track::ZoomTab);
  const int base = sectionBase(Language::Portuguese, Track::ZoomTab);
  EXPECT_EQ(root->currentFrame(), base);
  for (int operation : {base + 1, base + 2, base + 1, base + 3}) {
    root->gotoAndStop(operation);
    EXPECT_EQ(root->currentFrame(), operation == base + 1 ? base + 1 : base);
  }
  world.step(5);
  EXPECT_TRUE(world.takeLines().empty());
  EXPECT_EQ(ads::contentBannerState(), BannerState::None);
  EXPECT_EQ(ads::interstitialState(), InterstitialState::None);
}

TEST_F(ContentRootTest, AnErrorAtEachGuardedStepIsWrittenAndWhatWasMadeBeforeIsUsed) {
  for (const ads::SetupStep& step : ads::kSetupSteps) {
    const ads::Advertising fresh(world.stage);  // a fresh advertising layer for each step
    ads::settings().setupError = std::string(step.name);
    world.takeLines();
    start();
    const std::vector<std::string> lines = world.takeLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), std::string(step.errorText)), lines.end()) << step.name;
    EXPECT_EQ(lines.size(), step.name == "supported" ? 2U : step.name == "version" ? 3U : 4U) << step.name;
    const bool bannerMade = ads::findSetupStep(step.name) > ads::findSetupStep("create");
    EXPECT_EQ(root->banner() != nullptr, bannerMade) << step.name;
    // A banner made before the error is shown by the second show and used by the sections.
    EXPECT_EQ(ads::contentBannerState(), bannerMade ? BannerState::Shown : BannerState::None) << step.name;
    EXPECT_NE(root->interstitialAdvert(), nullptr);
    EXPECT_FALSE(root->isPlaying());
    openSection(Language::English, Track::Zoom);
    root->gotoAndStop(focusFrame(Language::English, Track::Zoom));
    EXPECT_EQ(ads::contentBannerState(), bannerMade ? BannerState::Hidden : BannerState::None);
    root->gotoAndStop(plainReturnFrame(Language::English, Track::Zoom));
    EXPECT_EQ(root->currentFrame(), sectionBase(Language::English, Track::Zoom));
    world.step(3);
    // Only a banner whose load request was made before the error has an advert.
    EXPECT_EQ(root->banner() != nullptr && root->banner()->hasAdvert(), step.name == "show") << step.name;
  }
}

TEST_F(ContentRootTest, ServicesOutcomesAndTheAdvertsStillSetUp) {
  struct Row {
    ads::ServicesOutcome outcome;
    const char* line;  // empty: no line, the platform's dialog instead
  };
  for (const Row& row :
       {Row{ads::ServicesOutcome::Resolvable, ""},
        Row{ads::ServicesOutcome::Unavailable, "Google Play Services aren't available on this device"}}) {
    const ads::Advertising fresh(world.stage);  // a fresh advertising layer for each row
    ads::settings().services = row.outcome;
    world.takeLines();
    start();
    const std::vector<std::string> lines = world.takeLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), std::string(row.line).empty() ? "Adverts Supported:       true" : row.line);
    EXPECT_EQ(ads::PlayServices::isDialogShowing(), std::string(row.line).empty());
    EXPECT_EQ(ads::contentBannerState(), BannerState::Shown);
    EXPECT_NE(root->interstitialAdvert(), nullptr);
  }
}

}  // namespace
}  // namespace gn::content
