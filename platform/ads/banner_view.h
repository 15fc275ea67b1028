#pragma once
// A banner advert: a strip drawn above everything on the stage while it is shown and an
// advert has loaded into it. Banners are platform objects: they outlive the module that
// made them, and nothing destroys one once it is created.

#include <functional>
#include <memory>
#include <string>

#include "ads/ad_event.h"
#include "ads/ad_types.h"

namespace gn::ads {

class AdClient;
class BannerStrip;

class BannerView {
 public:
  /// Made by `Sdk::createBannerView`.
  explicit BannerView(std::shared_ptr<AdClient> client);
  ~BannerView();
  BannerView(const BannerView&) = delete;
  BannerView& operator=(const BannerView&) = delete;

  void setAdSize(BannerSize size);
  void setAdUnitId(std::string id);
  /// Where the banner stands on the stage.
  void setPlacement(HorizontalAlign horizontal, VerticalAlign vertical);
  /// Loads an advert; the answer (loaded or error) arrives `Settings::latency` frames later.
  void load(const AdRequest& request);
  void show();
  void hide();

  bool onLoaded(HandlerKey key, std::function<void()> handler) {
    return loaded_.attach(key, std::move(handler));
  }
  /// The error carries the error code.
  bool onError(HandlerKey key, std::function<void(int)> handler) {
    return error_.attach(key, std::move(handler));
  }

  [[nodiscard]] bool isShown() const { return shown_; }
  /// Whether the module that made this banner has been unloaded.
  [[nodiscard]] bool orphaned() const;
  [[nodiscard]] bool isCovered() const;
  [[nodiscard]] bool hasAdvert() const;
  [[nodiscard]] Module module() const;
  [[nodiscard]] const std::string& adUnitId() const { return unitId_; }
  /// The banner's place on the stage.
  [[nodiscard]] Rect area() const;

  /// Whether another banner has taken this one's place (see `refreshBannerPlaces`).
  void setCovered(bool covered);

  /// Drops every handler `owner` attached.
  void detachOwner(const void* owner);
  /// Takes the banner off the stage (the layer's reset for tests).
  void retire();

 private:
  void answerLoad(bool filled);
  std::shared_ptr<AdClient> client_;
  std::shared_ptr<BannerStrip> strip_;
  std::string unitId_;
  HorizontalAlign horizontal_ = HorizontalAlign::Center;
  VerticalAlign vertical_ = VerticalAlign::Top;
  bool shown_ = false;
  AdEvent<> loaded_;
  AdEvent<int> error_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace gn::ads
