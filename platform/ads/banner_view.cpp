#include "ads/banner_view.h"

#include "ads/ad_layer.h"
#include "ads/ad_overlays.h"
#include "ads/ad_settings.h"
#include "display/stage_shape.h"

namespace gn::ads {
namespace {

// The right edge of the shell's Exit and settings controls, with a gap.
constexpr float kRightOfShellControls = 172;

}  // namespace

BannerView::BannerView(std::shared_ptr<AdClient> client)
    : client_(std::move(client)), strip_(std::make_shared<BannerStrip>()) {
  strip_->setName("banner");
  strip_->setVisible(false);
  strip_->setPlace([alive = std::weak_ptr<bool>(alive_), this] { return alive.lock() ? area() : Rect{}; });
}

BannerView::~BannerView() { *alive_ = false; }

Module BannerView::module() const { return client_->module(); }

bool BannerView::hasAdvert() const { return strip_->hasAdvert(); }

void BannerView::setAdSize(BannerSize /*size*/) { client_->raiseIfChosen("size"); }

void BannerView::setAdUnitId(std::string id) {
  client_->raiseIfChosen("unit");
  unitId_ = std::move(id);
}

void BannerView::setPlacement(HorizontalAlign horizontal, VerticalAlign vertical) {
  client_->raiseIfChosen("place");
  horizontal_ = horizontal;
  vertical_ = vertical;
  // Passes the advert state back unchanged, so only the area moves. The places are refreshed
  // afterwards, since a move can bring two banners to the same place or part them.
  strip_->setAdvert(strip_->hasAdvert(), area());
  refreshBannerPlaces();
}

void BannerView::setCovered(bool covered) { strip_->setCovered(covered); }

bool BannerView::isCovered() const { return strip_->covered(); }

bool BannerView::orphaned() const { return client_->released(); }

Rect BannerView::area() const {
  // As wide as the stage offers, up to the adaptive banner's width.
  const Size stage = stageSize();
  // On a phone's stage it leaves the shell's controls in the top left corner free, as the
  // wide stage's does; on an upright one, too narrow to centre it between them and the
  // corner across, a centred banner fills the room right of them.
  const StageShape shape = stageShape();
  const Size size{shape == StageShape::Wide   ? kAdaptiveBannerSize.w
                  : shape == StageShape::Tall ? stage.w - kRightOfShellControls - 6
                                              : stage.w - 2 * 168,
                  kAdaptiveBannerSize.h};
  const float centred = shape == StageShape::Tall ? kRightOfShellControls : (stage.w - size.w) / 2;
  const float x = horizontal_ == HorizontalAlign::Left     ? 0
                  : horizontal_ == HorizontalAlign::Center ? centred
                                                           : stage.w - size.w;
  const float y = vertical_ == VerticalAlign::Top      ? 0
                  : vertical_ == VerticalAlign::Middle ? (stage.h - size.h) / 2
                                                       : stage.h - size.h;
  return {x, y, size.w, size.h};
}

void BannerView::load(const AdRequest& /*request*/) {
  client_->raiseIfChosen("load");
  if (!settings().supported) return;  // an unsupported device never answers
  // Success or failure is fixed at the request, while the error code is read when the answer
  // arrives.
  const bool filled = settings().fill;
  postAnswer(settings().latency, [alive = std::weak_ptr<bool>(alive_), this, filled] {
    // The weak pointer is empty once the banner is destroyed, so a late answer does not touch a
    // dead object.
    if (alive.lock()) answerLoad(filled);
  });
}

void BannerView::answerLoad(bool filled) {
  if (filled) {
    strip_->setAdvert(true, area());
    loaded_.emit();
  } else {
    error_.emit(settings().error);
  }
}

void BannerView::show() {
  client_->raiseIfChosen("show");
  shown_ = true;
  strip_->setVisible(true);
  showOverlay(strip_, false);
}

void BannerView::hide() {
  shown_ = false;
  strip_->setVisible(false);
}

void BannerView::detachOwner(const void* owner) {
  loaded_.detachOwner(owner);
  error_.detachOwner(owner);
}

void BannerView::retire() {
  loaded_.clear();
  error_.clear();
  hideOverlay(*strip_);
}

}  // namespace gn::ads
