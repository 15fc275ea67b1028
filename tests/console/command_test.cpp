// Reading console lines into commands.

#include "console/command.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace gn::console {
namespace {

// Parses a line that has to be a command and returns a copy of it. For any other result the test
// is marked as failed and an empty command comes back, so the caller's remaining checks still run.
Command commandOf(std::string_view line) {
  const ParsedLine parsed = parseLine(line);
  const auto* command = std::get_if<Command>(&parsed);
  if (command == nullptr) {
    // ADD_FAILURE rather than an ASSERT macro: those leave with a bare `return`, which does not
    // compile in a function that returns a value.
    ADD_FAILURE() << "'" << line << "' should be a command";
    return {};
  }
  return *command;
}

TEST(ParseLine, ReadsEachVerbWithItsArguments) {
  struct Row {
    std::string_view line;
    Verb verb;
    std::vector<std::string> args;
  };
  // Some rows are here for their spacing: leading, trailing and repeated spaces, a tab between
  // words and a carriage return at the end must leave nothing in the arguments. A bare "tap" is
  // still a command, with an empty argument list.
  const Row rows[] = {
      {"set ads.fill false", Verb::Set, {"ads.fill", "false"}},
      {"start", Verb::Start, {}},
      {"  tap   contentLoader/@ContentRoot/btn_esp  ", Verb::Tap, {"contentLoader/@ContentRoot/btn_esp"}},
      {"tap", Verb::Tap, {}},
      {"frame", Verb::Frame, {}},
      {"playing a/b", Verb::Playing, {"a/b"}},
      {"text score_txt", Verb::Text, {"score_txt"}},
      {"exists x", Verb::Exists, {"x"}},
      {"children\t@Loader", Verb::Children, {"@Loader"}},
      {"banner", Verb::Banner, {}},
      {"shellbanner", Verb::ShellBanner, {}},
      {"interstitial", Verb::Interstitial, {}},
      {"dismiss", Verb::Dismiss, {}},
      {"sounds", Verb::Sounds, {}},
      {"opened", Verb::Opened, {}},
      {"screenshot out/home.png", Verb::Screenshot, {"out/home.png"}},
      {"bounds panel/btn_inner", Verb::Bounds, {"panel/btn_inner"}},
      {"screenshot out/big.png 1.5", Verb::Screenshot, {"out/big.png", "1.5"}},
      {"set viewport 844 390 3", Verb::Set, {"viewport", "844", "390", "3"}},
      {"scale", Verb::Scale, {}},
      {"quit\r", Verb::Quit, {}},
  };
  for (const Row& row : rows) {
    const Command command = commandOf(row.line);
    EXPECT_EQ(command.verb, row.verb) << row.line;
    EXPECT_EQ(command.args, row.args) << row.line;
  }
}

// Numbers are read into typed fields as well: `frames` for step, `x` and `y` for click, `values`
// for random and the viewport.
TEST(ParseLine, ReadsTheNumbersOfStepClickAndRandom) {
  // Without a number step means one frame; an explicit 0 is kept as 0 and not taken for a missing
  // number.
  EXPECT_EQ(commandOf("step").frames, 1);
  EXPECT_EQ(commandOf("step 36").frames, 36);
  EXPECT_EQ(commandOf("step 0").frames, 0);
  const Command click = commandOf("click 640.5 -3");
  EXPECT_DOUBLE_EQ(click.x, 640.5);
  EXPECT_DOUBLE_EQ(click.y, -3);
  EXPECT_DOUBLE_EQ(commandOf("click .5 1e+2").x, 0.5);
  // A plus sign is fine inside the exponent, 1e+2 giving 100, while one in front of the number is
  // refused, as the "+10" row further down shows.
  EXPECT_DOUBLE_EQ(commandOf("click .5 1e+2").y, 100);
  EXPECT_EQ(commandOf("random 0 0.25 0.999999").values, (std::vector<double>{0, 0.25, 0.999999}));
  EXPECT_EQ(commandOf("set viewport 844 390 3").values, (std::vector<double>{844, 390, 3}));
  // The pixel ratio left out is filled in as 1, so `values` holds three numbers here too.
  EXPECT_EQ(commandOf("set viewport 1366 768").values, (std::vector<double>{1366, 768, 1}));
}

TEST(ParseLine, IgnoresBlankLinesAndComments) {
  // The last entry has no space after the "#", and would otherwise name a verb.
  for (std::string_view line : {"", "   ", "\t", "\r", "# a comment", "   # indented comment", "#start"}) {
    EXPECT_TRUE(std::holds_alternative<NoCommand>(parseLine(line))) << "'" << line << "'";
  }
}

TEST(ParseLine, RefusesBadCommandsAndArgumentsWithAReason) {
  struct Row {
    std::string_view line;
    // A fragment the reason must contain, so the rest of its wording may change without breaking
    // the row.
    std::string_view reasonHas;
  };
  // The rows cover a wrong number of arguments, numbers that are malformed or out of range, and
  // limits on a combination. In "4096 4096 4" the sizes are refused together with the ratio: 4096
  // × 4 is 16384, far beyond 5120. A random value must stay below 1, so 1 itself is refused where
  // 0.999999 was accepted above.
  constexpr Row rows[] = {
      {"jump", "unknown command 'jump'"},
      {"START", "unknown command"},
      {"start now", "usage: start"},
      {"set ads.fill", "usage: set KEY VALUE"},
      {"set a b c", "usage: set KEY VALUE"},
      {"set viewport 844", "usage: set viewport W H [DPR]"},
      {"set viewport 844 tall", "a width and a height in CSS px"},
      {"set viewport 99 390", "a width and a height in CSS px"},
      {"set viewport 844 5000", "a width and a height in CSS px"},
      {"set viewport 844 390 0.25", "device pixel ratio from 0.5 to 4"},
      {"set viewport 844 390 x", "device pixel ratio from 0.5 to 4"},
      {"set viewport 4096 4096 4", "within 5120 × 2880"},
      {"scale 2", "usage: scale"},
      {"tap a b", "usage: tap PATH"},
      {"step -1", "step takes"},
      {"step 2.5", "step takes"},
      {"step 1x", "step takes"},
      {"step 99999999999", "step takes"},
      {"step 1 2", "usage: step"},
      {"click 10", "usage: click X Y"},
      {"click ten 10", "click takes two numbers"},
      {"click 10 nan", "click takes two numbers"},
      {"click 10 inf", "click takes two numbers"},
      {"click +10 10", "click takes two numbers"},
      {"click 0x10 10", "click takes two numbers"},
      {"click 10 1e999", "click takes two numbers"},
      {"click 10 1e", "click takes two numbers"},
      {"random", "usage: random"},
      {"random 1", "0 <= u < 1, not '1'"},
      {"random 0.5 -0.1", "not '-0.1'"},
      {"random 0.5x", "not '0.5x'"},
      {"random nan", "not 'nan'"},
      {"screenshot", "usage: screenshot FILE [SCALE]"},
      {"screenshot a.png 2 3", "usage: screenshot FILE [SCALE]"},
      {"sounds now", "usage: sounds"},
  };
  for (const Row& row : rows) {
    const ParsedLine parsed = parseLine(row.line);
    const auto* bad = std::get_if<BadCommand>(&parsed);
    // ASSERT, since the next line reads through the pointer; a row wrongly accepted therefore ends
    // the test, and the rows after it are not tried.
    ASSERT_NE(bad, nullptr) << row.line;
    EXPECT_NE(bad->reason.find(row.reasonHas), std::string::npos) << row.line << " -> " << bad->reason;
  }
}

}  // namespace
}  // namespace gn::console
