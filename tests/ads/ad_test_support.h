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
    previousSink_ = trace::setSink([this](std::string_view line) { lines.emplace_back(line); });
  }
  ~AdvertisingWorld() { trace::setSink(previousSink_); }
  AdvertisingWorld(const AdvertisingWorld&) = delete;
  AdvertisingWorld& operator=(const AdvertisingWorld&) = delete;

  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) stage.tick();
  }
  /// The lines written since the last call.
  std::vector<std::string> takeLines() { return std::exchange(lines, {}); }

  Services services;  ///< the run's: a fresh advertising layer on its own stage
  Stage& stage = services.stage;
  std::vector<std::string> lines;

 private:
  trace::Sink previousSink_;
};

}  // namespace gn::testing
