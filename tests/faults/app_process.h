#pragma once
// Runs the app headless on a console script in a scratch folder and keeps what it printed.

#include <filesystem>
#include <string>
#include <vector>

namespace gn::faults {

struct AppRun {
  int exitStatus = -1;              ///< the process's exit status; -1 when it did not exit normally
  bool timedOut = false;            ///< it was still running at the deadline and was killed
  std::vector<std::string> output;  ///< its standard output, line by line
  std::string errors;               ///< its standard error
};

/// A folder of its own under the system's temporary folder, removed with this object.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  [[nodiscard]] const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

/// The guitar-notes executable built beside this test executable.
std::filesystem::path appBesideThisTest();

/// Longer than any run of the tables takes, even under the sanitizers.
inline constexpr int kRunDeadlineSeconds = 60;

/// Runs `guitar-notes --headless --script` on `script`, from inside `folder`; a run that
/// has not ended by the deadline is killed (its output so far is kept).
AppRun runHeadless(const std::filesystem::path& app, const std::string& script, const ScratchFolder& folder);

}  // namespace gn::faults
