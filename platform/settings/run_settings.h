#pragma once
// The settings of one run: listening to the player's guitar and the left-handed neck. The
// shell's settings panel, the command line and the console set them; the lessons read them.
// Beside them, the module file the shell loads, which only the console chooses.
// They are kept between runs only while the learner keeps progress (see store/progress.h).
// They belong to the run's services (services/services.h), which make one `RunSettings`;
// the functions below read and set those of the newest alive. Without a run they read as a
// run starts, and setting them changes nothing.

#include <functional>
#include <string>
#include <string_view>

#include "alive/alive_chain.h"

namespace gn::run_settings {

/// The settings of one run, while it lives the ones the functions below work with.
class RunSettings {
 public:
  RunSettings();
  ~RunSettings();
  RunSettings(const RunSettings&) = delete;
  RunSettings& operator=(const RunSettings&) = delete;

 private:
  friend struct RunSettingsAccess;  // the functions below
  bool leftHanded_ = false;
  bool listening_ = false;
  std::string listeningUnavailable_;
  std::string moduleFile_ = "2.so";
  // Last: out of the chain of those alive before the rest of it goes.
  alive::AliveChain<RunSettings>::Link alive_;
};

/// Fretboards drawn for a left-handed player: the nut on the right, frets rising to the left.
[[nodiscard]] bool leftHanded();
void setLeftHanded(bool left);

/// The app listens to the player's guitar through the microphone.
[[nodiscard]] bool listening();
void setListening(bool on);

/// Why listening cannot be switched on ("no microphone found"), or empty while it can.
[[nodiscard]] const std::string& listeningUnavailable();
void setListeningUnavailable(std::string_view why);

/// The module file the shell loads ("2.so" unless the console chose another), resolved as
/// the loader resolves an address. Choosing it changes nothing on show.
[[nodiscard]] const std::string& moduleFile();
void setModuleFile(std::string_view address);

/// Goes up with every change, and when a run's settings come or go, so that pictures and
/// parts placed by these settings know when to follow them (a clip's `placesFollow`).
[[nodiscard]] long revision();

/// Called after listening or the neck's hand has changed (one listener: the progress store,
/// which remembers them while the learner keeps progress).
void setChangeListener(std::function<void()> listener);

}  // namespace gn::run_settings
