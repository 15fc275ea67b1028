// Pictures of the drill: an intro, a question with a sharp and one with a flat in each
// range, the right-answer feedback, a timed question and the end screen, drawn headless and
// written to $GN_SHOT_DIR (default /tmp/exercise_shots) for a look by eye. The checks read
// back pixels that a broken drawing would get wrong.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/screen_layout.h"
#include "display/clip_registry.h"
#include "display/stage.h"
#include "exercises/exercise_launcher.h"
#include "exercises/exercise_layout.h"
#include "exercises/exercise_screen.h"
#include "render/headless_renderer.h"
#include "services/services.h"
#include "settings/run_settings.h"
#include "sound/sound.h"

// Fontconfig keeps its configuration for the life of the process.
// NOLINTNEXTLINE(bugprone-reserved-identifier): the name LeakSanitizer looks for
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace gn::content::exercises {
namespace {

/// ContentRoot standing on one frame, so that the screen finds its section's language.
class RootOnFrame : public Clip {
 public:
  RootOnFrame() : Clip(spec()) {
    setModuleRoot(true);
    frameAction(1, [this] { stop(); });
  }
  static const ClipSpec& spec() {
    static const ClipSpec s{"ContentRoot", 60, {}, {}};
    return s;
  }
};

class ScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* dir = std::getenv("GN_SHOT_DIR");
    shots = dir != nullptr ? dir : "/tmp/exercise_shots";
    std::filesystem::create_directories(shots);
  }
  Clip& show(const std::string& className, int rootFrame = 15) {
    root = Clip::create<RootOnFrame>();
    root->gotoAndStop(rootFrame);
    stage.setRoot(root);
    // The screen's parent stands in for its launcher, which the screen moves.
    static const ClipSpec launcherSpec{"LauncherStandIn", 10, {}, {}};
    ClipPtr launcher = Clip::createPlain(launcherSpec);
    root->addChild(launcher);
    screen = ClipRegistry::instance().create(className);
    launcher->addChild(screen);
    return *screen;
  }
  void save(const std::string& name) {
    renderer.render(stage);
    EXPECT_TRUE(renderer.savePng(shots + "/" + name + ".png"));
  }
  /// The picture inside `area` as last rendered, every second pixel of every second row.
  std::vector<Color> pixelsIn(Rect area) {
    std::vector<Color> pixels;
    for (int y = static_cast<int>(area.y) + 2; y < static_cast<int>(area.y + area.h) - 2; y += 2) {
      for (int x = static_cast<int>(area.x) + 2; x < static_cast<int>(area.x + area.w) - 2; x += 2) {
        pixels.push_back(renderer.pixelAt(x, y));
      }
    }
    return pixels;
  }
  /// The share of `before`'s pixels that differ in `area` now.
  double changedShare(const std::vector<Color>& before, Rect area) {
    const std::vector<Color> after = pixelsIn(area);
    int changed = 0;
    for (std::size_t i = 0; i < after.size(); ++i) changed += after[i] == before[i] ? 0 : 1;
    return after.empty() ? 0 : static_cast<double>(changed) / static_cast<double>(after.size());
  }
  bool inked(Point p) {
    const Color c = renderer.pixelAt(static_cast<int>(p.x), static_cast<int>(p.y));
    return c.r < 90 && c.g < 90 && c.b < 90;
  }

  std::string shots;
  Services services;  ///< a fresh run for each test
  Stage& stage = services.stage;
  render::HeadlessRenderer renderer;
  ClipPtr root;
  ClipPtr screen;
};

