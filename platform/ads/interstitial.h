#pragma once
// A full-screen interstitial advert. While it shows it covers the stage and takes every tap;
// its own close button (or the console's `dismiss`) ends it. Interstitials outlive the
// module that made them.

#include <functional>
#include <memory>
#include <string>

#include "ads/ad_event.h"
#include "ads/ad_inspect.h"
#include "ads/ad_types.h"

namespace gn::ads {

class AdClient;
class ModalPage;

class Interstitial {
 public:
  /// Made by `Sdk::createInterstitial`.
  explicit Interstitial(std::shared_ptr<AdClient> client);
  ~Interstitial();
  Interstitial(const Interstitial&) = delete;
  Interstitial& operator=(const Interstitial&) = delete;

  void setAdUnitId(std::string id);
  /// Requests an advert; the answer arrives `Settings::latency` frames later. An advert
  /// already loaded stays ready meanwhile; one requested while another shows is ready
  /// once that one is closed.
  void load(const AdRequest& request);
  /// True when an advert is ready to show.
  [[nodiscard]] bool isLoaded() const { return ready_ && !showing_; }
  /// Shows the ready advert, if there is one; the shown event follows one frame later.
  void show();
  /// The user closes the advert: the dismissed event runs at once, after the shown event if
  /// that had not arrived yet.
  void close();

  /// Display frames the advert is on show before its close button appears and takes taps
  /// (half a second): a second tap of a double tap on the control that brought the advert
  /// up, at the same spot, would otherwise close it unseen.
  static int closeDelayFrames();

  /// The failure carries the error code.
  bool onLoadFailed(HandlerKey key, std::function<void(int)> handler) {
    return loadFailed_.attach(key, std::move(handler));
  }
  bool onShown(HandlerKey key, std::function<void()> handler) {
    return shown_.attach(key, std::move(handler));
  }
  bool onDismissed(HandlerKey key, std::function<void()> handler) {
    return dismissed_.attach(key, std::move(handler));
  }

  [[nodiscard]] InterstitialState state() const;
  /// Whether the module that made this interstitial has been unloaded.
  [[nodiscard]] bool orphaned() const;
  [[nodiscard]] bool isShowing() const { return showing_; }
  [[nodiscard]] const std::string& adUnitId() const { return unitId_; }
  [[nodiscard]] const ModalPage* page() const { return page_.get(); }

  void detachOwner(const void* owner);
  void retire();

 private:
  void answerLoad(bool filled);
  void announceShown();
  std::shared_ptr<AdClient> client_;
  std::shared_ptr<ModalPage> page_;
  std::string unitId_;
  int loadsInFlight_ = 0;
  bool ready_ = false;
  bool showing_ = false;
  bool shownPending_ = false;  ///< shown, but the shown event has not been emitted yet
  int shows_ = 0;              ///< adverts shown so far: a later show's close is not revealed early
  AdEvent<int> loadFailed_;
  AdEvent<> shown_;
  AdEvent<> dismissed_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace gn::ads
