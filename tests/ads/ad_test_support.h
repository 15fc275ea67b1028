#pragma once
// A run's services (a stage, a fresh advertising layer) and the trace lines written, for the tests of the
// advertising layer, the shell and the main navigation.

#include <string>
#include <vector>

#include "ads/ad_settings.h"
#include "display/stage.h"
#include "services/services.h"
#include "trace/trace.h"

namespace gn::testing {

class AdvertisingWorld {
 public:
  AdvertisingWorld() {
    services.trace.setSink([this](std::string_view line) { lines.emplace_back(line); });
  }
  AdvertisingWorld(const AdvertisingWorld&) = delete;
  AdvertisingWorld& operator=(const AdvertisingWorld&) = delete;

  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) stage.tick();
  }
  /// The lines written since the last call.
  std::vector<std::string> takeLines() { return std::exchange(lines, {}); }

  std::vector<std::string> lines;  ///< the run's trace, to its end: made before the run, gone after it
  Services services;               ///< the run's: a fresh advertising layer on its own stage
  Stage& stage = services.stage;
};

}  // namespace gn::testing