TEST_F(ScreenshotTest, IntroQuestionsFeedbackAndEnd) {
  show("mc_ej_esp_con1");
  save("intro_con1_en");
  show("mc_ej_esp_sin2", 5);
  save("intro_sin2_es");

  struct Question {
    const char* className;
    int question;
    int rootFrame;
  };
  // Range 1: Fs4 (question 3) and Bb4 (question 10); range 2: Cs5 (6) and Eb6 (27);
  // range 3: Ds7 (39) and Ab5 (13), the last with six ledger lines' worth of height above.
  for (const Question& q : {Question{"mc_ej_esp_sin1", 3, 15}, Question{"mc_ej_esp_sin1", 10, 35},
                            Question{"mc_ej_esp_sin2", 6, 15}, Question{"mc_ej_esp_sin2", 27, 25},
                            Question{"mc_ej_esp_sin3", 39, 15}, Question{"mc_ej_esp_sin3bis", 13, 45}}) {
    Clip& s = show(q.className, q.rootFrame);
    stage.tap(*s.child("btn_play_ej_esp_1"));
    s.gotoAndStop(questionFrame(q.question));
    const ExerciseClass& settings = *findExerciseClass(q.className);
    const music::NoteName note = questionNote(settings.range, q.question);
    save(std::string(q.className) + "_q" + std::to_string(q.question) + "_" + music::toString(note));
    // The note head's rim stands on the staff where the note is written.
    const float y = layout::drill().staff.yOf(note);
    const float x = layout::drill().staff.noteX() - layout::drill().staff.spacing * 0.6F;
    EXPECT_TRUE(inked({x, y})) << music::toString(note);
  }

  // A right answer lights the place where the note is played.
  Clip& s = show("mc_ej_esp_sin1");
  stage.tap(*s.child("btn_play_ej_esp_1"));
  s.gotoAndStop(questionFrame(3));  // Fs4
  stage.tap(*s.child("btn_Fs4"));
  stage.tick();
  save("sin1_feedback_Fs4");
  const Point lit = layout::answerAreas(music::noteName("Fs4"), 1).front().center();
  const Color c = renderer.pixelAt(static_cast<int>(lit.x), static_cast<int>(lit.y) - 20);
  EXPECT_GT(c.r, 200);
  EXPECT_GT(c.g, 150);

  // A timed question with its countdown part-way down.
  Clip& timed = show("mc_ej_esp_con3", 35);
  stage.tap(*timed.child("btn_play_ej_esp_1"));
  for (int i = 0; i < 12; ++i) stage.tick();
  save("con3_countdown_fr");

  Clip& end = show("mc_ej_esp_con2", 45);
  stage.tap(*end.child("btn_play_ej_esp_1"));
  // A hundred right answers, each on a question of its own (every draw lands on question 1).
  for (int i = 0; i < 100; ++i) {
    stage.tap(*end.child(slotName(slotForQuestion(1, 0))));
    if (end.currentFrame() == ExerciseScreen::kEndFrame) break;
    services.random.queue({0.0});
    for (int f = 0; f < 8; ++f) stage.tick();
  }
  ASSERT_EQ(end.currentFrame(), ExerciseScreen::kEndFrame);
  save("end_con2_pt");
}

// Every note of every range, on the staff alone and over the tablature, with its ledger
// lines and its sign, stands inside the staff card: the band above the card stays bare.
TEST_F(ScreenshotTest, EveryNoteAndItsSignStayInsideTheStaffCard) {
  const Rect card = layout::drill().staffCard;
  for (const char* className : {"mc_ej_esp_sin1", "mc_ej_esp_sin1copy", "mc_ej_esp_sin2",
                                "mc_ej_esp_sin2copy", "mc_ej_esp_sin3", "mc_ej_esp_sin3copy"}) {
    Clip& s = show(className, 15);
    stage.tap(*s.child("btn_play_ej_esp_1"));
    for (int question = 1; question <= kQuestionCount; ++question) {
      s.gotoAndStop(questionFrame(question));
      renderer.render(stage);
      int inkAbove = 0;
      for (int y = static_cast<int>(card.y) - 18; y < static_cast<int>(card.y) - 2; ++y) {
        for (int x = static_cast<int>(card.x); x < static_cast<int>(card.x + card.w); ++x)
          inkAbove += renderer.pixelAt(x, y) == renderer.pixelAt(2, y) ? 0 : 1;  // the page's colour
      }
      EXPECT_EQ(inkAbove, 0) << className << " question " << question << " "
                             << music::toString(questionNote(findExerciseClass(className)->range, question));
    }
  }
}

