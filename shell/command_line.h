#pragma once
// The command line of guitar-notes: a table of long options, GNU style (`--name`,
// `--name VALUE` or `--name=VALUE`), with the help text made from the same table.

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace gn::shell {

struct Options {
  enum class Action { Run, Help, Version };
  Action action = Action::Run;
  bool headless = false;
  std::optional<std::string> script;
  bool listen = false;        ///< start listening to the guitar through the microphone
  bool leftHanded = false;    ///< start with the left-handed neck
  bool keepProgress = false;  ///< keep progress from the start (see store/progress.h)
};

/// What parsing gave: the options, or the message for standard error when the command line
/// is wrong (the program then exits with kUsageStatus).
struct ParsedCommandLine {
  Options options;
  std::optional<std::string> error;
};

inline constexpr int kUsageStatus = 2;

ParsedCommandLine parseCommandLine(const std::vector<std::string>& arguments);

/// The text of --help.
void printHelp(std::ostream& out);
/// The text of --version: `guitar-notes X.Y.Z`.
void printVersion(std::ostream& out);

}  // namespace gn::shell
