/*
 * Reads one console line into a command, a complaint or nothing. The line is cut at spaces and
 * tabs, the first word is looked up in a table of verbs, and the table's argument limits are
 * checked before anything is converted. A switch on the verb then reads the arguments that are
 * numbers and enforces their ranges; other arguments pass through as text for whoever runs the
 * command. No state is kept between lines, and a command is returned only when its checks have
 * passed.
 */
#include "console/command.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

namespace gn::console {
namespace {

struct VerbForm {
  std::string_view word;
  Verb verb;
  int minArgs;
  int maxArgs;
  std::string_view usage;
};

// Stands for no practical limit on the words after a verb; with it `random` takes 1 to 1048576
// values.
constexpr int kMany = 1 << 20;
// A viewport as small as a watch's and as large as a wall's; its device pixels as many as the
// largest screenshot's.
constexpr double kViewportMin = 100;
constexpr double kViewportMax = 4096;
// 14745600 device pixels in all. It bounds the product of the two sides, not each side.
constexpr double kViewportMaxPixels = 5120.0 * 2880.0;

// One row for each verb: `findVerb` searches it by word, `verbWord` by verb, and the counts
// exclude the verb itself. A new verb needs a row here and a larger array size.
constexpr std::array<VerbForm, 30> kVerbs = {{
    {"set", Verb::Set, 2, 4, "set KEY VALUE"},
    {"start", Verb::Start, 0, 0, "start"},
    {"step", Verb::Step, 0, 1, "step [N]"},
    {"tap", Verb::Tap, 0, 1, "tap PATH"},
    {"click", Verb::Click, 2, 2, "click X Y"},
    {"random", Verb::Random, 1, kMany, "random U..."},
    {"frame", Verb::Frame, 0, 1, "frame PATH"},
    {"playing", Verb::Playing, 0, 1, "playing PATH"},
    {"text", Verb::Text, 0, 1, "text PATH"},
    {"exists", Verb::Exists, 0, 1, "exists PATH"},
    {"children", Verb::Children, 0, 1, "children PATH"},
    {"banner", Verb::Banner, 0, 0, "banner"},
    {"shellbanner", Verb::ShellBanner, 0, 0, "shellbanner"},
    {"interstitial", Verb::Interstitial, 0, 0, "interstitial"},
    {"dismiss", Verb::Dismiss, 0, 0, "dismiss"},
    {"sounds", Verb::Sounds, 0, 0, "sounds"},
    {"opened", Verb::Opened, 0, 0, "opened"},
    {"screenshot", Verb::Screenshot, 1, 2, "screenshot FILE [SCALE]"},
    {"bounds", Verb::Bounds, 0, 1, "bounds PATH"},
    {"key", Verb::Key, 1, 3, "key NAME (an SDL key name, e.g. Tab, Shift+Tab, Return, Escape, Left)"},
    {"focus", Verb::Focus, 0, 0, "focus"},
    {"hear", Verb::Hear, 1, 1, "hear FILE.wav"},
    {"heard", Verb::Heard, 0, 0, "heard"},
    {"scale", Verb::Scale, 0, 0, "scale"},
    {"stage", Verb::StageSize, 0, 0, "stage"},
    {"controls", Verb::Controls, 0, 0, "controls"},
    {"smallesttext", Verb::SmallestText, 0, 0, "smallesttext"},
    {"progress", Verb::Progress, 0, 0, "progress"},
    {"export", Verb::Export, 1, 1, "export FILE.csv"},
    {"quit", Verb::Quit, 0, 0, "quit"},
}};

/// More frames than any script needs; keeps a typo from running for hours.
constexpr int kMaxStep = 10'000'000;

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::vector<std::string_view> splitWords(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && isBlank(line[i])) ++i;
    const std::size_t begin = i;
    while (i < line.size() && !isBlank(line[i])) ++i;
    // Trailing blanks leave `i` at the end with nothing read, so no empty word is added;
    // `parseLine` relies on this when it takes a word's first character.
    if (i > begin) words.push_back(line.substr(begin, i - begin));
  }
  return words;
}

}  // namespace

