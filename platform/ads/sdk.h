#pragma once
// The advertising SDK as one part of the app sees it. Each module root holds one `Sdk`
// made with itself as owner; everything it attaches through it, or through the adverts and
// the consent component, is keyed with that owner, so `detachAll` drops every handler and
// every pending callback of the module before its code leaves memory. The adverts
// themselves are platform objects and stay.
//
// One thread: every answer arrives as an event posted on the stage (`Settings::latency`
// display frames later), never inside the frame action that asked.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "ads/ad_types.h"
#include "ads/banner_view.h"
#include "ads/consent.h"
#include "ads/interstitial.h"
#include "display/handler.h"

namespace gn::ads {

class AdClient;

class Sdk {
 public:
  using AdvertisingIdHandler = std::function<void(const std::string& id, bool limitAdTracking)>;

  Sdk(const void* owner, Module module);
  ~Sdk();
  Sdk(const Sdk&) = delete;
  Sdk& operator=(const Sdk&) = delete;

  /// Whether the SDK works on this device.
  bool isSupported();
  std::string version();
  bool isNetworkSupported(Network network);
  /// Sets the SDK up for a network, with or without an application identifier.
  void setup(Network network);
  void setup(Network network, std::string_view applicationId);
  void initialise();
  [[nodiscard]] bool interstitialsSupported() const;

  /// The advertising-identifier event: the identifier text and the limit-ad-tracking flag.
  bool onAdvertisingId(HandlerKey key, AdvertisingIdHandler handler);
  /// Requests the identifier; the answer comes as the advertising-identifier event.
  void requestAdvertisingId();
  /// Requests the identifier; the answer goes to `callback` (held for this owner).
  void requestAdvertisingId(AdvertisingIdHandler callback);

  std::shared_ptr<BannerView> createBannerView();
  std::shared_ptr<Interstitial> createInterstitial();
  /// The consent component (one for the whole app).
  Consent& consent();

  /// Drops every handler and pending callback this owner attached anywhere in the layer.
  void detachAll();
  static void detachAll(const void* owner);

 private:
  const void* owner_;
  std::shared_ptr<AdClient> client_;
};

}  // namespace gn::ads
