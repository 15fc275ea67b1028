// The console driving a small stand-in shell: every command, its answers, "!" and the exit status.

#include "console/console.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>

#include "ads/ad_settings.h"
#include "build_settings.h"
#include "display/clip_registry.h"
#include "random/random.h"
#include "services/services.h"
#include "sound/sound.h"
#include "test_shell.h"
#include "trace/trace.h"

namespace gn::console {
namespace {

// What a finished script leaves: the text it wrote and the status it ended with. The tests expect
// 0 or 1, so -1 marks a Session that no run has filled.
struct Session {
  std::string output;
  int status = -1;
};

class ConsoleTest : public ::testing::Test {
 protected:
  // Builds new Services and a new Console for each script, so no stage or root carries over from
  // one run to the next. The factory is passed but not yet called: the root comes into being when
  // the script says start, and a script may ask questions before that.
  Session run(const std::string& script) {
    std::ostringstream out;
    Services services;
    Console console(
        services, [] { return ClipRegistry::instance().create(testing::kTestShellClass); }, out);
    std::istringstream in(script);
    // The run has to come before out.str(). The members of a braced list are evaluated left to
    // right, so calling run inside the return below would copy the text before anything was
    // written.
    const int status = console.run(in);
    return {out.str(), status};
  }
};

TEST_F(ConsoleTest, AnswersQueriesAboutTheTreeAndDrivesIt) {
  // The panel has four frames and plays on its own: it is on frame 1 after start, and step 2 takes
  // it to 3. Questions, taps and step 0 advance nothing, so at the end it still answers 3.
  const Session session = run(R"(# a tour of the stand-in shell
start
children
frame
playing
exists panel/btn_inner
exists panel/nothing
frame panel
playing panel
step 2
frame panel
sounds
opened
tap btn_go
frame
text score_txt
sounds
opened
children
click 10 10
click 110 110
frame
step 0
frame panel
quit
frame nothing
)");
  // The commands start, step, tap, click and quit add no answer line; what shows for them is the
  // trace of a handler or frame action. The click at 10 10 meets no handler and leaves nothing,
  // while 110 110 falls inside btn_go, which spans 100 to 150 both ways. In the second list of
  // children score_txt stands between panel and the unnamed clip, where the shell's spec has it,
  // not at the end.
  EXPECT_EQ(session.output,
            "trace: shell on frame 1\n"
            "= btn_go:Button panel:TestPanel -:Clip\n"
            "= 1\n"
            "= no\n"
            "= yes\n"
            "= no\n"
            "= 1\n"
            "= yes\n"
            "= 3\n"
            "=\n"
            "=\n"
            "trace: go tapped\n"
            "= 2\n"
            "= two words\n"
            "= E4\n"
            "= " +
                std::string(settings::kLinkRateApp) +
                "\n"
                "= btn_go:Button panel:TestPanel score_txt:TextField -:Clip\n"
                "trace: go tapped\n"
                "= 2\n"
                "= 3\n");
  EXPECT_EQ(session.status, 0) << "quit ends the run before the bad path";
}

TEST_F(ConsoleTest, BoundsAnswerHitAreasInStageCoordinates) {
  // The panel stands at 300 300 and places btn_inner at 10 10 within itself, so the area is
  // answered as 310 310. The panel has no hit area of its own and gives an empty answer, which
  // differs from the error for a path that reaches no object.
  const Session session = run(R"(bounds btn_go
start
bounds btn_go
bounds panel/btn_inner
bounds panel
bounds nothing
)");
  EXPECT_EQ(session.output,
            "! not started: use start before bounds\n"
            "trace: shell on frame 1\n"
            "= 100 100 50 50\n"
            "= 310 310 40 40\n"
            "=\n"
            "! no object at 'nothing'\n");
}

TEST_F(ConsoleTest, ReportsBadInputWithABangAndGoesOn) {
  // Before start, exists and sounds still answer, with no and an empty list, while frame is
  // refused. Setting fps to 30 and the seed to 12 or -4 succeeds and so leaves no line in the
  // expected text. The shell never leaves frame 1 here and score_txt exists on frame 2 alone, so
  // playing finds no object. The malformed path a//b is a plain no to exists but an error to tap.
  const Session session = run(R"(frame
exists
exists panel
sounds
fly away
set fps 0
set fps 30
set seed 12
set seed -4
set colour blue
set ads.fill maybe
random 0.5 1.5
start
start
set fps 30
frame missing
text panel
frame btn_go
playing score_txt
children btn_go
tap a//b
exists a//b
frame
)");
  EXPECT_EQ(session.output,
            "! not started: use start before frame\n"
            "= no\n"
            "= no\n"
            "=\n"
            "! unknown command 'fly'\n"
            "! fps takes a whole number from 1 to 240\n"
            "! seed takes a whole number\n"
            "! unknown setting 'colour'\n"
            "! bad setting: ads.fill maybe\n"
            "! random takes values u with 0 <= u < 1, not '1.5'\n"
            "trace: shell on frame 1\n"
            "! already started\n"
            "! set comes before start\n"
            "! no object at 'missing'\n"
            "! not a text field: panel is a TestPanel\n"
            "! not a clip: btn_go is a Button\n"
            "! no object at 'score_txt'\n"
            "! not a clip: btn_go is a Button\n"
            "! no object at 'a//b'\n"
            "= no\n"
            "= 1\n");
  // One error anywhere settles the status: the run goes on to the last frame command, which is
  // answered properly, and still ends with 1.
  EXPECT_EQ(session.status, 1);
}

TEST_F(ConsoleTest, SettingsGoWhereTheyBelong) {
  std::ostringstream out;
  Services services;
  // An empty function stands in the factory's place. The settings and random commands need no
  // root, and the start further down then has nothing to build.
  Console console(services, {}, out);
  // The result of execute says whether the console goes on, not whether the command worked: the
  // failed start below still returns true, while quit and the command after it return false.
  EXPECT_TRUE(console.execute("set fps 30"));
  EXPECT_TRUE(console.execute("set ads.latency 7"));
  EXPECT_TRUE(console.execute("set services resolvable"));
  EXPECT_TRUE(console.execute("set seed 99"));
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(console.framesPerSecond(), 30);
  EXPECT_EQ(ads::settings().latency, 7);
  EXPECT_EQ(ads::settings().services, ads::ServicesOutcome::Resolvable);

  // The same seed gives the same draws.
  const double first = random::uniform();
  // The console seeded with 99 just before the first draw, so seeding with 99 again must repeat
  // that value exactly. It also shows that the command and services.random act on the same
  // generator that random::uniform draws from.
  services.random.seed(99);
  EXPECT_EQ(random::uniform(), first);

  // The next draws hand out the given values in their order. Both 0.125 and 0.5 are exact in
  // binary, so they can be compared without a tolerance.
  EXPECT_TRUE(console.execute("random 0.125 0.5"));
  EXPECT_EQ(random::uniform(), 0.125);
  EXPECT_EQ(random::uniform(), 0.5);

  // Without a shell class to build, start fails and the tree stays empty.
  EXPECT_TRUE(console.execute("start"));
  EXPECT_FALSE(console.started());
  EXPECT_FALSE(console.execute("quit"));
  EXPECT_FALSE(console.execute("start")) << "nothing runs after quit";
  // One line for two starts: the one after quit is turned away without a word.
  EXPECT_EQ(out.str(), "! no ShellRoot: the shell's root class is not registered\n");
  EXPECT_EQ(console.exitStatus(), 1);
}

TEST_F(ConsoleTest, DrivesAStageWhoseAppIsAlreadyRunning) {
  // As in a web page, where the app runs before a console is opened on its stage.
  Services services;
  Stage& stage = services.stage;
  // The root goes on the stage before the console exists, so its frame 1 trace is written outside
  // the console's life and the expected text begins with the answer to frame.
  stage.setRoot(ClipRegistry::instance().create(testing::kTestShellClass));
  std::ostringstream out;
  Console console(services, {}, out);
  // No start command has run: a root already on the stage is enough for the console to count as
  // started. The empty factory does no harm, since start is refused as a repeat.
  EXPECT_TRUE(console.started());
  std::istringstream in("frame\ntap btn_go\nframe\nstart\n");
  EXPECT_EQ(console.run(in), 1);
  EXPECT_EQ(out.str(), "= 1\ntrace: go tapped\n= 2\n! already started\n");
}

TEST_F(ConsoleTest, TraceLinesAreShownOnlyWhileTheConsoleLives) {
  std::vector<std::string> outside;
  std::ostringstream out;
  Services services;
  // This sink is in place first and the console's own takes over while it lives. Destroying the
  // console has to put this one back, so that "inside" reaches out alone and "after" reaches
  // outside alone.
  services.trace.setSink([&outside](std::string_view l) { outside.emplace_back(l); });
  {
    Console console(services, {}, out);
    trace::write("inside");
  }
  trace::write("after");
  EXPECT_EQ(out.str(), "trace: inside\n");
  EXPECT_EQ(outside, std::vector<std::string>{"after"});
}

TEST_F(ConsoleTest, ScreenshotWritesAPng) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "console_test_shot.png";
  // A picture left by an earlier run would satisfy the exists check below even if nothing had been
  // painted.
  std::filesystem::remove(file);
  const Session session = run("start\nscreenshot " + file.string() + "\nscreenshot /no/such/dir/x.png\n");
  EXPECT_EQ(session.output,
            "trace: shell on frame 1\n"
            "! cannot write /no/such/dir/x.png\n");
  ASSERT_TRUE(std::filesystem::exists(file));
  // The signature and header chunk of a PNG take 33 bytes together, so a file cut off after them
  // would fail this.
  EXPECT_GT(std::filesystem::file_size(file), 1000u);
  std::filesystem::remove(file);
}

/// Width and height from a PNG's header.
std::pair<unsigned, unsigned> pngSize(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  // Eight bytes of signature, then four each for the header chunk's length and type, put the width
  // at byte 16 and the height at byte 20. The array starts as zeros, so a file that cannot be
  // opened reads as 0 by 0, which no test expects.
  unsigned char header[24] = {};
  in.read(reinterpret_cast<char*>(header), sizeof header);
  // Joins four bytes, highest first: a width of 1280 is stored as 0, 0, 5, 0, and 5 << 8 is 1280.
  // The bytes are made unsigned before shifting because a top byte of 128 or more would otherwise
  // reach the sign bit of an int.
  const auto word = [&](int at) {
    return (unsigned{header[at]} << 24) | (unsigned{header[at + 1]} << 16) | (unsigned{header[at + 2]} << 8) |
           header[at + 3];
  };
  return {word(16), word(20)};
}

TEST_F(ConsoleTest, ScreenshotPaintsAtTheScaleAsked) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "console_test_scaled.png";
  // Each size is the 1280 by 720 stage times the scale: 1.5 gives 1920 by 1080. The scale text
  // brings its own leading space, so the empty one leaves the argument out altogether and must
  // paint as 1 does.
  for (const auto& [scale, w, h] : {std::tuple{"", 1280u, 720u}, std::tuple{" 1.5", 1920u, 1080u},
                                    std::tuple{" 0.5", 640u, 360u}, std::tuple{" 1", 1280u, 720u}}) {
    SCOPED_TRACE(scale);
    // Removed in each round, so the size read below belongs to this round's picture and not the
    // one before.
    std::filesystem::remove(file);
    const Session session = run("start\nscreenshot " + file.string() + scale + "\n");
    EXPECT_EQ(session.output, "trace: shell on frame 1\n");
    EXPECT_EQ(pngSize(file), std::make_pair(w, h));
  }
  std::filesystem::remove(file);
  // Scales are numbers as every console number is: no hexadecimal, no plus, nothing after.
  std::string script = "start\n";
  std::string expected = "trace: shell on frame 1\n";
  // Each pair holds the scale as typed and as the error shows it. The entry with a NUL needs its
  // length of 3: built from the bare literal it would end at the NUL and become 2, a good scale.
  // The console shows that byte as \x00, followed by the 3. 0 and 9 are proper numbers outside the
  // range from 0.1 to 4.
  const std::pair<std::string, std::string> scales[] = {{"0", "0"},
                                                        {"big", "big"},
                                                        {"9", "9"},
                                                        {"0x2", "0x2"},
                                                        {"0x1p1", "0x1p1"},
                                                        {"+2", "+2"},
                                                        {std::string("2\0003", 3), "2\\x003"},
                                                        {"2x", "2x"},
                                                        {"inf", "inf"},
                                                        {"1e999", "1e999"}};
  for (const auto& [scale, shown] : scales) {
    script += "screenshot " + file.string() + " " + scale + "\n";
    expected += "! bad scale '" + shown + "': a number from 0.1 to 4\n";
  }
  const Session bad = run(script);
  EXPECT_EQ(bad.output, expected);
  // The file was removed before this script ran, so its absence shows that no refused scale
  // painted anything.
  EXPECT_FALSE(std::filesystem::exists(file));
}

