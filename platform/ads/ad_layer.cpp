/*
 * Holds the one advert state that the SDK handles share and the rules for working on it: posting
 * delayed answers, deciding which banner has a place, letting go of replaced adverts and stacking
 * overlays. refreshBannerPlaces sets the covered marks that dropReplacedOrphans reads, so the
 * marks must be up to date before the second is called.
 */
#include "ads/ad_layer.h"

#include <algorithm>
#include <string>

#include "ads/ad_overlays.h"
#include "ads/ad_settings.h"
#include "ads/banner_view.h"
#include "ads/interstitial.h"
#include "ads/setup_steps.h"
#include "display/stage.h"

namespace gn::ads {

AdLayer& layer() {
  static AdLayer state;
  return state;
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
  Stage* stage = Stage::current();
  if (stage == nullptr) return;
  // The generation is copied when the event is posted and compared when it is due; if the layer's
  // number has changed by then, the event is dropped.
  stage->post(delayFrames, [generation = layer().generation, event = std::move(event)] {
    if (generation == layer().generation) event();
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
  Stage* stage = Stage::current();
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
  // Gathered before any is added again, because addOverlay changes the stage's list. With banner A
  // and page M on the stage, adding banner B gives A, M, B; putting M back on top gives A, B, M.
  // Several pages keep their order among themselves.
  for (const DisplayObjectPtr& o : overlays) {
    if (dynamic_cast<ModalPage*>(o.get()) != nullptr) modals.push_back(o);
  }
  for (const DisplayObjectPtr& m : modals) stage->addOverlay(m);
}

void hideOverlay(const DisplayObject& overlay) {
  if (Stage* stage = Stage::current()) stage->removeOverlay(overlay);
}

}  // namespace gn::ads
