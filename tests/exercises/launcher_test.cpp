// The 120 launchers: their table against the naming scheme, and tap, start and close of
// every one of them under a stand-in ContentRoot.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <tuple>

#include "common/screen_layout.h"
#include "common/section_shown.h"
#include "display/clip_registry.h"
#include "display/stage.h"
#include "display/stage_shape.h"
#include "display/text_size_canvas.h"
#include "exercises/exercise_launcher.h"
#include "exercises/exercise_screen.h"
#include "exercises/range_label.h"
#include "music/note_labels.h"
#include "render/headless_renderer.h"

namespace gn::content::exercises {
namespace {

// What a launcher's class name says, read by the naming scheme alone.
struct ParsedName {
  int exercise = 0;
  Language language{};
  Track track{};
  Timing timing{};
  int number = 0;
};

// Eats the name from the left: prefix, one exercise digit, language code, marker, then the number
// after the underscore. CLIPNOTASEJER1ESPcopy2_93 gives exercise 1, Spanish, marker "copy2" and
// number 93. A name that breaks the scheme is reported with EXPECT, since ASSERT cannot be used in
// a function that returns a value, and parsing goes on.
ParsedName parse(std::string_view name) {
  ParsedName p;
  const std::string_view prefix = "CLIPNOTASEJER";
  EXPECT_TRUE(name.starts_with(prefix)) << name;
  name.remove_prefix(prefix.size());
  p.exercise = name[0] - '0';
  EXPECT_TRUE(p.exercise >= 1 && p.exercise <= 6) << name;
  name.remove_prefix(1);
  bool found = false;
  // The loop does not stop at a match but goes on with the shortened name, so it relies on no
  // later language code being the start of a marker.
  for (const LanguageInfo& l : kLanguageInfo) {
    if (name.starts_with(l.linkageCode)) {
      p.language = l.language;
      name.remove_prefix(l.linkageCode.size());
      found = true;
    }
  }
  EXPECT_TRUE(found) << name;
  const std::size_t underscore = name.find('_');
  const std::string_view marker = name.substr(0, underscore);
  p.number = std::stoi(std::string(name.substr(underscore + 1)));
  // A timed launcher with tablature has two spellings: "copy2" for exercises 1 to 3 outside
  // English, "CONcopy" for the others. Each branch below rejects the spelling where the other one
  // belongs.
  const bool firstThree = p.exercise <= 3;
  if (marker == "CON") {
    std::tie(p.track, p.timing) = std::pair{Track::Zoom, Timing::Timed};
  } else if (marker.empty()) {
    // No marker at all means the untimed launcher without tablature.
    std::tie(p.track, p.timing) = std::pair{Track::Zoom, Timing::Untimed};
  } else if (marker == "copy") {
    std::tie(p.track, p.timing) = std::pair{Track::ZoomTab, Timing::Untimed};
  } else if (marker == "copy2") {
    EXPECT_TRUE(firstThree && p.language != Language::English) << "copy2 on " << name;
    std::tie(p.track, p.timing) = std::pair{Track::ZoomTab, Timing::Timed};
  } else if (marker == "CONcopy") {
    EXPECT_TRUE(!firstThree || p.language == Language::English) << "CONcopy on " << name;
    std::tie(p.track, p.timing) = std::pair{Track::ZoomTab, Timing::Timed};
  } else {
    // Track and timing keep their default values here, so the row comparisons may fail as well.
    ADD_FAILURE() << "unknown marker " << marker;
  }
  return p;
}

// Rebuilds each row's fields from its name alone and compares them with the table. The sets then
// show that the rows are complete and distinct, which no check of a single row could.
TEST(LauncherTableTest, EveryRowFollowsTheNamingSchemeAndTheRules) {
  std::set<std::tuple<int, Language, Track, Timing>> combinations;
  std::set<int> numbers;
  std::set<std::string_view> opened;
  for (const LauncherRow& row : kLaunchers) {
    SCOPED_TRACE(std::string(row.className));
    const ParsedName p = parse(row.className);
    combinations.insert({p.exercise, p.language, p.track, p.timing});
    numbers.insert(p.number);
    opened.insert(row.exerciseClass);
    // Exercises 4 to 6 repeat ranges 1 to 3 on the bare neck: exercise 5 gives (5 - 1) % 3 + 1 =
    // 2.
    const int range = (p.exercise - 1) % 3 + 1;
    // From exercise 4 on the track has no say, so the launchers of both tracks open the same "bis"
    // screen.
    const std::string variant = p.exercise >= 4 ? "bis" : p.track == Track::ZoomTab ? "copy" : "";
    EXPECT_EQ(row.exerciseClass, "mc_ej_esp_" + std::string(p.timing == Timing::Timed ? "con" : "sin") +
                                     std::to_string(range) + variant);
    EXPECT_EQ(row.sectionBase, sectionBase(p.language, p.track));
    EXPECT_EQ(row.closeOffset, p.exercise == 1 || p.exercise == 4 ? 3 : 2);
    // The derived lookups agree with the name.
    EXPECT_EQ(launcherExercise(row), p.exercise);
    EXPECT_EQ(launcherTiming(row), p.timing);
    EXPECT_EQ(launcherSection(row), (Section{p.language, p.track}));
    // Compares addresses, so two rows with the same section, exercise and timing would fail here.
    EXPECT_EQ(findLauncher({p.language, p.track}, p.exercise, p.timing), &row);
  }
  // Six exercises, five languages, two tracks and two timings make 120, so every combination has
  // its launcher.
  EXPECT_EQ(combinations.size(), 120U);
  EXPECT_EQ(numbers.size(), 120U);
  // The 120 rows share 18 screens, since neither the language nor, on the bare neck, the track
  // selects a class.
  EXPECT_EQ(opened.size(), 18U);
  // Names the rest of the app relies on.
  EXPECT_EQ(findLauncher({Language::Spanish, Track::ZoomTab}, 1, Timing::Timed)->className,
            "CLIPNOTASEJER1ESPcopy2_93");
  EXPECT_EQ(findLauncher({Language::Spanish, Track::ZoomTab}, 1, Timing::Untimed)->className,
            "CLIPNOTASEJER1ESPcopy_90");
  EXPECT_EQ(findLauncher({Language::English, Track::ZoomTab}, 1, Timing::Timed)->className,
            "CLIPNOTASEJER1INGCONcopy_131");
  EXPECT_EQ(findLauncher({Language::French, Track::Zoom}, 2, Timing::Timed)->className,
            "CLIPNOTASEJER2FRANCON_191");
  EXPECT_EQ(findLauncher({Language::Spanish, Track::ZoomTab}, 4, Timing::Timed)->className,
            "CLIPNOTASEJER4ESPCONcopy_99");
}

/// ContentRoot as the launchers see it: it logs its frames, and its two return frames go
/// back to their section's first frame.
class ContentRootStandIn : public Clip {
 public:
  ContentRootStandIn() : Clip(spec()) {
    setModuleRoot(true);
    for (int f = 1; f <= 60; ++f) {
      frameAction(f, [this, f] {
        stop();
        // Logged before any jump, so a close leaves two entries: the return frame, then the
        // section's base.
        entered.push_back(f);
        const auto section = sectionOfFrame(f);
        // Frames outside any section give an empty optional, which must be tested before it is
        // read.
        if (section && (f == returnWithInterstitialFrame(section->language, section->track) ||
                        f == plainReturnFrame(section->language, section->track))) {
          gotoAndStop(sectionBase(section->language, section->track));
        }
      });
    }
  }
  static const ClipSpec& spec() {
    static const ClipSpec s{"ContentRoot", 60, {}, {}};
    return s;
  }
  std::vector<int> entered;
};

class LauncherTest : public ::testing::Test {
 protected:
  // Puts the root on the section's base frame before the launcher joins it, as each launcher
  // belongs to one section. The log is cleared last, so a test sees only the frames its own taps
  // cause. Each call replaces the root and launcher of the call before.
  ExerciseLauncher& place(const LauncherRow& row) {
    root = Clip::create<ContentRootStandIn>();
    stage.setRoot(root);
    root->gotoAndStop(row.sectionBase);
    launcher = std::dynamic_pointer_cast<ExerciseLauncher>(ClipRegistry::instance().create(row.className));
    EXPECT_NE(launcher, nullptr);
    root->addChild(launcher);
    root->entered.clear();
    return *launcher;
  }
  void tap(DisplayObject* object) {
    // Ends only this helper; the calling test runs on after the failure.
    ASSERT_NE(object, nullptr);
    stage.tap(*object);
  }
  // Looks only at the newest child and gives null if that is not an exercise screen. The pointer
  // does not own the screen, so do not use it after a close.
  ExerciseScreen* openScreen() {
    return launcher->children().empty() ? nullptr
                                        : dynamic_cast<ExerciseScreen*>(launcher->children().back().get());
  }
  // Counts among all children, so it also notices a screen left underneath that openScreen would
  // miss.
  int screensHeld() {
    int n = 0;
    for (const auto& child : launcher->children()) n += dynamic_cast<ExerciseScreen*>(child.get()) != nullptr;
    return n;
  }