// A viewport set before start lays the stage out for a page of that size: `scale` answers the
// CSS px per stage px, `bounds` stays in stage px, a screenshot is the page's device pixels. Set
// again once started, it is the page resized under the app: a stage of the new page's shape.
TEST_F(ConsoleTest, AViewportLaysTheStageOutForAPageOfThatSize) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "console_test_viewport.png";
  struct Case {
    std::string viewport;
    std::string scale;
    unsigned w, h;
  };
  // The picture's size is the page's size times the third number: 844 by 390 at 3 gives 2532 by
  // 1170. The last case leaves that number out and is painted at 1366 by 768. The same phone
  // upright and sideways gets the same scale.
  for (const Case& c : {Case{"844 390 3", "0.7214", 2532u, 1170u}, Case{"390 844 2", "0.7214", 780u, 1688u},
                        Case{"1366 768", "1.0667", 1366u, 768u}}) {
    SCOPED_TRACE(c.viewport);
    std::filesystem::remove(file);
    const Session session =
        run("scale\nset viewport " + c.viewport + "\nscale\nstart\nbounds btn_go\nscreenshot " +
            file.string() + "\nscreenshot " + file.string() + " 2\nset viewport 800 600\nscale\nstage\n");
    // The first answer, 1, is the scale before a viewport is set. After the resize the stage is
    // 1170 by 540, and the scale is the smaller of 800 / 1170 = 0.6838 and 600 / 540 = 1.11, so
    // that the whole stage fits the page.
    EXPECT_EQ(session.output,
              "= 1\n= " + c.scale +
                  "\ntrace: shell on frame 1\n= 100 100 50 50\n"
                  "! screenshot takes no SCALE once a viewport is set: it paints at W×H×DPR pixels\n"
                  "= 0.6838\n= 1170 540\n");
    // The second screenshot named the same file but was refused, so what is measured here is the
    // first picture, painted before the resize to 800 by 600.
    EXPECT_EQ(pngSize(file), std::make_pair(c.w, c.h));
  }
  std::filesystem::remove(file);
}

