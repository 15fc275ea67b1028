// The main content's adverts: the set-up at the start of ContentRoot's frame 1 and the
// four advert operations that the section frames call, each skipped while its advert
// does not exist.

#include <exception>
#include <string>
#include <string_view>

#include "ads/play_services.h"
#include "build_settings.h"
#include "navigation/content_root.h"
#include "trace/trace.h"

namespace gn::content {
namespace {

// Both labels are padded to 25 characters, so that the values line up.
constexpr std::string_view kSupportedLabel = "Adverts Supported:       ";
constexpr std::string_view kVersionLabel = "Adverts Version:         ";
static_assert(kSupportedLabel.size() == 25 && kVersionLabel.size() == 25);

std::string flag(bool value) { return value ? "true" : "false"; }

}  // namespace

void ContentRoot::setUpAdverts() {
  ACCOUNT_ID = settings::kAdAppId;
  checkPlayServices();

  sdk_.onAdvertisingId({this, "advertisingIdHandler"},
                       [this](const std::string& id, bool limit) { advertisingIdHandler(id, limit); });
  sdk_.requestAdvertisingId();
  sdk_.requestAdvertisingId([](const std::string& id, bool limitAdTracking) {
    trace::write(id);
    trace::write(flag(limitAdTracking));
  });

  try {
    guardedAdvertSetUp();
  } catch (const std::exception& error) {
    trace::write(error.what());
  }
  if (adView) adView->show();

  if (sdk_.interstitialsSupported()) setUpInterstitial();
}

void ContentRoot::checkPlayServices() {
  result = ads::PlayServices::availability();
  if (result == ads::PlayServices::kSuccess) {
    trace::write("Google Play Services are Available");
  } else if (ads::PlayServices::isUserResolvableError(result)) {
    ads::PlayServices::showErrorDialog(result);
  } else {
    trace::write("Google Play Services aren't available on this device");
  }
}

void ContentRoot::guardedAdvertSetUp() {
  trace::write(std::string(kSupportedLabel) + flag(sdk_.isSupported()));
  trace::write(std::string(kVersionLabel) + sdk_.version());
  if (sdk_.isSupported() && sdk_.isNetworkSupported(ads::Network::AdMob)) {
    sdk_.setup(ads::Network::AdMob, ACCOUNT_ID);
    sdk_.initialise();
    adView = sdk_.createBannerView();
    adView->setAdSize(ads::BannerSize::Adaptive);
    adView->setAdUnitId(settings::kAdBannerUnitId);
    adView->setPlacement(ads::HorizontalAlign::Center, ads::VerticalAlign::Top);
    adView->load(ads::AdRequest{});
    adView->show();
  }
}

void ContentRoot::setUpInterstitial() {
  interstitial = sdk_.createInterstitial();
  interstitial->setAdUnitId(settings::kAdInterstitialUnitId);
  interstitial->load(ads::AdRequest{});
  // Attached after the load request: its answer arrives after this frame action, so the
  // handlers see the outcome of this first load too.
  interstitial->onLoadFailed({this, "interstitialLoadFailedHandler"},
                             [](int code) { trace::write("Error" + std::to_string(code)); });
  interstitial->onShown({this, "interstitialShownHandler"}, [] { trace::write("interstitial shown"); });
  interstitial->onDismissed({this, "interstitialDismissedHandler"},
                            [] { trace::write("interstitial dismissed"); });
}

void ContentRoot::advertisingIdHandler(const std::string& id, bool limitAdTracking) {
  trace::write(id);
  trace::write(flag(limitAdTracking));
}

void ContentRoot::requestNewInterstitial() {
  if (interstitial) interstitial->load(ads::AdRequest{});
}

void ContentRoot::hideBanner() {
  if (adView) adView->hide();
}

void ContentRoot::showInterstitialIfLoaded() {
  if (interstitial && interstitial->isLoaded()) interstitial->show();
}

void ContentRoot::showBanner() {
  if (adView) adView->show();
}

}  // namespace gn::content
