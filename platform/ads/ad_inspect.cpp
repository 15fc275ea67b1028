/*
 * Reports which adverts are up by reading the shared layer state afresh on each call. The state
 * queries look from the back of its lists, where the newest advert sits, while dismissing follows
 * the stage's overlay order. Each goes through layer(), which throws when no advertising is in
 * force.
 */
#include "ads/ad_inspect.h"

#include "ads/ad_layer.h"
#include "ads/ad_overlays.h"
#include "ads/banner_view.h"
#include "ads/consent.h"
#include "ads/interstitial.h"
#include "display/stage.h"

namespace gn::ads {
namespace {

// The newest banner of the module decides alone: if it is hidden, an older one still shown is not
// reported.
BannerState newestBanner(Module module) {
  const auto& banners = layer().banners;
  for (auto it = banners.rbegin(); it != banners.rend(); ++it) {
    if ((*it)->module() == module) return (*it)->isShown() ? BannerState::Shown : BannerState::Hidden;
  }
  return BannerState::None;
}

}  // namespace

BannerState contentBannerState() { return newestBanner(Module::Content); }

BannerState shellBannerState() { return newestBanner(Module::Shell); }

InterstitialState interstitialState() {
  const auto& interstitials = layer().interstitials;
  return interstitials.empty() ? InterstitialState::None : interstitials.back()->state();
}

bool dismissShowing() {
  // The topmost of the pages on show is the one the user would close.
  const Stage* stage = layer().stage;
  if (stage == nullptr) return false;
  const auto overlays = stage->overlays();
  for (auto it = overlays.rbegin(); it != overlays.rend(); ++it) {
    for (const auto& interstitial : layer().interstitials) {
      if (interstitial->isShowing() && static_cast<const DisplayObject*>(interstitial->page()) == it->get()) {
        // Returning straight after the close ends the walk over the list and limits one call to
        // one page.
        interstitial->close();
        return true;
      }
    }
    const auto& consent = layer().consent;
    if (consent && consent->isFormShowing() &&
        static_cast<const DisplayObject*>(consent->page()) == it->get()) {
      consent->dismissForm();
      return true;
    }
  }
  return false;
}

}  // namespace gn::ads