// What the page tests measure: the stage's size, every control a tap reaches and the
// smallest text, all in stage px; a phone held sideways gets a stage of its own shape only
// once every screen has a layout for it.
TEST_F(ConsoleTest, ControlsAndTheSmallestTextAreMeasuredOnTheStage) {
  // The unnamed clip has no instance name to give, so it is listed as @Clip, the class search that
  // paths accept. The panel is left out for want of an area, though its button is in. smallesttext
  // answers a size and then the text that has it, here btn_go's label.
  const Session session = run("controls\nstart\nstage\ncontrols\nsmallesttext\n");
  EXPECT_EQ(session.output,
            "! not started: use start before controls\ntrace: shell on frame 1\n= 1280 720\n"
            "= 100 100 50 50 btn_go; 310 310 40 40 panel/btn_inner; 600 0 20 20 @Clip\n= 24 go\n");
}

// A page drawn over the stage (an overlay, as "My progress" is) is reached by the path that
// `controls` gives its parts, from the overlay's own name, as a click on it would reach it.
TEST_F(ConsoleTest, PathsReachThePartsOfAnOverlayByItsName) {
  std::ostringstream out;
  Services services;
  Stage& stage = services.stage;
  const ClipPtr sheet = ClipRegistry::instance().create("TestPanel");
  sheet->setName("sheet");
  sheet->setPosition({500, 500});
  int taps = 0;
  sheet->child("btn_inner")->onTap({&taps, "count"}, [&taps] { ++taps; });
  // The overlay is on the stage before there is a root, and it does not count as one: the script's
  // start still creates the shell and runs its frame 1.
  stage.addOverlay(sheet);
  Console console(
      services, [] { return ClipRegistry::instance().create(testing::kTestShellClass); }, out);
  std::istringstream in(
      "start\ncontrols\nexists sheet\nexists sheet/btn_inner\ntap sheet/btn_inner\nbounds sheet/btn_inner\n"
      "frame sheet\nexists sheet/nothing\ntap nothing/btn_inner\n");
  // The status of 1 comes from the last tap alone. exists answers no for a missing part without an
  // error, but a tap on a path that reaches nothing is one.
  EXPECT_EQ(console.run(in), 1);
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(out.str(),
            "trace: shell on frame 1\n"
            "= 100 100 50 50 btn_go; 310 310 40 40 panel/btn_inner; 600 0 20 20 @Clip; 510 510 40 40 "
            "sheet/btn_inner\n"
            "= yes\n= yes\n= 510 510 40 40\n= 1\n= no\n! no object at 'nothing/btn_inner'\n");
}

