#pragma once
// How the advertising layer behaves on this machine, which has no real advertising SDK:
// every outcome an app can meet is chosen here, by tests and by the console's `set` keys.
// Defaults: everything supported and succeeding, answers two frames later, consent status
// "not required", no consent form, Google Play services available.

#include <string>

namespace gn::ads {

enum class ConsentStatus { Unknown, Required, NotRequired, Obtained };
enum class ServicesOutcome { Success, Resolvable, Unavailable };

struct Settings {
  bool supported = true;              ///< ads.supported: the SDK works on this device
  bool admob = true;                  ///< ads.admob: the AdMob network is supported
  bool interstitials = true;          ///< ads.interstitials: interstitials are supported
  bool fill = true;                   ///< ads.fill: loads succeed (false: they fail with `error`)
  int latency = 2;                    ///< ads.latency: display frames until an answer arrives
  int error = 3;                      ///< ads.error: code of a failed load (3: no fill)
  std::string setupError = "none";    ///< ads.setup_error: the guarded set-up step that raises
  bool consentUpdateOk = true;        ///< consent.update: ok / fail
  bool consentFormAvailable = false;  ///< consent.form
  bool consentFormLoadOk = true;      ///< consent.form_load: ok / fail
  ConsentStatus consentStatus = ConsentStatus::NotRequired;     ///< consent.status
  ConsentStatus consentAfterDismiss = ConsentStatus::Obtained;  ///< consent.after_dismiss
  ServicesOutcome services = ServicesOutcome::Success;          ///< services
};

/// The settings of the advertising layer in force (ads/advertising.h). Change them before
/// the app starts.
Settings& settings();

/// Sets one setting from its console key and text value. Returns false, changing nothing,
/// for an unknown key or a value that key does not take.
bool setFromKey(const std::string& key, const std::string& value);

}  // namespace gn::ads
