#include "ads/ad_layer.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "ads/ad_overlays.h"
#include "ads/ad_settings.h"
#include "ads/advertising.h"
#include "ads/banner_view.h"
#include "ads/interstitial.h"
#include "ads/play_services.h"
#include "ads/setup_steps.h"
#include "display/stage.h"

namespace gn::ads {
namespace {

constinit alive::AliveChain<Advertising> layers;

}  // namespace

Advertising::Advertising(Stage& stage) : layer_(std::make_unique<AdLayer>()), alive_(layers, *this) {
  layer_->stage = &stage;
}

Advertising::~Advertising() {
  // In force while it lets go, newest or not: the pages it takes away are its own.
  const alive::AliveChain<Advertising>::Foremost inForce(layers, *this);
  for (const auto& banner : layer_->banners) banner->retire();
  for (const auto& interstitial : layer_->interstitials) interstitial->retire();
  PlayServices::closeDialog();
  layer_->banners.clear();
  layer_->interstitials.clear();
  layer_->consent.reset();
  layer_->servicesDialog.reset();
  layer_->advertisingId.clear();
  layer_->idCallbacks.clear();
}

Advertising* Advertising::inForce() { return layers.newest(); }

AdLayer& layer() {
  Advertising* const inForce = layers.newest();
  if (inForce == nullptr) throw std::logic_error("no advertising layer: the run's services make one");
  return inForce->layer();
}

Stage* answeringStage() {
  Advertising* const inForce = layers.newest();
  return inForce != nullptr ? inForce->layer().stage : nullptr;
}

void AdClient::raiseIfChosen(std::string_view step) {
  if (module_ != Module::Content || settings().setupError != step) return;
  if (std::find(raised_.begin(), raised_.end(), step) != raised_.end()) return;
  // Noted before the throw, so the same step gets through when this client comes to it again.
  raised_.emplace_back(step);
  const SetupStep* chosen = findSetupStep(step);
  throw AdvertError(std::string(chosen != nullptr ? chosen->errorText : step));
}

void postAnswer(int delayFrames, std::function<void()> event) {
  AdLayer& state = layer();
  if (state.stage == nullptr) return;
  state.stage->post(delayFrames, [alive = std::weak_ptr<bool>(state.alive), event = std::move(event)] {
    if (!alive.expired()) event();
  });
}

void refreshBannerPlaces() {
  // The main content's banners take their place before the shell's, whatever their age:
  // the shell's banner, which nothing hides, must not show over a lesson that hid the
  // content's banner. Among banners of one module, the newest wins.
  std::vector<Rect> taken;
  const auto& banners = layer().banners;
  for (const Module module : {Module::Content, Module::Shell}) {
    for (auto it = banners.rbegin(); it != banners.rend(); ++it) {
      if ((*it)->module() != module) continue;
      const Rect area = (*it)->area();
      // Only equal rectangles count as the same place. With content banners A and then B, and a
      // shell banner S, all at one place, B takes it while A and S are covered.
      const bool covered = std::find(taken.begin(), taken.end(), area) != taken.end();
      (*it)->setCovered(covered);
      if (!covered) taken.push_back(area);
    }
  }
}

void dropReplacedOrphans() {
  AdLayer& state = layer();
  std::erase_if(state.banners, [](const std::shared_ptr<BannerView>& banner) {
    const bool drop = banner->orphaned() && banner->isCovered();
    // Retired while the list still holds it. erase_if is walking that list, so retire must not add
    // to it or remove from it.
    if (drop) banner->retire();
    return drop;
  });
  if (state.interstitials.empty()) return;
  // The newest interstitial stays even when orphaned, as nothing has replaced it yet.
  const auto newest = state.interstitials.back();
  std::erase_if(state.interstitials, [&](const std::shared_ptr<Interstitial>& interstitial) {
    const bool drop = interstitial != newest && interstitial->orphaned() &&
                      interstitial->state() != InterstitialState::Showing;
    if (drop) interstitial->retire();
    return drop;
  });
}

void showOverlay(const DisplayObjectPtr& overlay, bool modal) {
  Stage* stage = layer().stage;
  if (stage == nullptr) return;
  const auto& overlays = stage->overlays();
  const bool present = std::find(overlays.begin(), overlays.end(), overlay) != overlays.end();
  if (modal) {
    stage->addOverlay(overlay);
    return;
  }
  if (present) return;
  stage->addOverlay(overlay);
  // A banner that comes later still lies below the modal pages on show.
  std::vector<DisplayObjectPtr> modals;
  for (const DisplayObjectPtr& o : overlays) {
    if (dynamic_cast<ModalPage*>(o.get()) != nullptr) modals.push_back(o);
  }
  for (const DisplayObjectPtr& m : modals) stage->addOverlay(m);
}

void hideOverlay(const DisplayObject& overlay) {
  // Also from the destructor of an advert that outlives its layer: then there may be none.
  if (Stage* stage = answeringStage()) stage->removeOverlay(overlay);
}

}  // namespace gn::ads