// Track zoom_tab confirms a right answer in tablature under the staff: its own classes
// always, the shared bis classes when opened in one of its sections. Before the answer the
// tablature is empty, so it never gives the answer away.
TEST_F(ScreenshotTest, ZoomTabScreensConfirmTheAnswerInTablature) {
  struct Case {
    const char* className;
    int rootFrame;
    bool tab;
  };
  const auto numberInked = [this] {
    const float lineY = layout::drill().tab.lineY(6);
    const float x = layout::drill().staffOverTab.noteX();
    bool inkedNear = false;
    for (int dx = -10; dx <= 10; ++dx) {
      for (int dy = -6; dy <= 6; ++dy)
        inkedNear = inkedNear || inked({x + static_cast<float>(dx), lineY + static_cast<float>(dy)});
    }
    return inkedNear;
  };
  for (const Case& c : {Case{"mc_ej_esp_con1copy", 10, true}, Case{"mc_ej_esp_con1bis", 20, true},
                        Case{"mc_ej_esp_con1bis", 15, false}, Case{"mc_ej_esp_con1", 5, false}}) {
    Clip& s = show(c.className, c.rootFrame);
    stage.tap(*s.child("btn_play_ej_esp_1"));
    s.gotoAndStop(questionFrame(6));  // Gs4: low E string, fret 16
    EXPECT_EQ(static_cast<ExerciseScreen&>(s).showsTablature(), c.tab) << c.className;
    save(std::string(c.className) + "_root" + std::to_string(c.rootFrame) + "_Gs4");
    EXPECT_FALSE(numberInked()) << c.className << " before the answer";
    stage.tap(*s.child("btn_Gs4"));
    stage.tick();
    save(std::string(c.className) + "_root" + std::to_string(c.rootFrame) + "_Gs4_answered");
    EXPECT_EQ(numberInked(), c.tab) << c.className << " at root frame " << c.rootFrame;
  }
}

// A miss shows where the missed note is played and sounds it, over the next question: a
// timed question that runs out, and a skip on an untimed one, in each range. The screen is
// drawn right after; the note's places change, a place of another note does not.
TEST_F(ScreenshotTest, MissesShowAndSoundWhereTheNoteWasPlayed) {
  struct Miss {
    const char* className;
    int rootFrame;
    int question;
    const char* note;
    const char* otherNote;  ///< a note of the range whose place must stay as it was
  };
  for (const Miss& m :
       {Miss{"mc_ej_esp_con1", 15, 1, "E4", "Ab6"}, Miss{"mc_ej_esp_sin2", 25, 28, "E6", "A4"},
        Miss{"mc_ej_esp_con3copy", 40, 13, "Ab5", "E7"}, Miss{"mc_ej_esp_sin3bis", 5, 26, "Fs6", "C5"}}) {
    SCOPED_TRACE(m.className);
    Clip& s = show(m.className, m.rootFrame);
    stage.tap(*s.child("btn_play_ej_esp_1"));
    s.gotoAndStop(questionFrame(m.question));
    const ExerciseClass& settings = *findExerciseClass(m.className);
    const music::NoteName note = *music::parseNoteName(m.note);
    ASSERT_EQ(questionNote(settings.range, m.question), note);
    const std::vector<Rect> places = layout::answerAreas(note, settings.range);
    const Rect other = layout::answerAreas(*music::parseNoteName(m.otherNote), settings.range).front();
    renderer.render(stage);
    std::vector<std::vector<Color>> before;
    for (const Rect& place : places) before.push_back(pixelsIn(place));
    const std::vector<Color> otherBefore = pixelsIn(other);
    const std::size_t partsBefore = s.children().size();
    services.soundLog.take();

    ASSERT_NE(m.question, 20) << "the draw must move on to another question";
    services.random.queue({0.5});  // the draw moves on to question 20 (frame 21)
    if (settings.timing == Timing::Timed) {
      stage.tick();  // the question's first frame, then 35 more to its time-out
      for (int i = 0; i < 35; ++i) stage.tick();
    } else {
      stage.tap(*s.child("clip_error")->asClip()->child("btn_play"));
      for (int i = 0; i < 5; ++i) stage.tick();
    }
    EXPECT_EQ(s.currentFrame(), 21);
    EXPECT_EQ(services.soundLog.take(), std::vector<std::string>{m.note});
    EXPECT_EQ(static_cast<ExerciseScreen&>(s).score(), 0);
    EXPECT_EQ(s.children().size(), partsBefore) << "the reveal is drawn, not added as a part";
    renderer.render(stage);
    save(std::string("reveal_") + m.className + "_" + m.note);
    for (std::size_t i = 0; i < places.size(); ++i) EXPECT_GT(changedShare(before[i], places[i]), 0.2) << i;
    EXPECT_EQ(changedShare(otherBefore, other), 0);
    // Beside the rings, the missed note on a small staff of its own (the next question's note
    // stands on the big one): the rim of its head is inked where the note is written.
    const auto& drill = static_cast<ExerciseScreen&>(s);
    const std::optional<Rect> card = drill.marks().missedCard(stage.frameCount());
    ASSERT_TRUE(card.has_value());
    const auto overlaps = [](Rect a, Rect b) {
      return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    };
    for (const Rect& place : places) EXPECT_FALSE(overlaps(*card, place));
    EXPECT_FALSE(overlaps(*card, other));
    const music::StaffGeometry small = missedCardStaff(*card, note);
    EXPECT_TRUE(inked({small.noteX() - small.spacing * 0.5F, small.yOf(note) - small.spacing * 0.3F}));

    // The reveal stands a second and a half (in a timed screen the next question runs out
    // then, and shows its own miss), fades, and leaves the fretboard as it was.
    for (int i = 0; i < PlaceMarks::kMissedHoldFrames - 1; ++i) stage.tick();
    renderer.render(stage);
    for (std::size_t i = 0; i < places.size(); ++i) EXPECT_GT(changedShare(before[i], places[i]), 0.2) << i;
    if (settings.timing == Timing::Timed) continue;
    for (int i = 0; i <= PlaceMarks::kRevealFadeFrames; ++i) stage.tick();
    renderer.render(stage);
    for (std::size_t i = 0; i < places.size(); ++i) EXPECT_EQ(changedShare(before[i], places[i]), 0) << i;
  }
  EXPECT_EQ(layout::answerAreas(music::noteName("E6"), 2).size(), 2U);
}

