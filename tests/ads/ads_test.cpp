// The advertising layer: answers after the latency, keyed handlers, an owner's handlers and
// callbacks dropped at once, the interstitial and consent form as modal pages, the guarded
// set-up errors and the settings keys.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ad_test_support.h"
#include "ads/ad_inspect.h"
#include "ads/ad_layer.h"
#include "ads/ad_overlays.h"
#include "ads/advertising.h"
#include "ads/play_services.h"
#include "ads/sdk.h"
#include "ads/setup_steps.h"
#include "display/button.h"

namespace gn::ads {
namespace {

using testing::AdvertisingWorld;

// Feeds the rows through setFromKey in order, then reads the settings once, so the final values
// show both that accepted rows were stored and that refused rows changed nothing.
TEST(AdSettings, KeysTakeTheirValuesAndRefuseOthers) {
  AdvertisingWorld world;
  struct Row {
    const char* key;
    const char* value;
    bool accepted;
  };
  // The refused rows come after the accepted ones for the same keys. By the time "2x" is tried the
  // latency is already 7, so a parser that kept the leading digit would leave 2 and fail the check
  // below.
  const std::vector<Row> rows{
      {"ads.supported", "false", true},
      {"ads.admob", "false", true},
      {"ads.interstitials", "false", true},
      {"ads.fill", "false", true},
      {"ads.latency", "7", true},
      {"ads.error", "5", true},
      {"ads.setup_error", "unit", true},
      {"consent.update", "fail", true},
      {"consent.form", "true", true},
      {"consent.form_load", "fail", true},
      {"consent.status", "required", true},
      {"consent.after_dismiss", "unknown", true},
      {"services", "resolvable", true},
      {"ads.supported", "yes", false},
      {"ads.latency", "-1", false},
      {"ads.latency", "2x", false},
      {"ads.setup_error", "banner", false},
      {"consent.status", "granted", false},
      {"services", "", false},
      {"ads.unknown", "true", false},
  };
  for (const Row& row : rows)
    EXPECT_EQ(setFromKey(row.key, row.value), row.accepted) << row.key << " " << row.value;
  const Settings& s = settings();
  EXPECT_FALSE(s.supported);
  EXPECT_FALSE(s.admob);
  EXPECT_FALSE(s.interstitials);
  EXPECT_FALSE(s.fill);
  EXPECT_EQ(s.latency, 7);  // the refused values left the accepted ones in place
  EXPECT_EQ(s.error, 5);
  EXPECT_EQ(s.setupError, "unit");
  EXPECT_FALSE(s.consentUpdateOk);
  EXPECT_TRUE(s.consentFormAvailable);
  EXPECT_FALSE(s.consentFormLoadOk);
  EXPECT_EQ(s.consentStatus, ConsentStatus::Required);
  EXPECT_EQ(s.consentAfterDismiss, ConsentStatus::Unknown);
  EXPECT_EQ(s.services, ServicesOutcome::Resolvable);
}

// Each run's services make their own advertising layer: the newest alive is in force,
// whichever of those alive goes first, its settings its own; answers of a layer that is gone
// find nothing to answer.
TEST(Advertising, TheNewestLayerAliveIsInForceAndAGoneLayersAnswersFindNothing) {
  AdvertisingWorld world;
  settings().latency = 7;
  bool answered = false;
  {
    auto older = std::make_unique<Advertising>(world.stage);
    const Advertising newer(world.stage);
    EXPECT_EQ(Advertising::inForce(), &newer);
    EXPECT_EQ(settings().latency, 2) << "a fresh layer starts with the defaults";
    older.reset();  // the older goes first: the newer stays in force
    EXPECT_EQ(Advertising::inForce(), &newer);
    postAnswer(1, [&answered] { answered = true; });
  }
  EXPECT_EQ(settings().latency, 7) << "the world's layer is in force again";
  world.step(2);
  EXPECT_FALSE(answered);
  postAnswer(1, [&answered] { answered = true; });
  world.step(1);
  EXPECT_TRUE(answered);
}

TEST(AdBanner, AnswersAfterTheLatencyAndKeyedHandlersRunOnce) {
  AdvertisingWorld world;
  // Latency counts stage frames: with 3, two ticks bring no answer and the third one does.
  settings().latency = 3;
  int owner = 0;
  Sdk sdk(&owner, Module::Shell);
  auto banner = sdk.createBannerView();
  int loaded = 0;
  EXPECT_TRUE(banner->onLoaded({&owner, "loaded"}, [&] { ++loaded; }));
  // Same owner and same name as the handler just added, so this one is refused and the call
  // returns false. Had it replaced the first or run beside it, loaded would reach 100 or 101
  // instead of 1.
  EXPECT_FALSE(banner->onLoaded({&owner, "loaded"}, [&] { loaded += 100; }));
  banner->load(AdRequest{});
  banner->show();
  // The state follows the calls to show and hide, not the arrival of an advert: it is Shown here
  // while hasAdvert() is still false two frames later. Each module has a state of its own.
  EXPECT_EQ(shellBannerState(), BannerState::Shown);
  EXPECT_EQ(contentBannerState(), BannerState::None);
  world.step(2);
  EXPECT_EQ(loaded, 0);
  EXPECT_FALSE(banner->hasAdvert());
  world.step();
  EXPECT_EQ(loaded, 1);
  EXPECT_TRUE(banner->hasAdvert());
  banner->hide();
  EXPECT_EQ(shellBannerState(), BannerState::Hidden);
}

TEST(AdBanner, NoFillAnswersWithTheErrorCodeAndLetsTapsThrough) {
  AdvertisingWorld world;
  settings().fill = false;
  settings().error = 9;
  int owner = 0;
  Sdk sdk(&owner, Module::Content);
  auto banner = sdk.createBannerView();
  std::vector<int> errors;
  banner->onError({&owner, "error"}, [&](int code) { errors.push_back(code); });
  banner->setPlacement(HorizontalAlign::Center, VerticalAlign::Top);
  banner->load(AdRequest{});
  banner->show();
  world.step(2);
  EXPECT_EQ(errors, std::vector<int>{9});
  // The banner counts as shown but holds no advert, so it must not swallow taps. The stage has no
  // root here, so a tap that passes the banner hits nothing and gives null.
  EXPECT_EQ(world.stage.tapAt(banner->area().center()), nullptr);
  EXPECT_EQ(contentBannerState(), BannerState::Shown);
}

// Neither banner is given a placement at first, so both stand at the default place and compete for
// it.
TEST(AdBanner, TheNewestBannerAtAPlaceHasItEvenWhileHidden) {
  AdvertisingWorld world;
  int owner = 0;
  Sdk shell(&owner, Module::Shell);
  Sdk content(&owner, Module::Content);
  auto older = shell.createBannerView();
  older->load(AdRequest{});
  older->show();
  world.step(2);
  const Point inside = older->area().center();
  ASSERT_NE(world.stage.tapAt(inside), nullptr);  // an advert that shows takes the tap
  // This banner never loads an advert and is hidden again at once. That is enough to take the
  // place from the older one, whose own state stays Shown.
  auto newer = content.createBannerView();
  newer->show();
  newer->hide();
  EXPECT_EQ(world.stage.tapAt(inside), nullptr);  // the older one no longer shows there
  EXPECT_EQ(shellBannerState(), BannerState::Shown);
  EXPECT_EQ(contentBannerState(), BannerState::Hidden);
  newer->setPlacement(HorizontalAlign::Center, VerticalAlign::Bottom);
  EXPECT_NE(world.stage.tapAt(inside), nullptr);  // moved away: the place is the older one's again
}

TEST(AdBanner, TheMainContentsBannerKeepsItsPlaceFromALaterShellBanner) {
  // The shell's consent flow may show its banner after the content has set up its own; the
  // shell's must still not show over a lesson that hid the content's banner.
  AdvertisingWorld world;
  // The owner is only an address used as an identity, so a plain int will do, and both clients can
  // share it: the module is what tells their banners apart.
  int owner = 0;
  Sdk shell(&owner, Module::Shell);
  Sdk content(&owner, Module::Content);
  auto contentBanner = content.createBannerView();
  contentBanner->load(AdRequest{});
  contentBanner->show();
  // Created after the content's banner on purpose. In the test above the newest banner was also
  // the content's, so only this order shows that the content keeps the place because of its module
  // and not because of its age.
  auto shellBanner = shell.createBannerView();
  shellBanner->load(AdRequest{});
  shellBanner->show();
  world.step(2);
  contentBanner->hide();
  // Null although the shell's banner is loaded and shown: the hidden content banner still holds
  // the place.
  EXPECT_EQ(world.stage.tapAt(shellBanner->area().center()), nullptr);
  contentBanner->show();
  EXPECT_NE(world.stage.tapAt(shellBanner->area().center()), nullptr);
}

TEST(AdSdk, DetachAllDropsHandlersAndPendingCallbacksOfOneOwnerOnly) {
  AdvertisingWorld world;
  // Two owners with different addresses, so that dropping the handlers of one can be told from
  // dropping those of both.
  int gone = 0;
  int stays = 0;
  Sdk leaving(&gone, Module::Content);
  Sdk staying(&stays, Module::Shell);
  std::vector<std::string> heard;
  leaving.onAdvertisingId({&gone, "id"}, [&](const std::string&, bool) { heard.emplace_back("gone event"); });
  staying.onAdvertisingId({&stays, "id"},
                          [&](const std::string&, bool) { heard.emplace_back("stays event"); });
  leaving.requestAdvertisingId([&](const std::string&, bool) { heard.emplace_back("gone callback"); });
  staying.requestAdvertisingId([&](const std::string& id, bool limit) {
    heard.push_back("stays callback " + id + (limit ? " true" : " false"));
  });
  auto interstitial = leaving.createInterstitial();
  interstitial->onShown({&gone, "shown"}, [&] { heard.emplace_back("gone shown"); });
  interstitial->load(AdRequest{});
  leaving.requestAdvertisingId();
  // Called before any frame has passed, so the callback, the event and the advert's load are all
  // still on their way. None of the "gone" entries may be heard afterwards.
  leaving.detachAll();
  world.step(3);
  // The load went on without its owner, so the advert can still be shown; only the handler for its
  // shown event is gone.
  interstitial->show();
  world.step(2);
  // One "stays event" is expected although three requests were made in all, and the callback of
  // the staying client comes before it.
  EXPECT_EQ(heard, (std::vector<std::string>{"stays callback " + std::string(kAdvertisingId) + " false",
                                             "stays event"}));
  EXPECT_EQ(interstitialState(), InterstitialState::Showing);  // the advert itself stays
}

/// An interstitial of the main content over a stage whose root takes every tap that reaches
/// it, with its shown and dismissed events written down in order.
class AdInterstitial : public ::testing::Test {
 protected:
  AdInterstitial() {
    world.stage.setRoot(root);
    // The button covers the whole stage, so a tap that gets past the advert lands on it and can be
    // recognised.
    root->addChild(under);
    interstitial->onShown({&owner, "shown"}, [this] { events.emplace_back("shown"); });
    interstitial->onDismissed({&owner, "dismissed"}, [this] { events.emplace_back("dismissed"); });
  }
  static const ClipSpec& rootSpec() {
    static const ClipSpec spec{"Root", 1, {}, {}};
    return spec;
  }
  // Taps just inside the top left corner of the close button and returns whatever took the tap,
  // which need not be the button.
  DisplayObject* tapClose() {
    return world.stage.tapAt(interstitial->page()->closeButton()->position() + Point{5, 5});
  }

