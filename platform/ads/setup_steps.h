#pragma once
// The calls of the main content's guarded advert set-up that `ads.setup_error` can make
// raise, in the order the set-up makes them, with the text each error carries.
//   supported   whether the SDK is supported on this device
//   version     the SDK's version text
//   admob       whether the AdMob network is supported
//   setup       set-up for AdMob with the application identifier
//   initialise  initialisation
//   create      creating the banner view
//   size        giving the banner its adaptive size
//   unit        giving the banner its ad-unit identifier
//   place       placing the banner
//   load        loading the banner
//   show        showing the banner
// The chosen call raises the first time the main content makes it after a load of the
// module; later calls of the same kind succeed, so a step outside the guard never raises.

#include <array>
#include <string_view>

namespace gn::ads {

struct SetupStep {
  std::string_view name;
  std::string_view errorText;
};

inline constexpr std::array<SetupStep, 11> kSetupSteps{{
    {"supported", "AdvertError: could not tell whether adverts are supported"},
    {"version", "AdvertError: the SDK version is not available"},
    {"admob", "AdvertError: could not tell whether the AdMob network is supported"},
    {"setup", "AdvertError: set-up for the AdMob network failed"},
    {"initialise", "AdvertError: initialisation failed"},
    {"create", "AdvertError: the banner view could not be created"},
    {"size", "AdvertError: the banner size could not be set"},
    {"unit", "AdvertError: the banner ad-unit identifier could not be set"},
    {"place", "AdvertError: the banner could not be placed"},
    {"load", "AdvertError: the banner could not be loaded"},
    {"show", "AdvertError: the banner could not be shown"},
}};

/// The step with this name, or null.
constexpr const SetupStep* findSetupStep(std::string_view name) {
  for (const SetupStep& step : kSetupSteps) {
    if (step.name == name) return &step;
  }
  return nullptr;
}

}  // namespace gn::ads