// A tap on a place that does not answer leaves a brief mark there and nothing else; a right
// answer lights the very place tapped, here the second place of the written B5.
TEST_F(ScreenshotTest, WrongPlaceIsMarkedBrieflyAndTheTappedPlaceIsLit) {
  Clip& s = show("mc_ej_esp_sin1", 35);
  auto& drill = static_cast<ExerciseScreen&>(s);
  stage.tap(*s.child("btn_play_ej_esp_1"));
  s.gotoAndStop(questionFrame(28));  // B5: B string fret 12, G string fret 16
  const music::FretboardGeometry board = layout::fretboardOf(1);
  const Rect wrong = board.placeRect({6, 13});  // F4
  renderer.render(stage);
  const std::vector<Color> before = pixelsIn(wrong);
  services.soundLog.take();
  stage.tapAt(wrong.center());
  renderer.render(stage);
  save("no_match_sin1_F4_for_B5");
  EXPECT_GT(changedShare(before, wrong), 0.2);
  EXPECT_EQ(drill.score(), 0);
  EXPECT_EQ(s.currentFrame(), questionFrame(28));
  EXPECT_TRUE(services.soundLog.take().empty());
  for (int i = 0; i < 12; ++i) stage.tick();
  renderer.render(stage);
  EXPECT_EQ(changedShare(before, wrong), 0) << "the mark is brief";

  const Rect second = board.placeRect({3, 16});
  stage.tapAt(second.center());
  stage.tick();
  save("answer_sin1_B5_on_G_string");
  EXPECT_EQ(drill.score(), 1);
  const Color lit =
      renderer.pixelAt(static_cast<int>(second.x) + 12, static_cast<int>(second.center().y) - 20);
  EXPECT_GT(lit.r, 200);
  EXPECT_GT(lit.g, 150);
  const Rect first = board.placeRect({2, 12});
  const Color unlit =
      renderer.pixelAt(static_cast<int>(first.x) + 12, static_cast<int>(first.center().y) - 20);
  EXPECT_LT(unlit.r, 150);
}

