// Pictures of the drill: an intro, a question with a sharp and one with a flat in each
// range, the right-answer feedback, a timed question and the end screen, drawn headless and
// written to $GN_SHOT_DIR (default /tmp/exercise_shots) for a look by eye. The checks read
// back pixels that a broken drawing would get wrong.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/screen_layout.h"
#include "display/clip_registry.h"
#include "display/stage.h"
#include "exercises/exercise_launcher.h"
#include "exercises/exercise_layout.h"
#include "exercises/exercise_screen.h"
#include "render/headless_renderer.h"

// Fontconfig keeps its configuration for the life of the process.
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
  bool inked(Point p) {
    const Color c = renderer.pixelAt(static_cast<int>(p.x), static_cast<int>(p.y));
    return c.r < 90 && c.g < 90 && c.b < 90;
  }

  std::string shots;
  Stage stage;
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
    const float y = layout::kStaff.yOf(note);
    const float x = layout::kStaff.noteX() - layout::kStaff.spacing * 0.6F;
    EXPECT_TRUE(inked({x, y})) << music::toString(note);
  }

  // A right answer lights the place where the note is played.
  Clip& s = show("mc_ej_esp_sin1");
  stage.tap(*s.child("btn_play_ej_esp_1"));
  s.gotoAndStop(questionFrame(3));  // Fs4
  stage.tap(*s.child("btn_Fs4"));
  stage.tick();
  save("sin1_feedback_Fs4");
  const Point lit = layout::answerArea(music::noteName("Fs4"), 1).center();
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
  for (int i = 0; i < 100; ++i) stage.tap(*end.child(slotName(slotForQuestion(1, 0))));
  ASSERT_EQ(end.currentFrame(), ExerciseScreen::kEndFrame);
  save("end_con2_pt");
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
    const float lineY = layout::kTab.lineY(6);
    const float x = layout::kStaffOverTab.noteX();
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

// The twelve launcher buttons of a section, where the section screen places them.
TEST_F(ScreenshotTest, LauncherButtonsOfASection) {
  for (const Section section :
       {Section{Language::ITAL, Track::Zoom}, Section{Language::ING, Track::ZoomTab}}) {
    root = Clip::create<RootOnFrame>();
    root->gotoAndStop(sectionBase(section.language, section.track));
    stage.setRoot(root);
    for (int exercise = 1; exercise <= 6; ++exercise) {
      for (const Kind kind : {Kind::Con, Kind::Sin}) {
        root->addChild(ClipRegistry::instance().create(findLauncher(section, exercise, kind)->className));
      }
    }
    save("launchers_" + std::string(info(section.language).code) + "_" +
         std::to_string(trackIndex(section.track)));
    // Timed buttons are warm, untimed ones cool, so the two rows read apart at a glance.
    for (const bool timed : {true, false}) {
      const Rect button = content::layout::launcherButton(6, timed);
      const Color c =
          renderer.pixelAt(static_cast<int>(button.x) + 8, static_cast<int>(button.y + button.h / 2));
      EXPECT_EQ(c.r > c.b, timed);
    }
  }
}

}  // namespace
}  // namespace gn::content::exercises
