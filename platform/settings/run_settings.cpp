#include "settings/run_settings.h"

#include "settings/shows_language.h"

namespace gn::run_settings {
namespace {

RunSettings* newestAlive = nullptr;
// Counts changes across runs: a run's settings that come or go count as one, so that what
// followed an earlier run's settings follows again.
long changes = 0;

// The store's hook: one per process, like the store.
std::function<void()>& changeListener() {
  static std::function<void()> listener;
  return listener;
}

void told() {
  if (changeListener()) changeListener()();
}

}  // namespace

struct RunSettingsAccess {
  static bool leftHanded() { return newestAlive != nullptr && newestAlive->leftHanded_; }
  static bool listening() { return newestAlive != nullptr && newestAlive->listening_; }
  static const std::string& unavailable() {
    static const std::string none;
    return newestAlive != nullptr ? newestAlive->listeningUnavailable_ : none;
  }
  static const std::string& moduleFile() {
    static const std::string shipped = "2.so";
    return newestAlive != nullptr ? newestAlive->moduleFile_ : shipped;
  }
  static std::string& moduleFileOf(RunSettings& s) { return s.moduleFile_; }
  static bool& leftHandedOf(RunSettings& s) { return s.leftHanded_; }
  static bool& listeningOf(RunSettings& s) { return s.listening_; }
  static std::string& unavailableOf(RunSettings& s) { return s.listeningUnavailable_; }
};

RunSettings::RunSettings() : previous_(newestAlive) {
  newestAlive = this;
  ++changes;
}

RunSettings::~RunSettings() {
  // Out of the chain of those alive, wherever it stands in it.
  if (newestAlive == this) {
    newestAlive = previous_;
  } else {
    for (RunSettings* s = newestAlive; s != nullptr; s = s->previous_) {
      if (s->previous_ == this) s->previous_ = previous_;
    }
  }
  ++changes;
}

bool leftHanded() { return RunSettingsAccess::leftHanded(); }

// Without a run there is nothing to change (the listener let go after its run has ended).

void setLeftHanded(bool left) {
  if (newestAlive == nullptr) return;
  bool& now = RunSettingsAccess::leftHandedOf(*newestAlive);
  if (now == left) return;
  now = left;
  ++changes;
  told();
}

bool listening() { return RunSettingsAccess::listening(); }

void setListening(bool on) {
  if (newestAlive == nullptr) return;
  bool& now = RunSettingsAccess::listeningOf(*newestAlive);
  if (now == on) return;
  now = on;
  ++changes;
  told();
}

const std::string& listeningUnavailable() { return RunSettingsAccess::unavailable(); }

void setListeningUnavailable(std::string_view why) {
  if (newestAlive == nullptr) return;
  std::string& now = RunSettingsAccess::unavailableOf(*newestAlive);
  if (now == why) return;
  now = std::string(why);
  ++changes;
}

const std::string& moduleFile() { return RunSettingsAccess::moduleFile(); }

void setModuleFile(std::string_view address) {
  if (newestAlive != nullptr) RunSettingsAccess::moduleFileOf(*newestAlive) = std::string(address);
}

void setChangeListener(std::function<void()> listener) { changeListener() = std::move(listener); }

long revision() { return changes; }

}  // namespace gn::run_settings

namespace gn::run_settings {

ShowsLanguage::~ShowsLanguage() = default;

}  // namespace gn::run_settings
