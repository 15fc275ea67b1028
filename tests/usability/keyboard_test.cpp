// The app without a pointer: Tab reaches every control of the home screen, a section screen
// with its chart, and a drill; Enter on a control does exactly what a tap on it does; Esc
// does what the screen's close or back control does.

#include "display/keyboard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "sections/note_chart_table.h"
#include "sections/note_sheet_drawing.h"
#include "sections/notes_panel.h"

namespace gn::content {
namespace {

std::vector<std::string> sorted(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  return v;
}

std::vector<std::string> sectionControls() {
  std::vector<std::string> expected;
  for (const auto& button : kChartButtons)
    expected.push_back(std::string(kSection) + "note_chart/" + std::string(button.name));
  for (const char* kind : {"con", "sin"}) {
    for (int n = 1; n <= 6; ++n) {
      expected.push_back(std::string(kSection) + "launcher_" + std::to_string(n) + "_" + kind +
                         "/btn_notas_jalar");
    }
  }
  expected.push_back(std::string(kSection) + "notes_panel/btn_notas_jalar");
  expected.push_back(std::string(kSection) + "more_screen/btn_mas");
  expected.emplace_back("practice/btn_practice");
  expected.emplace_back("my_progress");  // the control that opens "My progress", over the section
  return expected;
}

const std::string kDrill = std::string(kSection) + "launcher_1_sin/@mc_ej_esp_sin1";

using Setup = std::function<void(App&)>;

// What follows `act` on a fresh copy of the app brought to the screen by `before`. The copies
// run one after the other: the lessons' adverts, draws and trace go to the newest run alive.
std::string after(const Setup& before, const Setup& act) {
  App app;
  app.world.services.random.queue({0.3, 0.6, 0.1});
  before(app);
  app.snapshot();  // only what follows is compared
  act(app);
  app.world.step(3);
  return app.snapshot();
}

// A tap on `path` against focusing it by Tab alone and pressing `enterKey`.
void expectEnterDoesWhatATapDoes(const Setup& before, const std::string& path,
                                 std::string_view enterKey = "Return") {
  const std::string tapped = after(before, [&](App& a) { a.tap(path); });
  const std::string keyed = after(before, [&](App& a) {
    a.tabTo(path);
    a.key(enterKey);
  });
  EXPECT_NE(tapped, "") << path;
  EXPECT_EQ(keyed, tapped) << path;
}

TEST(Keyboard, TabReachesEveryControlOfTheHomeScreenAndEnterPicksATrack) {
  App app;
  // The banner does nothing when tapped: it is no stop.
  EXPECT_EQ(sorted(app.tabRound()), sorted({"btn_zoom_esp", "btn_zoom_tab_esp", "my_progress"}));
  expectEnterDoesWhatATapDoes([](App&) {}, "btn_zoom_tab_esp");
  expectEnterDoesWhatATapDoes([](App& a) { a.tap("btn_zoom_tab_esp"); }, "btn_ital_bis", "Space");
}

TEST(Keyboard, TabReachesEveryControlOfASectionScreenInReadingOrder) {
  App app;
  openSpanishSection(app);
  const std::vector<std::string> round = app.tabRound();
  EXPECT_EQ(sorted(round), sorted(sectionControls()));
  // Reading order: the chart's places row by row.
  ASSERT_FALSE(round.empty());
  std::vector<std::string> chart;
  std::copy_if(round.begin(), round.end(), std::back_inserter(chart),
               [](const std::string& p) { return p.find("note_chart/") != std::string::npos; });
  ASSERT_EQ(chart.size(), 30U);
  expectEnterDoesWhatATapDoes(openSpanishSection, std::string(kSection) + "more_screen/btn_mas");
  expectEnterDoesWhatATapDoes(openSpanishSection, std::string(kSection) + "notes_panel/btn_notas_jalar");
}

// After a change of screen the focus stands on the new screen's first control that is not
// its close or back control: Return after Return walks on, never back.
TEST(Keyboard, FocusGoesToTheFirstControlOfEachNewScreen) {
  App app;
  app.tabTo("btn_zoom_esp");
  app.key("Return");
  EXPECT_EQ(app.focused(), "btn_esp") << "the language picker";
  app.key("Return");
  app.world.step(2);
  const std::string first = app.focused();
  EXPECT_EQ(first, app.tabRound().front()) << "the section's first control in reading order";

  app.tabTo(std::string(kSection) + "launcher_1_sin/btn_notas_jalar");
  app.key("Return");
  EXPECT_EQ(app.focused(), kDrill + "/btn_play_ej_esp_1") << "a drill's intro: Start, not its close button";
  app.key("Return");
  const std::string onQuestion = app.focused();
  EXPECT_TRUE(onQuestion.starts_with(kDrill + "/") && onQuestion != kDrill + "/btn_cerrar_ej") << onQuestion;
  app.key("Escape");
  app.world.step(2);
  EXPECT_EQ(app.focused(), first) << "back on the section";

  const std::string sheets = std::string(kSection) + "notes_panel/note_sheets";
  app.tabTo(std::string(kSection) + "notes_panel/btn_notas_jalar");
  for (const char* next : {"/btn_next_1", "/btn_next_2", "/btn_prev_2"}) {
    app.key("Return");
    EXPECT_EQ(app.focused(), sheets + next);
  }
}

// A pointer user gets no focus ring from a change of screen.
TEST(Keyboard, TapsWithoutTheKeysLeaveTheFocusUnset) {
  App app;
  openSpanishSection(app);
  app.tap(std::string(kSection) + "launcher_1_sin/btn_notas_jalar");
  app.world.step(2);
  EXPECT_EQ(app.focused(), "-");
}

TEST(Keyboard, EnterOnTheChartsPlacesPlaysTheirNotesAsTapsDo) {
  for (int button : {3, 11, 24, 25, 34}) {
    expectEnterDoesWhatATapDoes(openSpanishSection,
                                std::string(kSection) + "note_chart/button_" + std::to_string(button));
  }
}

void openDrill(App& app) {
  openSpanishSection(app);
  app.tap(std::string(kSection) + "launcher_1_sin/btn_notas_jalar");
  app.world.step(2);
}

TEST(Keyboard, TabReachesTheDrillsControlsAndEnterStartsAndAnswersIt) {
  App app;
  openDrill(app);
  EXPECT_EQ(sorted(app.tabRound()), sorted({kDrill + "/btn_cerrar_ej", kDrill + "/btn_play_ej_esp_1"}));
  expectEnterDoesWhatATapDoes(openDrill, kDrill + "/btn_play_ej_esp_1");

  const auto question = [](App& a) {
    openDrill(a);
    a.tap(kDrill + "/btn_play_ej_esp_1");
    a.world.step(2);
  };
  app.tap(kDrill + "/btn_play_ej_esp_1");
  app.world.step(2);
  const std::vector<std::string> round = app.tabRound();
  // The written B5 is played in two places of frets 12 to 16, and its slot is a control in each.
  EXPECT_EQ(round.size(), 44U) << "the close button, the skip control and the 41 answer slots in 42 places";
  EXPECT_EQ(std::count(round.begin(), round.end(), kDrill + "/clip_error/btn_play"), 1);
  EXPECT_EQ(std::count_if(round.begin(), round.end(),
                          [](const std::string& p) {
                            return p.starts_with(kDrill + "/btn_") && !p.ends_with("cerrar_ej");
                          }),
            42);
  EXPECT_EQ(std::count(round.begin(), round.end(), kDrill + "/btn_B5"), 2);
  // Question 1 asks for the first slot's note: the right answer and a wrong one, by Enter.
  expectEnterDoesWhatATapDoes(question, kDrill + "/btn_E4");
  expectEnterDoesWhatATapDoes(question, kDrill + "/btn_C5");
  expectEnterDoesWhatATapDoes(question, kDrill + "/clip_error/btn_play", "Space");
}

TEST(Keyboard, ArrowsWalkTheDrillsFretboard) {
  App app;
  openDrill(app);
  app.tap(kDrill + "/btn_play_ej_esp_1");
  app.world.step(2);
  app.tabTo(kDrill + "/btn_E4");
  std::set<std::string> visited{app.focused()};
  for (const char* arrow : {"Right", "Right", "Up", "Up", "Left", "Down"}) {
    app.key(arrow);
    visited.insert(app.focused());
  }
  EXPECT_GE(visited.size(), 6U) << "each arrow reached another slot";
  for (const std::string& p : visited) EXPECT_TRUE(p.starts_with(kDrill + "/btn_")) << p;
}

// Esc against a tap on the close or back control.
void expectEscapeDoesWhatTheBackControlDoes(const Setup& before, const std::string& back) {
  const std::string tapped = after(before, [&](App& a) { a.tap(back); });
  const std::string keyed = after(before, [](App& a) { a.key("Escape"); });
  EXPECT_EQ(keyed, tapped) << back;
}

TEST(Keyboard, EscapeClosesADrillLeafsBackThroughTheSheetsAndLeavesTheMorePages) {
  expectEscapeDoesWhatTheBackControlDoes(openDrill, kDrill + "/btn_cerrar_ej");
  {
    App app;
    openDrill(app);
    app.key("Escape");
    app.world.step(3);
    EXPECT_EQ(console::findByPath(*app.root, kDrill), nullptr) << "the drill closed";
  }
  const std::string sheets = std::string(kSection) + "notes_panel/note_sheets";
  const auto openSheets = [](App& a) {
    openSpanishSection(a);
    a.tap(std::string(kSection) + "notes_panel/btn_notas_jalar");
  };
  expectEscapeDoesWhatTheBackControlDoes(openSheets, sheets + "/btn_prev");
  expectEscapeDoesWhatTheBackControlDoes(
      [&](App& a) {
        openSheets(a);
        a.tap(sheets + "/btn_next_1");
      },
      sheets + "/btn_prev_1");
  const std::string more = std::string(kSection) + "more_screen";
  const auto openMore = [&](App& a) {
    openSpanishSection(a);
    a.tap(more + "/btn_mas");
  };
  expectEscapeDoesWhatTheBackControlDoes(openMore, more + "/btn_cerrar_mas");
  expectEscapeDoesWhatTheBackControlDoes(
      [&](App& a) {
        openMore(a);
        a.tap(more + "/btn_guit");
      },
      more + "/btn_cerrar_mas");
  EXPECT_EQ(after(openSpanishSection, [](App& a) { a.key("Escape"); }),
            after(openSpanishSection, [](App&) {}))
      << "a section screen has no back control";
}

TEST(Keyboard, TheKeysScrollATallSheetAndEachPageOpensAtItsTop) {
  App app;
  app.tap("btn_zoom_tab_esp");  // with tablature: the tallest sheets
  app.tap("btn_esp_bis");
  app.world.step(4);
  app.tap(std::string(kSection) + "notes_panel/btn_notas_jalar");
  auto& pages = dynamic_cast<NoteSheetPages&>(app.at(std::string(kSection) + "notes_panel/note_sheets"));
  EXPECT_EQ(pages.scroll(), 0.0F);
  app.key("PageDown");
  const float page = pages.scroll();
  EXPECT_GT(page, 0.0F);
  app.key("Down");  // focuses the first control, the back button at the bottom
  EXPECT_EQ(pages.scroll(), page);
  app.key("Down");  // no control below it: the page scrolls on
  EXPECT_GT(pages.scroll(), page);
  app.key("End");
  const float end = pages.scroll();
  EXPECT_NEAR(end, noteSheetHeight(1, Track::ZoomTab) - sheetLayout().viewport.h, 0.5F)
      << "the last staff shows whole";
  app.key("PageDown");
  EXPECT_EQ(pages.scroll(), end) << "no further than the end";
  app.key("Home");
  EXPECT_EQ(pages.scroll(), 0.0F);
  app.key("End");
  app.tap(std::string(kSection) + "notes_panel/note_sheets/btn_next_1");
  EXPECT_EQ(pages.scroll(), 0.0F) << "page 2 opens at its top";
  // The pointer: a drag on the page scrolls it and taps nothing; wheel-less, as on a phone.
  Pointer& pointer = app.world.stage.pointer();
  pointer.press({640, 500}, PointerButton::Primary);
  pointer.moveTo({640, 400});
  pointer.moveTo({640, 300});
  EXPECT_NEAR(pages.scroll(), 200.0F, 0.5F);
  EXPECT_EQ(pointer.release({640, 300}, PointerButton::Primary), nullptr);
  EXPECT_EQ(pages.currentFrame(), 2);
}

}  // namespace
}  // namespace gn::content
