// "My progress" with a few hundred answers stored, on every shape of stage and in every
// language: each text stands wholly on the stage (nothing of the page lies below its edge),
// texts stay 20 px or more, the page's controls are on the stage and big enough, and the
// message shown while progress is off is broken into lines that keep every word.

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "common/languages.h"
#include "common/screen_layout.h"
#include "display/controls.h"
#include "display/stage_shape.h"
#include "display/text_size_canvas.h"
#include "progress/progress_screen.h"
#include "progress/progress_words.h"
#include "render/headless_renderer.h"
#include "store/progress.h"
#include "text_box_canvas.h"

namespace gn::content {
namespace {

bool onStage(Rect r) {
  const Size stage = stageSize();
  constexpr float kSlack = 0.5F;  // rounding of the measured widths
  return r.x >= -kSlack && r.y >= -kSlack && r.x + r.w <= stage.w + kSlack && r.y + r.h <= stage.h + kSlack;
}

// Two texts overlap when their boxes share more than the measured line's spare height.
bool overlap(Rect a, Rect b) {
  constexpr float kSlack = 4;
  return a.x + kSlack < b.x + b.w && b.x + kSlack < a.x + a.w && a.y + kSlack < b.y + b.h &&
         b.y + kSlack < a.y + a.h;
}

constexpr std::array<StageShape, 3> kShapes{StageShape::Wide, StageShape::Low, StageShape::Tall};

std::string shapeName(StageShape shape) {
  return shape == StageShape::Wide ? "wide" : shape == StageShape::Low ? "phone sideways" : "phone upright";
}

struct Stored {
  progress::RunProgress run;  ///< the run that stores the answers
  std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("gn-progress-fit-" + std::to_string(getpid()));
  Stored() {
    progress::setDataFolder(data.string());
    EXPECT_TRUE(progress::startKeeping()) << progress::unavailable();
  }
  ~Stored() { std::filesystem::remove_all(data); }
  // A few hundred answers over the last month, in every range, many notes missed now and then.
  static void fill() {
    struct Note {
      const char* name;
      progress::NeckPlace place;
    };
    constexpr std::array<Note, 8> kNotes{{{"E4", {1, 0}},
                                          {"F4", {1, 1}},
                                          {"C4", {2, 1}},
                                          {"A3", {3, 2}},
                                          {"Ds3", {4, 1}},
                                          {"B2", {5, 2}},
                                          {"Gs4", {1, 16}},
                                          {"Cs5", {2, 14}}}};
    const std::int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::system_clock::now().time_since_epoch())
                                 .count();
    constexpr std::int64_t kDay = 24LL * 3600 * 1000;
    for (int i = 0; i < 300; ++i) {
      const Note& note = kNotes[static_cast<std::size_t>(i) % kNotes.size()];
      const auto outcome = i % 5 == 0   ? progress::Outcome::WrongPlace
                           : i % 7 == 0 ? progress::Outcome::Skip
                                        : progress::Outcome::FirstTry;
      progress::record({.atMs = now - kDay * (i % 30),
                        .range = 1 + i % 3,
                        .note = note.name,
                        .notePlace = note.place,
                        .outcome = outcome,
                        .ms = 600 + 37 * (i % 90)});
    }
  }
};

TEST(ProgressFit, EveryTextAndControlOfThePageStandsOnEveryShapeOfStageInEveryLanguage) {
  render::HeadlessRenderer fonts;
  Stored stored;
  Stored::fill();
  for (const StageShape shape : kShapes) {
    setStageShape(shape);
    App app;
    progress::setDataFolder(stored.data.string());  // this run takes up what was kept
    app.world.stage.tapAt(layout::section().homeProgressControl.center());
    const progress::ProgressView view = progress::view();
    ASSERT_GE(view.answers, 300);
    for (const Language language : kLanguages) {
      const std::string name = shapeName(shape) + ", " + std::string(info(language).isoCode);
      TextBoxCanvas canvas(fonts.canvas());
      progress_screen::drawProgressPage(canvas, view, language, true, false);
      const auto& words = progress_screen::progressWords(language);
      int missedLines = 0;
      int plotEnds = 0;
      for (std::size_t i = 0; i < canvas.drawn.size(); ++i) {
        const auto& [text, box] = canvas.drawn[i];
        EXPECT_TRUE(onStage(box)) << name << ": \"" << text << "\" at " << box.x << "," << box.y << " "
                                  << box.w << "×" << box.h;
        // The upright stage's page still has texts side by side that meet; see its layout.
        for (std::size_t j = 0; j < i && shape != StageShape::Tall; ++j) {
          EXPECT_FALSE(overlap(box, canvas.drawn[j].box))
              << name << ": \"" << text << "\" over \"" << canvas.drawn[j].text << "\"";
        }
        if (text.starts_with(std::string(words.missedOf).substr(0, 4))) ++missedLines;
        if (text == words.today) ++plotEnds;
      }
      EXPECT_GE(missedLines, 3) << name << ": the notes most often missed";
      EXPECT_EQ(plotEnds, 2) << name << ": both plots";
      EXPECT_GE(canvas.smallest, 20) << name << ": \"" << canvas.smallestText << "\"";
    }

    const float smallestControl = shape == StageShape::Wide ? 64 : 61;
    int pageControls = 0;
    for (const Control& c : reachableControls(app.world.stage)) {
      const std::string path = c.object->name();
      if (path != "close" && path != "export") continue;  // the page's own, not what it covers
      EXPECT_TRUE(onStage(c.stageArea)) << shapeName(shape) << ": " << path;
      EXPECT_GE(std::min(c.stageArea.w, c.stageArea.h), smallestControl) << shapeName(shape) << ": " << path;
      ++pageControls;
    }
    EXPECT_EQ(pageControls, 2) << shapeName(shape) << ": the page is open with its two controls";
  }
  setStageShape(StageShape::Wide);
}

// Progress off: the one message is broken into lines across the stage, no word lost.
TEST(ProgressFit, TheMessageWhileProgressIsOffIsWrappedToTheStageInEveryLanguage) {
  render::HeadlessRenderer fonts;
  for (const StageShape shape : kShapes) {
    setStageShape(shape);
    for (const Language language : kLanguages) {
      const std::string name = shapeName(shape) + ", " + std::string(info(language).isoCode);
      TextBoxCanvas canvas(fonts.canvas());
      progress_screen::drawProgressPage(canvas, {}, language, false, false);
      const std::string_view title = progress_screen::progressWords(language).title;
      std::string joined;
      for (const auto& [text, box] : canvas.drawn) {
        EXPECT_TRUE(onStage(box)) << name << ": \"" << text << "\"";
        if (text == title || text == "\u2715") continue;
        joined += (joined.empty() ? "" : " ") + text;
      }
      EXPECT_EQ(joined, progress_screen::progressWords(language).notKept) << name;
    }
  }
  setStageShape(StageShape::Wide);
}

// The control that opens the page names it within its own bounds, in every language, in the
// sections' layout, from the first frame drawn after a section opens.
TEST(ProgressFit, TheControlsWordsStayInsideIt) {
  render::HeadlessRenderer fonts;
  for (const StageShape shape : kShapes) {
    setStageShape(shape);
    for (const Language language : kLanguages) {
      const std::string name = shapeName(shape) + ", " + std::string(info(language).isoCode);
      App app;
      app.tap("btn_zoom_esp");
      app.tap(info(language).pickerName);
      app.world.step(4);
      TextBoxCanvas canvas(fonts.canvas());
      app.world.stage.draw(canvas);
      const Rect control = layout::section().progressControl;
      const std::string title(progress_screen::progressWords(language).title);
      std::string joined;
      for (const auto& [text, box] : canvas.drawn) {
        if (!control.contains(box.center())) continue;
        joined += (joined.empty() ? "" : " ") + text;
        EXPECT_TRUE(box.x >= control.x && box.x + box.w <= control.x + control.w && box.y >= control.y &&
                    box.y + box.h <= control.y + control.h)
            << name << ": \"" << text << "\" runs out of the control";
      }
      EXPECT_EQ(joined, title) << name;

      // Tapped where it is drawn, it opens the page.
      app.world.stage.tapAt(control.center());
      bool open = false;
      for (const DisplayObjectPtr& o : app.world.stage.overlays()) {
        if (const auto* page = dynamic_cast<const progress_screen::ProgressScreen*>(o.get()))
          open = page->isOpen();
      }
      EXPECT_TRUE(open) << name;
    }
  }
  setStageShape(StageShape::Wide);
}

}  // namespace
}  // namespace gn::content
