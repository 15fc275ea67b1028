#pragma once
// The console's command reader: one line of text in, one command (or the reason it is not
// one) out. Pure: it looks at nothing but the line, so it can be driven by a fuzzer.

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace gn::console {

enum class Verb {
  Set,
  Start,
  Step,
  Tap,
  Click,
  Random,
  Frame,
  Playing,
  Text,
  Exists,
  Children,
  Banner,
  ShellBanner,
  Interstitial,
  Dismiss,
  Sounds,
  Opened,
  Screenshot,
  Bounds,
  Key,
  Focus,
  Hear,
  Heard,
  Scale,
  StageSize,
  Controls,
  SmallestText,
  Progress,
  Export,
  Quit,
};

struct Command {
  Verb verb = Verb::Quit;
  /// The words after the verb as written: the path, the key and value, the file.
  std::vector<std::string> args;
  int frames = 1;              ///< step: display frames to run
  double x = 0, y = 0;         ///< click: stage coordinates
  std::vector<double> values;  ///< random: values to queue, each 0 <= u < 1; set viewport: W, H, DPR

  /// The path argument of a path command; empty means ShellRoot.
  [[nodiscard]] std::string_view path() const { return args.empty() ? std::string_view{} : args.front(); }
};

/// A blank line or a comment (first non-blank character '#').
struct NoCommand {};
/// A line that is not a valid command; `reason` says what is wrong.
struct BadCommand {
  std::string reason;
};

using ParsedLine = std::variant<NoCommand, Command, BadCommand>;

/// The word that names the verb in a command line ("step", "shellbanner").
[[nodiscard]] std::string_view verbWord(Verb verb);

/// Reads one line (without its line end; a trailing '\r' is ignored).
[[nodiscard]] ParsedLine parseLine(std::string_view line);

/// A number as the console takes one: plain decimal ("0.25", "-3", "1e-2"); no leading
/// plus, blanks, hexadecimal, other bytes or words such as "inf".
[[nodiscard]] std::optional<double> parseNumber(std::string_view word);

}  // namespace gn::console
