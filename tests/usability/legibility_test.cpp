// Every kind of screen, looked at as on a phone, on the wide stage and on a phone's own: no
// text a learner reads under 20 px, no control to tap under 64 × 64 px (61 × 61 on a phone's
// stage, 44 CSS px there). The pictures are drawn onto a canvas that measures text
// as the real one does and notes the size of each text, then the reachable controls are
// measured where they take taps.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <iostream>
#include <limits>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "common/screen_layout.h"
#include "display/controls.h"
#include "display/stage_shape.h"
#include "display/text_size_canvas.h"
#include "exercises/exercise_screen.h"
#include "practice/practice_screen.h"
#include "render/headless_renderer.h"
#include "text_box_canvas.h"

// Fontconfig keeps its configuration for the life of the process.
// NOLINTNEXTLINE(bugprone-reserved-identifier): the name LeakSanitizer looks for
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace gn::content {
namespace {

// A recipe for one screen: reach takes a freshly built App there by taps and keys, and name tells
// the screens apart in failures and in the printout.
struct Screen {
  std::string name;
  std::function<void(App&)> reach;
};

// The home button comes first, then the picker button it leads to. App::at throws when a path
// finds no object, so a mistyped name ends the test instead of measuring some other screen.
void openSection(App& app, std::string_view homeButton, std::string_view picker) {
  app.tap(homeButton);
  app.tap(picker);
  app.world.step(4);
}

void openDrill(App& app) {
  openSpanishSection(app);
  app.tap(std::string(kSection) + "launcher_2_con/btn_notas_jalar");
  app.world.step(2);
}

// Finds an object only once openDrill has run on the same App.
std::string drill() { return std::string(kSection) + "launcher_2_con/@mc_ej_esp_con2"; }

// One section from each home button; the sheet pages of both are walked below.
constexpr std::array<std::pair<const char*, const char*>, 2> kSheetSections{
    {{"btn_zoom_esp", "btn_esp"}, {"btn_zoom_tab_esp", "btn_ing_bis"}}};

std::vector<Screen> everyKindOfScreen() {
  const std::string sheets = std::string(kSection) + "notes_panel/note_sheets";
  const std::string more = std::string(kSection) + "more_screen";
  std::vector<Screen> screens{
      {"home", [](App&) {}},
      {"picker zoom", [](App& a) { a.tap("btn_zoom_esp"); }},
      {"picker zoom_tab", [](App& a) { a.tap("btn_zoom_tab_esp"); }},
  };
  for (const auto& [home, picker] : kEverySection) {
    // The lambdas capture structured bindings by name (home = home): clang 14 captures them no other way.
    screens.push_back({std::string("section ") + picker,
                       [home = home, picker = picker](App& a) { openSection(a, home, picker); }});
  }
  for (const char* button : {"button_11", "button_24", "button_34"}) {
    screens.push_back({std::string("chart tab ") + button, [button](App& a) {
                         openSection(a, "btn_zoom_tab_esp", "btn_fran_bis");
                         a.tap(std::string(kSection) + "note_chart/" + button);
                         a.world.step(2);
                       }});
  }
  for (const auto& [home, picker] : kSheetSections) {
    for (int page = 1; page <= 3; ++page) {
      screens.push_back({std::string("sheet ") + picker + " " + std::to_string(page),
                         [=, home = home, picker = picker](App& a) {
                           openSection(a, home, picker);
                           a.tap(std::string(kSection) + "notes_panel/btn_notas_jalar");
                           if (page >= 2) a.tap(sheets + "/btn_next_1");
                           if (page >= 3) a.tap(sheets + "/btn_next_2");
                         }});
      screens.push_back({std::string("sheet ") + picker + " " + std::to_string(page) + " scrolled to its end",
                         [=, home = home, picker = picker](App& a) {
                           openSection(a, home, picker);
                           a.tap(std::string(kSection) + "notes_panel/btn_notas_jalar");
                           if (page >= 2) a.tap(sheets + "/btn_next_1");
                           if (page >= 3) a.tap(sheets + "/btn_next_2");
                           a.key("End");
                         }});
    }
  }
  for (const char* picker : {"btn_esp", "btn_fran"}) {
    screens.push_back({std::string("more ") + picker, [=](App& a) {
                         openSection(a, "btn_zoom_esp", picker);
                         a.tap(more + "/btn_mas");
                       }});
    screens.push_back({std::string("more guitar apps ") + picker, [=](App& a) {
                         openSection(a, "btn_zoom_esp", picker);
                         a.tap(more + "/btn_mas");
                         a.tap(more + "/btn_guit");
                       }});
    screens.push_back({std::string("more reading apps ") + picker, [=](App& a) {
                         openSection(a, "btn_zoom_esp", picker);
                         a.tap(more + "/btn_mas");
                         a.tap(more + "/btn_lec");
                       }});
  }
  screens.push_back({"drill intro", openDrill});
  screens.push_back({"drill question", [](App& a) {
                       openDrill(a);
                       a.tap(drill() + "/btn_play_ej_esp_1");
                       a.world.step(2);
                     }});
  screens.push_back({"drill miss", [](App& a) {
                       openDrill(a);
                       a.tap(drill() + "/btn_play_ej_esp_1");
                       a.world.step(200);  // the time runs out
                     }});
  screens.push_back({"drill end", [](App& a) {
                       openDrill(a);
                       a.at(drill()).asClip()->gotoAndStop(exercises::ExerciseScreen::kEndFrame);
                     }});
  // The practice drill: its choices, a question of each kind and board, a miss, the end.
  const std::string practice = "practice/screen";
  const auto openPractice = [practice](App& a, const std::vector<const char*>& choices) {
    openSpanishSection(a);
    a.tap("practice/btn_practice");
    a.world.step(2);
    for (const char* choice : choices) a.tap(practice + "/" + choice);
  };
  screens.push_back({"practice choices", [=](App& a) { openPractice(a, {}); }});
  screens.push_back({"practice choices one string", [=](App& a) { openPractice(a, {"btn_one_string"}); }});
  using Choices = std::vector<const char*>;
  for (const auto& [name, choices] :
       {std::pair<const char*, Choices>{"five frets, all notes", {"btn_all_notes", "btn_start"}},
        {"one string, all notes", {"btn_one_string", "btn_all_notes", "btn_start"}},
        {"place to name, all notes", {"btn_place_to_name", "btn_all_notes", "btn_start"}},
        {"place to name, one string", {"btn_place_to_name", "btn_one_string", "btn_all_notes", "btn_start"}},
        {"missed", {"btn_start", "btn_skip"}}}) {
    screens.push_back({std::string("practice question ") + name, [=, choices = choices](App& a) {
                         openPractice(a, choices);
                         a.world.step(2);
                       }});
  }
  screens.push_back({"practice end", [=](App& a) {
                       openPractice(a, {"btn_start"});
                       a.at(practice).asClip()->gotoAndStop(practice::PracticeScreen::kEndFrame);
                     }});
  return screens;
}

// On the wide stage controls are 64 px square; on a phone's, where a stage px is 0.72 CSS px,
// 61 px, which is 44 CSS px there. Texts are 20 px on both (14.4 CSS px on the phone).
struct ShapeRules {
  StageShape shape;
  float smallestControl;
  float smallestText;
  const char* name;
};
constexpr std::array<ShapeRules, 3> kShapeRules{{{StageShape::Wide, 64, 20, "wide"},
                                                 {StageShape::Low, 61, 20, "phone sideways"},
                                                 {StageShape::Tall, 61, 20, "phone upright"}}};

TEST(Legibility, EveryScreenKeepsTextsAtTwentyPixelsAndControlsBigEnoughOnEachShapeOfStage) {
  render::HeadlessRenderer fonts;
  for (const ShapeRules& rules : kShapeRules) {
    setStageShape(rules.shape);
    const std::string shape = rules.name;
    for (const Screen& screen : everyKindOfScreen()) {
      App app;
      screen.reach(app);
      const std::string name = shape + ", " + screen.name;
      TextSizeCanvas canvas(fonts.canvas());
      app.world.stage.draw(canvas);
      EXPECT_GE(canvas.smallest, rules.smallestText) << name << ": \"" << canvas.smallestText << "\"";

      float smallestSide = std::numeric_limits<float>::max();
      std::string smallestControl;
      const std::vector<Control> controls = reachableControls(app.world.stage);
      const Size stage = stageSize();
      for (const Control& c : controls) {
        const std::string path = console::pathOf(*app.root, *c.object);
        const float side = std::min(c.stageArea.w, c.stageArea.h);
        if (side < smallestSide) {
          smallestSide = side;
          smallestControl = path;
        }
        EXPECT_FALSE(c.stageArea.w >= stage.w && c.stageArea.h >= stage.h)
            << name << ": a full-screen ground is no control: " << path;
        EXPECT_GE(c.stageArea.w, rules.smallestControl) << name << ": " << path;
        EXPECT_GE(c.stageArea.h, rules.smallestControl) << name << ": " << path;
        // Every control stands on the stage, where it can be reached.
        EXPECT_TRUE(c.stageArea.x >= 0 && c.stageArea.y >= 0 && c.stageArea.x + c.stageArea.w <= stage.w &&
                    c.stageArea.y + c.stageArea.h <= stage.h)
            << name << ": off the stage: " << path;
      }
      EXPECT_FALSE(controls.empty()) << name;
      std::cout << name << ": smallest text " << canvas.smallest << " px (\"" << canvas.smallestText
                << "\"), smallest control side " << smallestSide << " px (" << smallestControl << ")\n";
    }
  }
  setStageShape(StageShape::Wide);
}

// The drill screens on a phone held upright (540 × 1170, 0.72 CSS px a stage px at 390 × 844):
// the twelve drills' intro, question, miss and end, with and without time, tablature and
// marks, and the practice drill's screens. Each control of the screen at least 61 × 61 px
// (each half of a black key's place too), 6 px from its neighbours but the places of one
// neck, which tile it edge to edge; no text under 20 px.
TEST(Legibility, TheDrillScreensOnAnUprightPhoneKeepTextsControlsAndGapsBigEnough) {
  render::HeadlessRenderer fonts;
  setStageShape(StageShape::Tall);
  std::vector<Screen> screens;
  for (Screen& screen : everyKindOfScreen()) {
    if (screen.name.starts_with("drill") || screen.name.starts_with("practice")) screens.push_back(screen);
  }
  const std::string tabDrill = std::string(kSection) + "launcher_6_sin/@mc_ej_esp_sin3bis";
  screens.push_back({"drill question, bare neck, tablature", [tabDrill](App& a) {
                       openSection(a, "btn_zoom_tab_esp", "btn_esp_bis");
                       a.tap(std::string(kSection) + "launcher_6_sin/btn_notas_jalar");
                       a.world.step(2);
                       a.tap(tabDrill + "/btn_play_ej_esp_1");
                       a.world.step(2);
                     }});
  const auto ownControl = [](const std::string& path) {
    return path.find("/@mc_ej_") != std::string::npos || path.find("practice/screen/") != std::string::npos;
  };
  const auto boardCell = [](const std::string& path) {
    const std::string last = path.substr(path.rfind('/') + 1);
    return path.find("/board/place_") != std::string::npos ||
           (path.find("/@mc_ej_") != std::string::npos && last.size() <= 7 && last.starts_with("btn_") &&
            last[4] >= 'A' && last[4] <= 'G');
  };
  for (const Screen& screen : screens) {
    App app;
    screen.reach(app);
    const std::string name = "phone upright, " + screen.name;
    TextSizeCanvas canvas(fonts.canvas());
    app.world.stage.draw(canvas);
    EXPECT_GE(canvas.smallest, 20) << name << ": \"" << canvas.smallestText << "\"";
    std::vector<std::pair<std::string, Rect>> controls;
    for (const Control& c : reachableControls(app.world.stage)) {
      const std::string path = console::pathOf(*app.root, *c.object);
      // The end is reached by a jump here, not by the drill's own way there that takes its
      // board away.
      if (screen.name == "practice end" && path.find("/board/") != std::string::npos) continue;
      if (ownControl(path)) controls.emplace_back(path, c.stageArea);
    }
    EXPECT_FALSE(controls.empty()) << name;
    float smallestSide = std::numeric_limits<float>::max();
    float smallestGap = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < controls.size(); ++i) {
      const auto& [path, r] = controls[i];
      smallestSide = std::min({smallestSide, r.w, r.h});
      EXPECT_GE(std::min(r.w, r.h), 61) << name << ": " << path;
      EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= 540 && r.y + r.h <= 1170)
          << name << ": off the stage: " << path;
      for (std::size_t j = 0; j < i; ++j) {
        const auto& [other, o] = controls[j];
        if (other == path || (boardCell(path) && boardCell(other))) continue;
        const float gap = std::max(std::max(r.x - (o.x + o.w), o.x - (r.x + r.w)),
                                   std::max(r.y - (o.y + o.h), o.y - (r.y + r.h)));
        smallestGap = std::min(smallestGap, gap);
        EXPECT_GE(gap, 5.8F) << name << ": " << path << " and " << other;
      }
    }
    std::cout << name << ": smallest text " << canvas.smallest << " px, control side " << smallestSide
              << " px, gap " << smallestGap << " px\n";
  }
  setStageShape(StageShape::Wide);
}

