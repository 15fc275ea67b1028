#include "settings/run_settings.h"

#include "settings/shows_language.h"

namespace gn::run_settings {
namespace {

struct Settings {
  bool leftHanded = false;
  bool listening = false;
  std::string listeningUnavailable;
  long revision = 0;
};

std::function<void()>& changeListener() {
  static std::function<void()> listener;
  return listener;
}

void told() {
  if (changeListener()) changeListener()();
}

Settings& settings() {
  static Settings s;
  return s;
}

}  // namespace

bool leftHanded() { return settings().leftHanded; }

void setLeftHanded(bool left) {
  if (settings().leftHanded == left) return;
  settings().leftHanded = left;
  ++settings().revision;
  told();
}

bool listening() { return settings().listening; }

void setListening(bool on) {
  if (settings().listening == on) return;
  settings().listening = on;
  ++settings().revision;
  told();
}

const std::string& listeningUnavailable() { return settings().listeningUnavailable; }

void setListeningUnavailable(std::string_view why) {
  if (settings().listeningUnavailable == why) return;
  settings().listeningUnavailable = std::string(why);
  ++settings().revision;
}

void setChangeListener(std::function<void()> listener) { changeListener() = std::move(listener); }

long revision() { return settings().revision; }

void reset() {
  const long next = settings().revision + 1;
  settings() = Settings{};
  settings().revision = next;
}

}  // namespace gn::run_settings

namespace gn::run_settings {

ShowsLanguage::~ShowsLanguage() = default;

}  // namespace gn::run_settings
