/*
 * Turns the argument words into an Options value, and prints the help from the same table that
 * drives the parsing. Each word is looked up in kOptions, its value comes from behind the '=' or
 * from the next word, and the row's function writes it into the options. The first wrong word ends
 * the parsing with default options and a message, whatever came before it.
 */
#include "command_line.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "display/keyboard.h"

namespace gn::shell {
namespace {

constexpr std::string_view kProgram = "guitar-notes";

// `apply` is called for options without an argument too, with an empty value that those rows
// ignore.
struct OptionForm {
  std::string_view name;      ///< with its leading "--"
  std::string_view argument;  ///< the value's name in the help, empty for an option without one
  std::string_view help;
  void (*apply)(Options& options, const std::string& value);
};

// One row per option; the help lists them in this order.
constexpr std::array kOptions{
    OptionForm{"--headless", "", "run without a window; read console commands from standard input",
               [](Options& o, const std::string&) { o.headless = true; }},
    OptionForm{"--script", "FILE", "run without a window; read console commands from FILE",
               [](Options& o, const std::string& file) {
                 // A script implies a headless run, so --headless need not be given as well.
                 o.script = file;
                 o.headless = true;
               }},
    OptionForm{"--listen", "", "listen to the guitar through the microphone from the start",
               [](Options& o, const std::string&) { o.listen = true; }},
    OptionForm{"--left-handed", "", "draw every fretboard for a left-handed player",
               [](Options& o, const std::string&) { o.leftHanded = true; }},
    OptionForm{"--keep-progress", "",
               "keep progress on this device: every answer and the settings are stored",
               [](Options& o, const std::string&) { o.keepProgress = true; }},
    OptionForm{"--help", "", "show this help and exit",
               [](Options& o, const std::string&) { o.action = Options::Action::Help; }},
    OptionForm{"--version", "", "show the version and exit",
               [](Options& o, const std::string&) { o.action = Options::Action::Version; }},
};

// Matches whole names only: "--head" does not find "--headless". The pointer leads into the
// constant table, so it stays valid for the whole run.
const OptionForm* findOption(std::string_view name) {
  for (const OptionForm& form : kOptions) {
    if (form.name == name) return &form;
  }
  return nullptr;
}

std::string withHint(const std::string& message) {
  return std::string(kProgram) + ": " + message + "\nTry '" + std::string(kProgram) +
         " --help' for more information.\n";
}

}  // namespace

ParsedCommandLine parseCommandLine(const std::vector<std::string>& arguments) {
  ParsedCommandLine parsed;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& word = arguments[i];
    // An empty word is refused here as well; a lone "-" passes and then fails in the lookup.
    if (!word.starts_with("-")) return {{}, withHint("unexpected argument '" + word + "'")};
    const std::size_t equals = word.find('=');
    // Without '=' the position is npos and substr takes the whole word. Only the first '=' splits,
    // so "--script=a=b" gives the value "a=b".
    const std::string_view name = std::string_view(word).substr(0, equals);
    const OptionForm* form = findOption(name);
    if (form == nullptr) return {{}, withHint("unrecognized option '" + word + "'")};

    std::string value;
    if (form->argument.empty()) {
      // Even "--headless=", with nothing after the sign, is refused.
      if (equals != std::string::npos) {
        return {{}, withHint("option '" + std::string(name) + "' doesn't allow an argument")};
      }
    } else if (equals != std::string::npos) {
      value = word.substr(equals + 1);
    } else if (i + 1 < arguments.size()) {
      // The next word is taken whatever it looks like, and the increment keeps the loop from
      // parsing it as an option.
      value = arguments[++i];
    } else {
      return {{}, withHint("option '" + std::string(name) + "' requires an argument")};
    }
    // Rows are applied in the order given, so of --help and --version the last one wins.
    form->apply(parsed.options, value);
  }
  return parsed;
}

void printHelp(std::ostream& out) {
  out << "Usage: " << kProgram << " [OPTION]...\n"
      << "Learn the names of the notes on the guitar fretboard and drill them.\n"
      << "Without options the app opens in a window.\n\n";
  // The widest left column sets the width: "--keep-progress" gives 15 + 1 + 0 = 16. "--script
  // FILE" has 13 characters and so gets 16 - 13 + 3 = 6 spaces.
  std::size_t width = 0;
  for (const OptionForm& form : kOptions)
    width = std::max(width, form.name.size() + 1 + form.argument.size());
  for (const OptionForm& form : kOptions) {
    std::string left(form.name);
    if (!form.argument.empty()) left += " " + std::string(form.argument);
    out << "  " << left << std::string(width - left.size() + 3, ' ') << form.help << "\n";
  }
  out << "\nKeys in the window:\n";
  width = 0;
  for (const KeyHelp& row : kKeyHelp) width = std::max(width, row.keys.size());
  for (const KeyHelp& row : kKeyHelp)
    out << "  " << row.keys << std::string(width - row.keys.size() + 3, ' ') << row.does << "\n";
  out << "After a change of screen the focus stands on its first control.\n";
  out << "\nThe console commands read by --headless and --script are listed in " << kProgram << "(1).\n";
}

void printVersion(std::ostream& out) { out << kProgram << " " << GN_VERSION << "\n"; }

}  // namespace gn::shell