// A launcher's words stand inside its tile, clear of its 3 px edge by 3 px more, in every
// language and on each shape of stage.
TEST(Legibility, EveryLaunchersWordsStandInsideItsTile) {
  render::HeadlessRenderer fonts;
  constexpr float kInset = 6;
  for (const ShapeRules& rules : kShapeRules) {
    setStageShape(rules.shape);
    for (const auto& [home, picker] : kEverySection) {
      App app;
      openSection(app, home, picker);
      TextBoxCanvas canvas(fonts.canvas());
      app.world.stage.draw(canvas);
      int launchers = 0;
      for (const Control& c : reachableControls(app.world.stage)) {
        const std::string path = console::pathOf(*app.root, *c.object);
        if (path.find("/launcher_") == std::string::npos) continue;
        ++launchers;
        const Rect tile = c.stageArea;
        for (const TextBoxCanvas::Drawn& text : canvas.drawn) {
          const Point middle = text.box.center();
          if (middle.x < tile.x || middle.x > tile.x + tile.w || middle.y < tile.y ||
              middle.y > tile.y + tile.h)
            continue;
          EXPECT_TRUE(text.box.x >= tile.x + kInset && text.box.x + text.box.w <= tile.x + tile.w - kInset)
              << picker << ", " << path << ": \"" << text.text << "\" is " << text.box.w
              << " px wide in a tile of " << tile.w;
        }
      }
      EXPECT_EQ(launchers, 12) << picker;
    }
  }
  setStageShape(StageShape::Wide);
}

