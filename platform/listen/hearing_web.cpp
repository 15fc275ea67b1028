// Listening in the web page: not offered yet, so the switch stays off and says why.

#include "listen/hearing.h"
#include "settings/run_settings.h"
#include "trace/trace.h"

namespace gn::listen {
namespace {

constexpr const char* kWhy = "no microphone found";

}  // namespace

bool setListening(bool on) {
  if (on) {
    run_settings::setListeningUnavailable(kWhy);
    trace::write(std::string("Listening off: ") + kWhy);
  }
  run_settings::setListening(false);
  return false;
}

bool hearFile(const std::string& path, int /*framesPerSecond*/, std::string& why) {
  why = "cannot hear " + path + ": the web page has no listener";
  return false;
}

void shutdown() { run_settings::setListening(false); }

}  // namespace gn::listen