// The right place tapped on the half of its other name (G♭4 for the question F♯4) is marked
// apart from a wrong place, in amber with that name and "Right place, other name", and
// scores nothing.
TEST_F(ScreenshotTest, RightPlaceUnderTheOtherNameIsMarkedApart) {
  Clip& s = show("mc_ej_esp_sin1", 15);
  auto& drill = static_cast<ExerciseScreen&>(s);
  stage.tap(*s.child("btn_play_ej_esp_1"));
  s.gotoAndStop(questionFrame(3));  // Fs4: low E string, fret 14
  const Rect flatHalf = layout::answerAreas(music::noteName("Gb4"), 1).front();
  const Rect wrong = layout::answerAreas(music::noteName("Ab4"), 1).front();
  const auto amber = [this](Rect half) {
    const Color c = renderer.pixelAt(static_cast<int>(half.x) + 4, static_cast<int>(half.center().y));
    return c.r > 200 && c.g > 140 && c.b < 120;
  };
  const Rect caption = layout::drill().otherNameCaption;
  renderer.render(stage);
  const std::vector<Color> captionBefore = pixelsIn(caption);
  stage.tapAt(wrong.center());
  renderer.render(stage);
  EXPECT_FALSE(amber(wrong));
  EXPECT_EQ(changedShare(captionBefore, caption), 0);
  stage.tapAt(flatHalf.center());
  renderer.render(stage);
  save("other_name_sin1_Gb4_for_Fs4");
  EXPECT_TRUE(amber(flatHalf));
  EXPECT_GT(changedShare(captionBefore, caption), 0.02);
  EXPECT_EQ(drill.score(), 0);
  EXPECT_EQ(s.currentFrame(), questionFrame(3));
}

// The start control's tap shows question 1 and passes on to the screen like every tap; it
// is no answer, so it marks no place, even where the control stands over one (on either neck).
TEST_F(ScreenshotTest, StartingTheDrillMarksNoPlace) {
  for (const bool left : {false, true}) {
    run_settings::setLeftHanded(left);
    Clip& s = show("mc_ej_esp_sin1", 35);
    DisplayObject& start = *s.child("btn_play_ej_esp_1");
    const Point at = start.stagePosition() + start.hitArea().center();
    stage.tapAt(at);
    ASSERT_EQ(s.currentFrame(), questionFrame(1)) << "left-handed " << left;
    renderer.render(stage);
    const Rect around{at.x - 60, at.y - 40, 120, 80};
    const std::vector<Color> justStarted = pixelsIn(around);
    for (int i = 0; i < 12; ++i) stage.tick();  // any mark would have faded by now
    renderer.render(stage);
    EXPECT_EQ(changedShare(justStarted, around), 0) << "left-handed " << left;
  }
}

// Exercises 4 to 6 drill the bare neck: the same question shows no rings or half signs on
// the places, where exercise 1 shows them.
TEST_F(ScreenshotTest, BareNeckOfExerciseFourBesideExerciseOne) {
  const Rect e4 = layout::answerAreas(music::noteName("E4"), 1).front();
  const float ringTop = e4.center().y - e4.h * 0.28F;
  for (const char* className : {"mc_ej_esp_sin1", "mc_ej_esp_sin1bis"}) {
    Clip& s = show(className, 15);
    save(std::string("intro_") + className + "_en");
    stage.tap(*s.child("btn_play_ej_esp_1"));
    s.gotoAndStop(questionFrame(11));  // B4
    save(std::string("bare_neck_") + className + "_q11");
    const Color ring = renderer.pixelAt(static_cast<int>(e4.center().x), static_cast<int>(ringTop));
    EXPECT_EQ(ring.r > 150, std::string(className) == "mc_ej_esp_sin1") << className;
  }
}

// The twelve launcher buttons of a section, where the section screen places them.
TEST_F(ScreenshotTest, LauncherButtonsOfASection) {
  for (const Section section :
       {Section{Language::Italian, Track::Zoom}, Section{Language::English, Track::ZoomTab}}) {
    root = Clip::create<RootOnFrame>();
    root->gotoAndStop(sectionBase(section.language, section.track));
    stage.setRoot(root);
    for (int exercise = 1; exercise <= 6; ++exercise) {
      for (const Timing kind : {Timing::Timed, Timing::Untimed}) {
        root->addChild(ClipRegistry::instance().create(findLauncher(section, exercise, kind)->className));
      }
    }
    save("launchers_" + std::string(info(section.language).linkageCode) + "_" +
         std::to_string(trackIndex(section.track)));
    // Timed buttons are warm, untimed ones cool, so the two rows read apart at a glance.
    for (const Timing timing : {Timing::Timed, Timing::Untimed}) {
      const Rect button = content::layout::launcherButton(6, timing);
      const Color c =
          renderer.pixelAt(static_cast<int>(button.x) + 8, static_cast<int>(button.y + button.h / 2));
      EXPECT_EQ(c.r > c.b, timing == Timing::Timed);
    }
  }
}

}  // namespace
}  // namespace gn::content::exercises