  Stage stage;
  std::shared_ptr<ContentRootStandIn> root;
  std::shared_ptr<ExerciseLauncher> launcher;
};

/// Draws nothing: keeps every text drawn.
class TextsCanvas : public TextSizeCanvas {
 public:
  using TextSizeCanvas::TextSizeCanvas;
  std::string texts;

 protected:
  void doText(std::string_view utf8, Point, const TextStyle&) override {
    // Joins the pieces in drawing order with single spaces, so a label split over two lines reads
    // the same as one drawn whole.
    texts += (texts.empty() ? "" : " ") + std::string(utf8);
  }
};

// A tile of the marked neck says that its numbers are frets, in its section's language, on
// the wide stage and on a phone's (where the words take two lines).
TEST_F(LauncherTest, ATileOfTheMarkedNeckNamesItsFrets) {
  render::HeadlessRenderer fonts;
  for (const StageShape shape : {StageShape::Wide, StageShape::Low}) {
    setStageShape(shape);
    for (const LauncherRow& row : kLaunchers) {
      const int exercise = launcherExercise(row);
      // Only exercises 1 to 3 show the marked neck.
      if (exercise > 3) continue;  // the bare neck's tiles say so instead
      SCOPED_TRACE(std::string(row.className));
      place(row);
      TextsCanvas canvas(fonts.canvas());
      stage.draw(canvas);
      const std::string frets = std::string(music::uiWords(launcherSection(row).language).frets) + " " +
                                fretSpanLabel((exercise - 1) % 3 + 1);
      // Full equality also proves that nothing else on the stage draws text.
      EXPECT_EQ(canvas.texts, std::to_string(exercise) + " " + frets);
    }
  }
  // The stage shape is shared by the whole program; later tests count on the wide one.
  setStageShape(StageShape::Wide);
}

TEST_F(LauncherTest, EveryLauncherOpensItsScreenAndReturnsItsSection) {
  for (const LauncherRow& row : kLaunchers) {
    SCOPED_TRACE(std::string(row.className));
    place(row);
    EXPECT_EQ(launcher->currentFrame(), 1);
    DisplayObject* button = launcher->child("btn_notas_jalar");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->position(),
              (Point{layout::launcherButton(launcherExercise(row), launcherTiming(row)).x,
                     layout::launcherButton(launcherExercise(row), launcherTiming(row)).y}));
    tap(button);
    // Opening moves the root one frame past the section's base, and it stays there until the
    // close.
    EXPECT_TRUE(root->entered == std::vector<int>{row.sectionBase + 1});
    // The launcher rests on frame 5 while the screen shows its intro and moves to 6 when the start
    // control is tapped.
    EXPECT_EQ(launcher->currentFrame(), 5);
    ExerciseScreen* screen = openScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->className(), row.exerciseClass);
    EXPECT_EQ(screen->currentFrame(), 1);
    EXPECT_EQ(screen->position(), (Point{0, 0}));

