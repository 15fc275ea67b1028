/*
 * Gives one owner its view of an advertising layer that is shared with other owners. Banners,
 * interstitials, the consent component and waiting identifier callbacks are stored in `layer()`,
 * while the object itself keeps just the owner key and a client that its adverts share. Calls that
 * are set-up steps hand their step name to the client, which may raise, before they do anything
 * else. Destruction detaches the owner's handlers and callbacks before it releases the client.
 */
#include "ads/sdk.h"

#include <algorithm>

#include "ads/ad_layer.h"
#include "ads/ad_settings.h"
#include "ads/advertising.h"

namespace gn::ads {

Sdk::Sdk(const void* owner, Module module) : owner_(owner), client_(std::make_shared<AdClient>(module)) {}

Sdk::~Sdk() {
  detachAll();
  client_->release();
}

bool Sdk::isSupported() {
  client_->raiseIfChosen("supported");
  return settings().supported;
}

std::string Sdk::version() {
  client_->raiseIfChosen("version");
  return "1.4.0";
}

bool Sdk::isNetworkSupported(Network /*network*/) {
  client_->raiseIfChosen("admob");
  return settings().admob;
}

// Names no step to the client, so the `setup` step belongs to the overload with an application
// identifier.
void Sdk::setup(Network /*network*/) {}

void Sdk::setup(Network /*network*/, std::string_view /*applicationId*/) { client_->raiseIfChosen("setup"); }

void Sdk::initialise() { client_->raiseIfChosen("initialise"); }

bool Sdk::interstitialsSupported() const { return settings().supported && settings().interstitials; }

bool Sdk::onAdvertisingId(HandlerKey key, AdvertisingIdHandler handler) {
  return layer().advertisingId.attach(key, std::move(handler));
}

void Sdk::requestAdvertisingId() {
  if (!settings().supported) return;  // an unsupported device never answers
  postAnswer(settings().latency, [] { layer().advertisingId.emit(std::string(kAdvertisingId), false); });
}

void Sdk::requestAdvertisingId(AdvertisingIdHandler callback) {
  if (!settings().supported) return;
  // The callback stays with the layer, under its owner; the posted answer is platform code
  // that looks it up when it is due, so a module that has left leaves nothing behind.
  const long ticket = layer().nextTicket++;
  layer().idCallbacks.push_back({ticket, owner_, std::move(callback)});
  postAnswer(settings().latency, [ticket] {
    auto& pending = layer().idCallbacks;
    auto it = std::find_if(pending.begin(), pending.end(), [&](const auto& p) { return p.ticket == ticket; });
    if (it == pending.end()) return;
    // Moved out and erased before the call, because the callback may ask for the identifier again
    // or detach its owner, and either changes `idCallbacks` while it runs.
    const auto answer = std::make_shared<AdvertisingIdHandler>(std::move(it->callback));
    pending.erase(it);
    (*answer)(std::string(kAdvertisingId), false);
  });
}

std::shared_ptr<BannerView> Sdk::createBannerView() {
  // Comes before the banner is made, so a raise here leaves no half-registered banner in the
  // layer.
  client_->raiseIfChosen("create");
  auto banner = std::make_shared<BannerView>(client_);
  layer().banners.push_back(banner);
  refreshBannerPlaces();
  dropReplacedOrphans();
  return banner;
}

std::shared_ptr<Interstitial> Sdk::createInterstitial() {
  auto interstitial = std::make_shared<Interstitial>(client_);
  layer().interstitials.push_back(interstitial);
  dropReplacedOrphans();
  return interstitial;
}

Consent& Sdk::consent() {
  // Made on first request; later calls, from other owners too, get the same one.
  if (!layer().consent) layer().consent = std::make_shared<Consent>();
  return *layer().consent;
}

void Sdk::detachAll() { detachAll(owner_); }

void Sdk::detachAll(const void* owner) {
  // A handle that outlives the run's advertising layer has nothing left to detach.
  if (Advertising::inForce() == nullptr) return;
  AdLayer& state = layer();
  state.advertisingId.detachOwner(owner);
  std::erase_if(state.idCallbacks, [&](const auto& p) { return p.owner == owner; });
  for (const auto& banner : state.banners) banner->detachOwner(owner);
  for (const auto& interstitial : state.interstitials) interstitial->detachOwner(owner);
  if (state.consent) state.consent->detachOwner(owner);
}

}  // namespace gn::ads