// Read with strtod, as the web's C++ library has no floating-point std::from_chars; the app
// never changes the C locale, so the decimal point is '.'.
std::optional<double> parseNumber(std::string_view word) {
  // The character filter comes first because strtod alone would also take leading blanks,
  // hexadecimal, `inf` and `nan`.
  if (word.empty() || word.front() == '+' ||
      word.find_first_not_of("0123456789.eE+-") != std::string_view::npos) {
    return std::nullopt;
  }
  const std::string text(word);
  char* end = nullptr;
  errno = 0;
  const double value = std::strtod(text.c_str(), &end);
  // strtod stops at the first character it cannot use, so `1-2` ends early at the minus and is
  // refused; ERANGE refuses `1e999`.
  if (end != text.c_str() + text.size() || errno == ERANGE || !std::isfinite(value)) return std::nullopt;
  return value;
}

namespace {

std::optional<int> toCount(std::string_view word) {
  int value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  // from_chars reads a minus sign into an int, hence the test for negative values; `12x` stops
  // before the x and fails the end test.
  if (error != std::errc{} || end != word.data() + word.size() || value < 0 || value > kMaxStep) {
    return std::nullopt;
  }
  return value;
}

const VerbForm* findVerb(std::string_view word) {
  for (const VerbForm& form : kVerbs) {
    if (form.word == word) return &form;
  }
  return nullptr;
}

BadCommand usage(const VerbForm& form) { return {"usage: " + std::string(form.usage)}; }

}  // namespace

std::string_view verbWord(Verb verb) {
  for (const VerbForm& form : kVerbs) {
    if (form.verb == verb) return form.word;
  }
  return {};
}

ParsedLine parseLine(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  const std::vector<std::string_view> words = splitWords(line);
  if (words.empty() || words.front().front() == '#') return NoCommand{};

  const VerbForm* form = findVerb(words.front());
  if (form == nullptr) return BadCommand{"unknown command '" + std::string(words.front()) + "'"};
  const int argCount = static_cast<int>(words.size()) - 1;
  if (argCount < form->minArgs || argCount > form->maxArgs) return usage(*form);

  Command command;
  command.verb = form->verb;
  // Copied into strings, as the words are only views into the caller's line.
  for (std::size_t i = 1; i < words.size(); ++i) command.args.emplace_back(words[i]);

  switch (form->verb) {
    case Verb::Set:
      // The table allows `set` two to four words for the sake of `viewport`; any other key must
      // have exactly one value.
      if (words[1] != "viewport") {
        if (argCount != 2) return usage(*form);
        break;
      }
      if (argCount < 3) return BadCommand{"usage: set viewport W H [DPR]"};
      {
        const auto w = parseNumber(words[2]);
        const auto h = parseNumber(words[3]);
        const auto ratio = argCount == 4 ? parseNumber(words[4]) : std::optional<double>(1.0);
        if (!w || !h || *w < kViewportMin || *w > kViewportMax || *h < kViewportMin || *h > kViewportMax)
          return BadCommand{"set viewport takes a width and a height in CSS px, each from 100 to 4096"};
        if (!ratio || *ratio < 0.5 || *ratio > 4)
          return BadCommand{"set viewport takes a device pixel ratio from 0.5 to 4"};
        // A page of 1600 by 900 passes at ratio 3 with 12960000 pixels, but at ratio 4 it has
        // 23040000 and is refused.
        if (*w * *ratio * *h * *ratio > kViewportMaxPixels)
          return BadCommand{
              "set viewport: the page's device pixels (W × DPR by H × DPR) must stay within 5120 × 2880"};
        command.values = {*w, *h, *ratio};
      }
      break;
    case Verb::Step:
      if (argCount == 1) {
        const auto frames = toCount(words[1]);
        if (!frames) return BadCommand{"step takes a whole number of frames from 0 to 10000000"};
        command.frames = *frames;
      }
      break;
    case Verb::Click: {
      const auto x = parseNumber(words[1]);
      const auto y = parseNumber(words[2]);
      if (!x || !y) return BadCommand{"click takes two numbers, X and Y"};
      command.x = *x;
      command.y = *y;
      break;
    }
    case Verb::Random:
      for (std::size_t i = 1; i < words.size(); ++i) {
        const auto u = parseNumber(words[i]);
        // One bad value rejects the whole line, so no part of the list is handed on.
        if (!u || *u < 0.0 || *u >= 1.0) {
          return BadCommand{"random takes values u with 0 <= u < 1, not '" + std::string(words[i]) + "'"};
        }
        command.values.push_back(*u);
      }
      break;
    default:
      break;
  }
  return command;
}

}  // namespace gn::console
