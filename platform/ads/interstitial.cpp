/*
 * Takes an advert from load through show to close, with a modal page as its overlay. A filled
 * answer makes the advert ready, and showing it uses that up. Two posted steps then follow: the
 * shown event one frame later, and after it the delayed close button. Closing early still emits
 * shown before dismissed.
 */
#include "ads/interstitial.h"

#include "ads/ad_layer.h"
#include "ads/ad_overlays.h"
#include "ads/ad_settings.h"
#include "build_settings.h"

namespace gn::ads {

Interstitial::Interstitial(std::shared_ptr<AdClient> client) : client_(std::move(client)) {
  page_ = Clip::create<ModalPage>(ModalPage::Kind::Interstitial, [alive = std::weak_ptr<bool>(alive_), this] {
    if (alive.lock()) close();
  });
  page_->setName("interstitial");
}

Interstitial::~Interstitial() { *alive_ = false; }

void Interstitial::setAdUnitId(std::string id) { unitId_ = std::move(id); }

void Interstitial::load(const AdRequest& /*request*/) {
  if (!settings().supported) return;
  ++loadsInFlight_;
  const bool filled = settings().fill;
  postAnswer(settings().latency, [alive = std::weak_ptr<bool>(alive_), this, filled] {
    if (alive.lock()) answerLoad(filled);
  });
}

void Interstitial::answerLoad(bool filled) {
  // A count and not a flag, because loads may overlap: with two on their way, the first answer
  // leaves 1.
  --loadsInFlight_;
  if (filled) {
    ready_ = true;
  } else {
    loadFailed_.emit(settings().error);
  }
}

void Interstitial::show() {
  if (!isLoaded()) return;
  ready_ = false;  // the shown advert is used up; a new one needs a new load
  showing_ = true;
  shownPending_ = true;
  ++shows_;
  page_->closeButton()->setVisible(false);  // until the advert has been seen for a moment
  showOverlay(page_, true);
  postAnswer(1, [alive = std::weak_ptr<bool>(alive_), this] {
    if (alive.lock()) announceShown();
  });
}

void Interstitial::announceShown() {
  // Reached from the posted answer and from close; whichever comes first clears the flag, so the
  // event is emitted once per show.
  if (!shownPending_) return;
  shownPending_ = false;
  if (showing_) {
    postAnswer(closeDelayFrames(), [alive = std::weak_ptr<bool>(alive_), this, show = shows_] {
      // If show 1 is closed and show 2 opens before the delay ends, the captured 1 no longer
      // equals shows_ at 2, and the button waits for show 2's own delay.
      if (alive.lock() && showing_ && show == shows_) page_->closeButton()->setVisible(true);
    });
  }
  shown_.emit();
}

void Interstitial::close() {
  if (!showing_) return;
  showing_ = false;
  hideOverlay(*page_);
  // A close within the frame the advert came up in still tells both: shown, then dismissed.
  announceShown();
  dismissed_.emit();
}

// Adding 1 before halving rounds an odd rate up: 60 gives 30 frames, 25 gives 13.
int Interstitial::closeDelayFrames() { return (gn::settings::kFramesPerSecond + 1) / 2; }

// The order decides when several hold: a ready advert with another load on its way reports Loaded.
InterstitialState Interstitial::state() const {
  if (showing_) return InterstitialState::Showing;
  if (ready_) return InterstitialState::Loaded;
  if (loadsInFlight_ > 0) return InterstitialState::Loading;
  return InterstitialState::None;
}

void Interstitial::detachOwner(const void* owner) {
  loadFailed_.detachOwner(owner);
  shown_.detachOwner(owner);
  dismissed_.detachOwner(owner);
}

bool Interstitial::orphaned() const { return client_->released(); }

void Interstitial::retire() {
  loadFailed_.clear();
  shown_.clear();
  dismissed_.clear();
  hideOverlay(*page_);
}

}  // namespace gn::ads