    tap(screen->child("btn_play_ej_esp_1"));
    EXPECT_EQ(launcher->currentFrame(), 6);
    EXPECT_EQ(root->currentFrame(), row.sectionBase + 1);

    // Drops the opening frame, so that the log below holds the close alone.
    root->entered.clear();
    tap(screen->child("btn_cerrar_ej"));
    // An offset of 3, used by exercises 1 and 4, or 2 leads to a return frame, which sends the
    // root back to the base.
    EXPECT_TRUE((root->entered == std::vector<int>{row.sectionBase + row.closeOffset, row.sectionBase}));
    EXPECT_EQ(launcher->currentFrame(), 1);
    EXPECT_EQ(screensHeld(), 0);
  }
}

TEST_F(LauncherTest, CloseOnTheIntroReturnsLikeACloseAfterPlay) {
  const LauncherRow& row = *findLauncher({Language::Italian, Track::Zoom}, 3, Timing::Untimed);
  place(row);
  tap(launcher->child("btn_notas_jalar"));
  tap(openScreen()->child("btn_cerrar_ej"));
  // The log is not cleared after opening here: base 25 gives 26 on opening, 25 + 2 = 27 on
  // closing, then 25 again.
  EXPECT_TRUE((root->entered == std::vector<int>{26, 27, 25}));
  EXPECT_EQ(launcher->currentFrame(), 1);
}

