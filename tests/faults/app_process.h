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

/// How the app is started: its arguments, where its standard streams lead, its limits.
struct Launch {
  std::vector<std::string> arguments;
  std::string input = "/dev/null";  ///< the file standard input reads, unless `inputFd` is set
  int inputFd = -1;                 ///< an open descriptor to read from instead (left open)
  bool inputClosed = false;         ///< no standard input at all
  enum class Output { File, Path, Closed, BrokenPipe };
  Output output = Output::File;  ///< File: kept in AppRun::output
  std::string outputPath;        ///< for Output::Path ("/dev/full")
  long fileSizeLimit = -1;       ///< bytes any file it writes may hold (a full disk), or -1
  /// Changes to this process's environment for the app: "NAME=value" sets, "NAME" removes.
  std::vector<std::string> environment;
  int deadlineSeconds = kRunDeadlineSeconds;
};

/// Starts the app from inside `folder` as `launch` says and waits for it; a run that has
/// not ended by the deadline is killed (its output so far is kept). SIGPIPE and SIGXFSZ
/// are ignored in the app, so lost output and a full disk show as failed writes.
AppRun runApp(const std::filesystem::path& app, const Launch& launch, const ScratchFolder& folder);

/// Runs `guitar-notes --headless --script` on `script`, from inside `folder`.
AppRun runHeadless(const std::filesystem::path& app, const std::string& script, const ScratchFolder& folder);

}  // namespace gn::faults