  // The order of these members matters. The world resets the advertising layer before the Sdk is
  // built, the Sdk needs the owner's address, and the interstitial comes from the Sdk. Destruction
  // runs backwards, so the final reset comes after the others are gone.
  AdvertisingWorld world;
  ClipPtr root = Clip::createPlain(rootSpec());
  std::shared_ptr<Button> under = std::make_shared<Button>("under", Rect{0, 0, kStageWidth, kStageHeight});
  int owner = 0;
  Sdk sdk{&owner, Module::Content};
  std::shared_ptr<Interstitial> interstitial = sdk.createInterstitial();
  std::vector<std::string> events;
};

TEST_F(AdInterstitial, LoadsShowsOverEverythingAndClosesWithItsButton) {
  interstitial->show();  // nothing loaded: nothing to show
  EXPECT_EQ(interstitialState(), InterstitialState::None);
  interstitial->load(AdRequest{});
  EXPECT_EQ(interstitialState(), InterstitialState::Loading);
  world.step(2);
  EXPECT_EQ(interstitialState(), InterstitialState::Loaded);
  interstitial->show();
  interstitial->load(AdRequest{});  // the next advert loads behind the shown one
  EXPECT_TRUE(events.empty());      // shown arrives as an event, never inside the call
  world.step();
  EXPECT_EQ(events, std::vector<std::string>{"shown"});
  EXPECT_EQ(interstitialState(), InterstitialState::Showing);
  EXPECT_NE(world.stage.tapAt({200, 400}), under.get());  // every tap goes to the advert
  // One frame has already passed since show, so the advert has now been up for one frame more than
  // the delay and its close button takes taps.
  world.step(Interstitial::closeDelayFrames());
  EXPECT_FALSE(interstitial->isLoaded());  // not while one shows
  DisplayObject* hit = tapClose();
  EXPECT_EQ(hit, interstitial->page()->closeButton());
  EXPECT_EQ(events, (std::vector<std::string>{"shown", "dismissed"}));
  // The second advert finished loading behind the first, so closing leads to Loaded; with no
  // second load it would be None, as in the next test.
  EXPECT_EQ(interstitialState(), InterstitialState::Loaded);
  EXPECT_EQ(world.stage.tapAt({200, 400}), under.get());
  EXPECT_FALSE(dismissShowing());
}

// A double tap on the control that brings the advert up lands its second tap on the close
// button: the button waits until the advert has been on show for a moment, and whenever it
// is closed, shown comes before dismissed.
TEST_F(AdInterstitial, CloseButtonWaitsUntilTheAdvertHasBeenSeenAndShownComesFirst) {
  // The test steps closeDelayFrames() - 1 frames further on; with a delay below 2 that would be no
  // step at all and the early tap would prove nothing.
  ASSERT_GE(Interstitial::closeDelayFrames(), 2);

  interstitial->load(AdRequest{});
  world.step(2);
  interstitial->show();
  tapClose();  // in the frame it comes up
  EXPECT_EQ(interstitialState(), InterstitialState::Showing);
  world.step();
  EXPECT_EQ(events, std::vector<std::string>{"shown"});
  // With the single step above this makes exactly closeDelayFrames() frames since show, the last
  // count at which the button is still hidden. For a delay of 10, it is hidden after 10 frames and
  // visible after 11.
  world.step(Interstitial::closeDelayFrames() - 1);
  EXPECT_FALSE(interstitial->page()->closeButton()->visible());  // not shown while it takes no taps
  tapClose();                                                    // a moment too early
  EXPECT_EQ(interstitialState(), InterstitialState::Showing);
  world.step();
  EXPECT_TRUE(interstitial->page()->closeButton()->visible());
  tapClose();
  EXPECT_EQ(interstitialState(), InterstitialState::None);
  EXPECT_EQ(events, (std::vector<std::string>{"shown", "dismissed"}));

  // Closed by other means before its shown event arrived: both events, in order, once.
  events.clear();
  interstitial->load(AdRequest{});
  world.step(2);
  interstitial->show();
  // No frame has passed since show, so the shown event is still pending. Dismissing has to deliver
  // it first, inside this call, and then dismissed.
  EXPECT_TRUE(dismissShowing());
  EXPECT_EQ(events, (std::vector<std::string>{"shown", "dismissed"}));
  // Gives a shown event left in the queue the chance to arrive a second time; the list must stay
  // at two entries.
  world.step(2);
  EXPECT_EQ(events, (std::vector<std::string>{"shown", "dismissed"}));
}

TEST(AdConsent, TwoUpdateRequestsOnTheirWayGetOneAnswer) {
  AdvertisingWorld world;
  int owner = 0;
  Sdk sdk(&owner, Module::Shell);
  ConsentInformation& info = sdk.consent().consentInformation();
  int successes = 0;
  info.onUpdateSuccess({&owner, "ok"}, [&] { ++successes; });
  info.requestUpdate(ConsentRequestParameters{});
  info.requestUpdate(ConsentRequestParameters{});
  // Asking does not change the status; it stays Unknown until the answer comes.
  EXPECT_EQ(info.consentStatus(), ConsentStatus::Unknown);
  world.step(2);
  // The second request was made while the first was still waiting, so both share one answer and
  // the handler runs once.
  EXPECT_EQ(successes, 1);
  EXPECT_EQ(info.consentStatus(), ConsentStatus::NotRequired);
  // Nothing is waiting any more, so this request gets an answer of its own and the count goes to
  // 2.
  info.requestUpdate(ConsentRequestParameters{});
  world.step(2);
  EXPECT_EQ(successes, 2);
}

TEST(AdConsent, FormIsAModalDialogWhoseDismissalSetsTheStatus) {
  AdvertisingWorld world;
  // No update is requested in this test, so a Required status at the end can only have come from
  // dismissing the form.
  settings().consentAfterDismiss = ConsentStatus::Required;
  int owner = 0;
  Sdk sdk(&owner, Module::Shell);
  Consent& consent = sdk.consent();
  int loaded = 0;
  int dismissed = 0;
  consent.onFormLoaded({&owner, "loaded"}, [&] { ++loaded; });
  consent.onFormDismissed({&owner, "dismissed"}, [&] { ++dismissed; });
  consent.showForm();  // not loaded yet: nothing shows
  EXPECT_FALSE(consent.isFormShowing());
  consent.loadForm();
  world.step(2);
  EXPECT_EQ(loaded, 1);
  consent.showForm();
  EXPECT_TRUE(consent.isFormShowing());
  EXPECT_EQ(world.stage.tapAt({5, 5}), consent.page());  // the dialog takes every tap
  EXPECT_TRUE(dismissShowing());
  EXPECT_EQ(dismissed, 1);
  EXPECT_EQ(consent.consentInformation().consentStatus(), ConsentStatus::Required);
  // The form is already closed, so there is nothing left to dismiss and the call says so with
  // false.
  EXPECT_FALSE(dismissShowing());
}

TEST(AdConsent, FailuresCarryAnIdAndAMessage) {
  AdvertisingWorld world;
  settings().consentUpdateOk = false;
  settings().consentFormLoadOk = false;
  int owner = 0;
  Sdk sdk(&owner, Module::Shell);
  std::vector<FormError> errors;
  sdk.consent().consentInformation().onUpdateFailure({&owner, "f"},
                                                     [&](const FormError& e) { errors.push_back(e); });
  sdk.consent().onFormLoadFailed({&owner, "f"}, [&](const FormError& e) { errors.push_back(e); });
  sdk.consent().consentInformation().requestUpdate(ConsentRequestParameters{});
  sdk.consent().loadForm();
  world.step(2);
  // An ASSERT, because the lines below index the list and must not run if an answer is missing.
  // The update's error is expected first, as it was requested first.
  ASSERT_EQ(errors.size(), 2U);
  EXPECT_GT(errors[0].id, 0);
  EXPECT_FALSE(errors[0].message.empty());
  EXPECT_FALSE(errors[1].message.empty());
}

TEST(AdSdk, TheChosenSetUpStepRaisesOnceAndOnlyForTheMainContent) {
  AdvertisingWorld world;
  // The advertising layer is not reset between steps, so each newly chosen step has to raise even
  // though the earlier ones have already raised theirs.
  for (const SetupStep& step : kSetupSteps) {
    settings().setupError = std::string(step.name);
    int owner = 0;
    Sdk content(&owner, Module::Content);
    Sdk shell(&owner, Module::Shell);
    // Each client walks the guarded set-up's calls twice; only the content's first raises.
    for (Sdk* sdk : {&shell, &content}) {
      // The shell walks first. If it raised the error its own count would be 1, and if it silently
      // used the error up the content's count would be 0, so either mistake shows.
      int raised = 0;
      for (int round = 0; round < 2; ++round) {
        // An error skips the rest of its round. The second round starts again from the first call
        // and has to get through them all, or raised would reach 2.
        try {
          (void)sdk->isSupported();
          (void)sdk->version();
          (void)sdk->isNetworkSupported(Network::AdMob);
          sdk->setup(Network::AdMob, "app");
          sdk->initialise();
          auto banner = sdk->createBannerView();
          banner->setAdSize(BannerSize::Adaptive);
          banner->setAdUnitId("unit");
          banner->setPlacement(HorizontalAlign::Center, VerticalAlign::Top);
          banner->load(AdRequest{});
          banner->show();
        } catch (const AdvertError& error) {
          ++raised;
          // The std::string makes this a comparison of characters; what() gives a plain pointer.
          EXPECT_EQ(error.what(), std::string(step.errorText));
        }
      }
      EXPECT_EQ(raised, sdk == &content ? 1 : 0) << step.name;
    }
  }
}

TEST(AdPlayServices, OutcomesGiveCodesAndOnlyAResolvableOneADialog) {
  struct Row {
    ServicesOutcome outcome;
    bool success;
    bool resolvable;
  };
  for (const Row& row :
       {Row{ServicesOutcome::Success, true, false}, Row{ServicesOutcome::Resolvable, false, true},
        Row{ServicesOutcome::Unavailable, false, false}}) {
    // A new world for each row resets the layer, so a dialog or setting from one outcome cannot
    // reach the next.
    AdvertisingWorld world;
    settings().services = row.outcome;
    const int code = PlayServices::availability();
    EXPECT_EQ(code == PlayServices::kSuccess, row.success);
    EXPECT_EQ(PlayServices::isUserResolvableError(code), row.resolvable);
    // Called for all three outcomes, success included; only the resolvable one may bring up a
    // dialog.
    PlayServices::showErrorDialog(code);
    EXPECT_EQ(PlayServices::isDialogShowing(), row.resolvable);
    if (row.resolvable) {
      EXPECT_NE(world.stage.tapAt({5, 5}), nullptr);  // modal
      // The dialog is the overlay added last, so it is at the back of the list. The cast gives
      // access to its close button, and the ASSERT stops the test before a null pointer is used.
      auto* dialog = dynamic_cast<const ModalPage*>(world.stage.overlays().back().get());
      ASSERT_NE(dialog, nullptr);
      // Closes it with a tap through the stage, so the button's own handling is tested as well as
      // the state after it.
      world.stage.tap(*dialog->closeButton());
      EXPECT_FALSE(PlayServices::isDialogShowing());
    }
  }
}

}  // namespace
}  // namespace gn::ads
