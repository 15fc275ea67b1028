#pragma once
// What the advertising layer draws on the stage: the banner strip, and the full-stage
// modal pages (the interstitial, the consent form, the services dialog) that take every
// tap while they show.

#include <functional>
#include <string>

#include "display/clip.h"
#include "display/display_object.h"

namespace gn::ads {

class BannerStrip : public DisplayObject {
 public:
  /// A tap on the banner does nothing of its own: it keeps taps from what lies below, and
  /// the keyboard focus passes it by.
  BannerStrip() { setBackdrop(true); }
  /// Shows the advert (or nothing, before one has loaded) in `area`.
  void setAdvert(bool hasAdvert, Rect area);
  /// Where the banner stands on this run's stage: asked again whenever the stage's shape
  /// changes (a phone turned, a window resized).
  void setPlace(std::function<Rect()> place) { place_ = std::move(place); }
  [[nodiscard]] DisplayObject* hitTest(Point local) override;
  [[nodiscard]] bool hasAdvert() const { return hasAdvert_; }
  /// A newer banner has the same place: this one neither draws nor takes taps.
  void setCovered(bool covered);
  [[nodiscard]] bool covered() const { return covered_; }

 protected:
  void onDraw(Canvas& canvas) override;
  void onStageShapeChanged() override { followShape(); }

 private:
  void updateHitArea();
  void followShape();
  std::function<Rect()> place_;
  long placedFor_ = -1;  ///< the stage shape's revision `area_` was placed for
  bool hasAdvert_ = false;
  bool covered_ = false;
  Rect area_{};
};

class ModalPage : public Clip {
 public:
  enum class Kind { Interstitial, ConsentForm, ServicesDialog };
  /// `close` runs when the user taps the page's close button.
  ModalPage(Kind kind, std::function<void()> close);
  [[nodiscard]] Kind kind() const { return kind_; }
  /// The button that closes the page.
  [[nodiscard]] DisplayObject* closeButton() const;
  [[nodiscard]] DisplayObject* hitTest(Point local) override;

 protected:
  void onDraw(Canvas& canvas) override;
  void onStageShapeChanged() override { followShape(); }

 private:
  /// Covers the stage and puts the close button in its place for the stage's shape now.
  void followShape();
  Kind kind_;
  long placedForRevision_ = -1;
};

}  // namespace gn::ads
