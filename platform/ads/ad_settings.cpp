/*
 * Turns console text into typed values and stores them in the settings held by the current
 * advertising layer. `setFromKey` matches the key, hands the value to the parser for that field's
 * type, and passes the result to `assign`, which writes only when parsing succeeded. Matching is
 * exact and case-sensitive throughout, so "True" is refused and the old setting stays.
 */
#include "ads/ad_settings.h"

#include <charconv>
#include <optional>
#include <string_view>

#include "ads/ad_layer.h"
#include "ads/banner_view.h"
#include "ads/consent.h"
#include "ads/interstitial.h"
#include "ads/play_services.h"
#include "ads/setup_steps.h"

namespace gn::ads {
namespace {

std::optional<bool> parseBool(std::string_view v) {
  if (v == "true") return true;
  if (v == "false") return false;
  return std::nullopt;
}

std::optional<bool> parseOk(std::string_view v) {
  if (v == "ok") return true;
  if (v == "fail") return false;
  return std::nullopt;
}

// The whole text must be a decimal number from 0 to `max` inclusive: "12" gives 12, while "",
// "12a", "+5", "-1" and a number too large for int give nothing.
std::optional<int> parseCount(std::string_view v, int max) {
  int n = 0;
  const auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), n);
  // `from_chars` stops without error at the first non-digit, so the end check is what rejects
  // "12a".
  if (error != std::errc{} || end != v.data() + v.size() || n < 0 || n > max) return std::nullopt;
  return n;
}

std::optional<ConsentStatus> parseStatus(std::string_view v) {
  if (v == "obtained") return ConsentStatus::Obtained;
  if (v == "not_required") return ConsentStatus::NotRequired;
  if (v == "required") return ConsentStatus::Required;
  if (v == "unknown") return ConsentStatus::Unknown;
  return std::nullopt;
}

std::optional<ServicesOutcome> parseServices(std::string_view v) {
  if (v == "success") return ServicesOutcome::Success;
  if (v == "resolvable") return ServicesOutcome::Resolvable;
  if (v == "unavailable") return ServicesOutcome::Unavailable;
  return std::nullopt;
}

// `T` is deduced from both arguments, so pairing a field with a parser of another type does not
// compile.
template <class T>
bool assign(T& field, std::optional<T> value) {
  if (!value) return false;
  field = *value;
  return true;
}

}  // namespace

// The reference belongs to the layer current at this call; fetch it again after a layer change.
Settings& settings() { return layer().settings; }

bool setFromKey(const std::string& key, const std::string& value) {
  Settings& s = settings();
  constexpr int kMaxFrames = 100000;
  if (key == "ads.supported") return assign(s.supported, parseBool(value));
  if (key == "ads.admob") return assign(s.admob, parseBool(value));
  if (key == "ads.interstitials") return assign(s.interstitials, parseBool(value));
  if (key == "ads.fill") return assign(s.fill, parseBool(value));
  if (key == "ads.latency") return assign(s.latency, parseCount(value, kMaxFrames));
  if (key == "ads.error") return assign(s.error, parseCount(value, kMaxFrames));
  if (key == "ads.setup_error") {
    // "none" is accepted before the lookup because it means no step raises.
    if (value != "none" && findSetupStep(value) == nullptr) return false;
    s.setupError = value;
    return true;
  }
  if (key == "consent.update") return assign(s.consentUpdateOk, parseOk(value));
  if (key == "consent.form") return assign(s.consentFormAvailable, parseBool(value));
  if (key == "consent.form_load") return assign(s.consentFormLoadOk, parseOk(value));
  if (key == "consent.status") return assign(s.consentStatus, parseStatus(value));
  if (key == "consent.after_dismiss") return assign(s.consentAfterDismiss, parseStatus(value));
  if (key == "services") return assign(s.services, parseServices(value));
  return false;
}

}  // namespace gn::ads
