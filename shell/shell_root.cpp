/*
 * Drives two flows that share one clip. The frame-1 action starts the consent request, and its
 * callbacks pass control along: a form is loaded if one is available, shown if consent is still
 * required, and the status is read again before a banner is requested. Separately, toLoad says
 * what the next tap on button_1 does, and the tap handler flips it after loading or unloading the
 * module. The button's place depends on toLoad and on the stage's shape, so it is set after a tap
 * and checked before drawing and hit testing.
 */
#include "shell_root.h"

#include <string>

#include "build_settings.h"
#include "display/button.h"
#include "display/clip_registry.h"
#include "display/stage.h"
#include "display/stage_shape.h"
#include "settings/run_settings.h"
#include "settings_panel.h"
#include "shell_screen.h"
#include "sound_notice.h"
#include "trace/trace.h"

namespace gn::shell {
namespace {

constexpr int kFrameCount = 5;
// Loading and unloading both end on this frame, so a tap does not send the clip back to frame 1,
// whose action starts the consent flow.
constexpr int kLoadedFrame = 5;

const ClipSpec& shellSpec() {
  // The button spans frames 1 to 5, so the jump to kLoadedFrame keeps it. Its place here is the
  // wide stage's; placeButton() corrects it for other shapes.
  static const ClipSpec spec{"ShellRoot",
                             kFrameCount,
                             {{.kind = PartKind::Button,
                               .name = "button_1",
                               .firstFrame = 1,
                               .lastFrame = kFrameCount,
                               .place = screen::kOpenButton}},
                             {}};
  return spec;
}

const ClipClass<ShellRoot> registration("ShellRoot");

}  // namespace

ShellRoot::ShellRoot() : Clip(shellSpec()) {
  setModuleRoot(true);
  frameAction(1, [this] {
    sdk_.setup(ads::Network::AdMob);
    params = ads::ConsentRequestParameters{};
    params.tagForUnderAgeOfConsent = false;
    sdk_.consent().consentInformation().requestUpdate(params);
    consentInformation = &sdk_.consent().consentInformation();
    consentInformation->onUpdateSuccess({this, "updateSuccessHandler"}, [this] { updateSuccessHandler(); });
    consentInformation->onUpdateFailure({this, "updateFailureHandler"},
                                        [this](const ads::FormError& e) { updateFailureHandler(e); });
    consentInformation->requestUpdate(params);
    stop();
    if (DisplayObject* button = child("button_1")) {
      button->onTap({this, "button1ClickHandler"}, [this] { button1ClickHandler(); });
    }
    // Set along with the tap handler: the member starts false, and a tap in that state would take
    // the unload branch with no loader.
    toLoad = true;
    placeButton();
  });
}

void ShellRoot::onAddedToStage(Stage& stage) {
  SettingsPanel::addTo(stage);
  // Added after the settings so that the silent badge, at x 130 to 160, stands over the corner of
  // the settings control, which spans x 96 to 160.
  SoundNotice::addTo(stage);
}

void ShellRoot::updateSuccessHandler() {
  trace::write("updateSuccessHandler");
  if (consentInformation->isConsentFormAvailable()) {
    ads::Consent& consent = sdk_.consent();
    consent.onFormLoaded({this, "loadFormSuccessHandler"}, [this] { loadFormSuccessHandler(); });
    consent.onFormLoadFailed({this, "loadFormFailureHandler"},
                             [this](const ads::FormError& e) { loadFormFailureHandler(e); });
    consent.loadForm();
  } else {
    checkConsentAndShowAd();
  }
}

void ShellRoot::updateFailureHandler(const ads::FormError& error) {
  trace::write("updateFailureHandler");
  trace::write("ERROR: [" + std::to_string(error.id) + "] " + error.message);
}

void ShellRoot::loadFormSuccessHandler() {
  ads::Consent& consent = sdk_.consent();
  // A form can be available when consent is already settled: with Obtained, the loaded form is not
  // shown and the status check follows at once.
  if (consent.consentInformation().consentStatus() == ads::ConsentStatus::Required) {
    consent.onFormDismissed({this, "dismissHandler"}, [this] { dismissHandler(); });
    consent.showForm();
  } else {
    checkConsentAndShowAd();
  }
}

void ShellRoot::loadFormFailureHandler(const ads::FormError& /*error*/) {}

// Dismissal is not taken as consent: the status is read again, and if it is still Required no
// banner is made.
void ShellRoot::dismissHandler() { checkConsentAndShowAd(); }

void ShellRoot::checkConsentAndShowAd() {
  switch (consentInformation->consentStatus()) {
    case ads::ConsentStatus::Obtained:
    case ads::ConsentStatus::NotRequired:
      sdk_.initialise();
      showAd();
      break;
    case ads::ConsentStatus::Required:
    case ads::ConsentStatus::Unknown:
      break;
  }
}

void ShellRoot::showAd() {
  // The shell's banner carries the same banner unit as the main content's.
  const std::shared_ptr<ads::BannerView> banner = sdk_.createBannerView();
  banner->setAdSize(ads::BannerSize::Adaptive);
  banner->setAdUnitId(settings::kAdBannerUnitId);
  banner->setPlacement(ads::HorizontalAlign::Center, ads::VerticalAlign::Top);
  // Both handlers are set before load(), so an early result is still traced.
  banner->onLoaded({this, "bannerLoadedHandler"}, [] { trace::write("Ad Received"); });
  banner->onError({this, "bannerErrorHandler"},
                  [](int code) { trace::write("ERROR: " + std::to_string(code)); });
  banner->load(ads::AdRequest{});
  banner->show();
}

void ShellRoot::button1ClickHandler() {
  if (toLoad) {
    contentLoader = Clip::create<Loader>();
    contentLoader->setName("contentLoader");
    contentLoader->load(run_settings::moduleFile());
    addChild(contentLoader);
  } else {
    contentLoader->unload();
    removeChild(*contentLoader);
    contentLoader.reset();
  }
  gotoAndStop(kLoadedFrame);
  // Flipped before placeButton(), which reads it, and after the loader is added, so that the
  // button goes back on top of the module.
  toLoad = !toLoad;
  placeButton();
}

void ShellRoot::placeButton() {
  auto* button = dynamic_cast<Button*>(child("button_1"));
  // The cast gives null both for a missing child and for one that is not a Button.
  if (button == nullptr) return;
  const screen::ButtonPlace place = screen::buttonPlace(toLoad);
  placedForShape_ = stageShapeRevision();
  button->setPosition({place.area.x, place.area.y});
  button->setHitArea({0, 0, place.area.w, place.area.h});
  button->setLabel(std::string(place.label));
  button->look() = place.look;
  // Above the loaded module, where a second tap can reach it.
  addChild(button->shared_from_this());
}

void ShellRoot::followShape() {
  if (placedForShape_ == stageShapeRevision()) return;
  // Label and look depend on toLoad alone, so a new shape needs just the position and hit area.
  // The hit area starts at 0, 0 because the position already carries the offset.
  placedForShape_ = stageShapeRevision();
  DisplayObject* button = child("button_1");
  if (button == nullptr) return;
  const Rect area = screen::buttonPlace(toLoad).area;
  button->setPosition({area.x, area.y});
  button->setHitArea({0, 0, area.w, area.h});
}

DisplayObject* ShellRoot::hitTest(Point local) {
  // A tap may arrive after a turn but before the next draw, so the button is moved before it is
  // tested.
  followShape();
  return Clip::hitTest(local);
}

void ShellRoot::onDraw(Canvas& canvas) {
  followShape();
  Clip::onDraw(canvas);
  screen::draw(canvas);
}

}  // namespace gn::shell