// The words of each row's label ("with time", "without time") stand inside the label's column,
// clear of the launchers beside it, in every language and on each shape of stage.
TEST(Legibility, EveryRowLabelStandsInsideItsColumn) {
  render::HeadlessRenderer fonts;
  for (const ShapeRules& rules : kShapeRules) {
    setStageShape(rules.shape);
    for (const auto& [home, picker] : kEverySection) {
      App app;
      openSection(app, home, picker);
      TextBoxCanvas canvas(fonts.canvas());
      app.world.stage.draw(canvas);
      for (int row = 0; row < layout::launcherRows(); ++row) {
        const Rect column = layout::rowLabel(row);
        int words = 0;
        for (const TextBoxCanvas::Drawn& text : canvas.drawn) {
          const Point middle = text.box.center();
          if (middle.x < column.x || middle.x > column.x + column.w || middle.y < column.y ||
              middle.y > column.y + column.h)
            continue;
          ++words;
          EXPECT_TRUE(text.box.x >= column.x && text.box.x + text.box.w <= column.x + column.w)
              << rules.name << ", " << picker << ", row " << row << ": \"" << text.text << "\" spans "
              << text.box.x << " to " << text.box.x + text.box.w << " in a column from " << column.x << " to "
              << column.x + column.w;
        }
        EXPECT_GT(words, 0) << rules.name << ", " << picker << ", row " << row << ": no label drawn";
      }
    }
  }
  setStageShape(StageShape::Wide);
}

}  // namespace
}  // namespace gn::content