TEST_F(LauncherTest, EachTapAfterACloseOpensOneFreshScreen) {
  const LauncherRow& row = *findLauncher({Language::Portuguese, Track::ZoomTab}, 5, Timing::Timed);
  place(row);
  // Weak, so that the test itself does not keep a closed screen alive; in the first run it is
  // empty and locks to null.
  std::weak_ptr<DisplayObject> previous;
  for (int run = 0; run < 3; ++run) {
    tap(launcher->child("btn_notas_jalar"));
    ASSERT_EQ(screensHeld(), 1);
    ExerciseScreen* screen = openScreen();
    EXPECT_EQ(screen->currentFrame(), 1);
    EXPECT_EQ(screen->score(), 0.0);
    EXPECT_NE(previous.lock().get(), screen);
    tap(screen->child("btn_play_ej_esp_1"));
    // Exercise 5 covers range 2, whose first note is A4, yet btn_E4 is right: slots keep the names
    // of range 1, and question 1 is bound to slot 1.
    tap(screen->child("btn_E4"));
    EXPECT_EQ(screen->score(), 1.0);
    previous = screen->weak_from_this();
    tap(screen->child("btn_cerrar_ej"));
    EXPECT_EQ(screensHeld(), 0);
  }
}

TEST_F(LauncherTest, OpenScreenCoversTheSectionAndSpeaksItsLanguage) {
  const LauncherRow& row = *findLauncher({Language::French, Track::Zoom}, 2, Timing::Timed);
  place(row);
  tap(launcher->child("btn_notas_jalar"));
  ExerciseScreen* screen = openScreen();
  EXPECT_EQ(artworkLanguage(*screen->child("btn_play_ej_esp_1")), Language::French);
  // A tap beside the screen's controls reaches no launcher button below it.
  const Rect under = layout::launcherButton(2, Timing::Timed);
  // Taps a point, not an object, so the stage decides what is hit. If the tap fell through to the
  // launcher's button, a second screen or another launcher frame would show it.
  stage.tapAt(under.center());
  EXPECT_EQ(screensHeld(), 1);
  EXPECT_EQ(launcher->currentFrame(), 5);
}

}  // namespace
}  // namespace gn::content::exercises