TEST_F(ConsoleTest, KeysTheAppDoesNotKnowAreRefusedWithTheReason) {
  // The answers keep the reasons apart: C3 A9 is well-formed UTF-8 and is refused as an unknown
  // key, while FF and a lone C3 are refused as text. The name with a NUL is given its length of 4,
  // because the bare literal would end after "Ta" and test something else.
  const struct {
    std::string key;
    std::string answer;  ///< empty: taken
  } cases[] = {
      {"Tab", ""},
      {"Shift+Tab", ""},
      {"Keypad Enter", ""},
      {"A", ""},
      {"Shift++", ""},
      {"NoSuchKey",
       "! unknown key 'NoSuchKey': key takes an SDL key name such as Tab, Return, Space, Escape, Left, F11 "
       "or A"},
      {"Shift+NoSuchKey",
       "! unknown key 'NoSuchKey': key takes an SDL key name such as Tab, Return, Space, Escape, Left, F11 "
       "or A"},
      {"Shift+", "! no key after Shift+"},
      {"Ctrl+Shift+", "! no key after Ctrl+Shift+"},
      {"Alt+Tab", "! key takes an SDL key name, with Shift+ or Ctrl+ before it"},
      {std::string("Ta\0b", 4), "! key names hold no NUL or other control characters"},
      {"Tab\x7f", "! key names hold no NUL or other control characters"},
      {"\xff", "! key names are UTF-8 text, and this one is not"},
      {"\xc3", "! key names are UTF-8 text, and this one is not"},
      {"\xed\xa0\x80", "! key names are UTF-8 text, and this one is not"},  // a surrogate half
      {"\xc3\xa9",
       "! unknown key '\xc3\xa9': key takes an SDL key name such as Tab, Return, Space, Escape, Left, F11 or "
       "A"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    const Session session = run("start\nkey " + c.key + "\n");
    // A key that is taken adds no line, even one that nothing acts on, such as A, so an empty
    // answer leaves just the trace from start.
    EXPECT_EQ(session.output, "trace: shell on frame 1\n" + (c.answer.empty() ? "" : c.answer + "\n"));
    EXPECT_EQ(session.status, c.answer.empty() ? 0 : 1);
  }
}

}  // namespace
}  // namespace gn::console
