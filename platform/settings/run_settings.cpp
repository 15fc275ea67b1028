/*
 * Reads and changes the settings of the newest living RunSettings, found through a chain each one
 * joins while it lives. With the chain empty, the getters answer a run's starting values and the
 * setters return without effect. Changes to listening or the neck's hand raise the revision, then
 * call the process-wide listener.
 */
#include "settings/run_settings.h"

#include "settings/shows_language.h"

namespace gn::run_settings {
namespace {

constinit alive::AliveChain<RunSettings> runSettings;
// Counts changes across runs: a run's settings that come or go count as one, so that what
// followed an earlier run's settings follows again.
long changes = 0;

// The store's hook: one per process, like the store.
std::function<void()>& changeListener() {
  // Built on first use, so a listener can be set even during static initialisation.
  static std::function<void()> listener;
  return listener;
}

void told() {
  // Calling an empty std::function would throw, so no listener means no call.
  if (changeListener()) changeListener()();
}

}  // namespace

struct RunSettingsAccess {
  static bool leftHanded() {
    const RunSettings* run = runSettings.newest();
    return run != nullptr && run->leftHanded_;
  }
  static bool listening() {
    const RunSettings* run = runSettings.newest();
    return run != nullptr && run->listening_;
  }
  static const std::string& unavailable() {
    // Static, because the caller gets a reference that must outlive this call. With a run, the
    // reference is to the run's own field and ends with it.
    static const std::string none;
    const RunSettings* run = runSettings.newest();
    return run != nullptr ? run->listeningUnavailable_ : none;
  }
  static const std::string& moduleFile() {
    static const std::string shipped = "2.so";
    const RunSettings* run = runSettings.newest();
    return run != nullptr ? run->moduleFile_ : shipped;
  }
  static std::string& moduleFileOf(RunSettings& s) { return s.moduleFile_; }
  static bool& leftHandedOf(RunSettings& s) { return s.leftHanded_; }
  static bool& listeningOf(RunSettings& s) { return s.listening_; }
  static std::string& unavailableOf(RunSettings& s) { return s.listeningUnavailable_; }
};

RunSettings::RunSettings() : alive_(runSettings, *this) { ++changes; }

RunSettings::~RunSettings() { ++changes; }

bool leftHanded() { return RunSettingsAccess::leftHanded(); }

// Without a run there is nothing to change (the listener let go after its run has ended).

void setLeftHanded(bool left) {
  RunSettings* run = runSettings.newest();
  if (run == nullptr) return;
  bool& now = RunSettingsAccess::leftHandedOf(*run);
  // Setting the same value again neither raises the revision nor calls the listener.
  if (now == left) return;
  now = left;
  // Counted before the listener runs, so it already reads the new revision.
  ++changes;
  told();
}

bool listening() { return RunSettingsAccess::listening(); }

void setListening(bool on) {
  RunSettings* run = runSettings.newest();
  if (run == nullptr) return;
  bool& now = RunSettingsAccess::listeningOf(*run);
  if (now == on) return;
  now = on;
  ++changes;
  told();
}

const std::string& listeningUnavailable() { return RunSettingsAccess::unavailable(); }

void setListeningUnavailable(std::string_view why) {
  RunSettings* run = runSettings.newest();
  if (run == nullptr) return;
  std::string& now = RunSettingsAccess::unavailableOf(*run);
  if (now == why) return;
  now = std::string(why);
  // Raises the revision only; the listener is not told of this one.
  ++changes;
}

const std::string& moduleFile() { return RunSettingsAccess::moduleFile(); }

void setModuleFile(std::string_view address) {
  // Neither counted nor told, unlike the other setters.
  if (RunSettings* run = runSettings.newest()) RunSettingsAccess::moduleFileOf(*run) = std::string(address);
}

// Replaces the previous listener; an empty function ends the calls.
void setChangeListener(std::function<void()> listener) { changeListener() = std::move(listener); }

long revision() { return changes; }

}  // namespace gn::run_settings

namespace gn::run_settings {

ShowsLanguage::~ShowsLanguage() = default;

}  // namespace gn::run_settings
