// The web ships FreeSerif cut to the characters of web/font_ranges_serif.txt, and a character
// the cut lacks is drawn there from DejaVu Sans instead, while the desktop's whole font has
// it. Every screen of every section (each language, each track), "My progress" and the
// advertising pages, on each shape of stage, drawn onto a canvas that asks the real text
// painter which characters of each text the serif face draws (in a serif text, or borrowed
// by a sans one, as the G clef is): each one is kept by the list.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ads/ad_overlays.h"
#include "app_fixture.h"
#include "common/screen_layout.h"
#include "display/canvas.h"
#include "display/stage_shape.h"
#include "render/headless_renderer.h"

namespace gn::content {
namespace {

/// The code point ranges a --unicodes-file lists ("U+0030-0039  # comment").
std::vector<std::pair<char32_t, char32_t>> keptRanges(const std::string& path) {
  std::ifstream file(path);
  const std::regex line(R"(^U\+([0-9A-Fa-f]+)(?:-([0-9A-Fa-f]+))?)");
  std::vector<std::pair<char32_t, char32_t>> ranges;
  for (std::string text; std::getline(file, text);) {
    std::smatch m;
    if (!std::regex_search(text, m, line)) continue;
    const auto first = static_cast<char32_t>(std::stoul(m[1], nullptr, 16));
    ranges.emplace_back(first, m[2].matched ? static_cast<char32_t>(std::stoul(m[2], nullptr, 16)) : first);
  }
  return ranges;
}

std::string codeName(char32_t cp) {
  char name[16];
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(cp));
  return name;
}

/// Paints nothing: notes each character the serif face draws, and a text that asked for it.
class SerifCharacterCanvas : public Canvas {
 public:
  explicit SerifCharacterCanvas(render::SoftwareCanvas& fonts) : fonts_(fonts) {}
  Size measureText(std::string_view utf8, const TextStyle& style) override {
    return fonts_.measureText(utf8, style);
  }
  std::string screen;
  std::map<char32_t, std::string> seen;  ///< character → the first screen and text it is set in

 protected:
  void doFillRect(Rect, Color) override {}
  void doFillRoundedRect(Rect, float, Color) override {}
  void doLine(Point, Point, Color, float) override {}
  void doFillEllipse(Rect, Color) override {}
  void doStrokeEllipse(Rect, Color, float) override {}
  void doText(std::string_view utf8, Point, const TextStyle& style) override {
    for (const char32_t cp : fonts_.textPainter().charactersFrom(Font::Serif, utf8, style))
      seen.try_emplace(cp, screen + ": \"" + std::string(utf8) + "\"");
  }

 private:
  render::SoftwareCanvas& fonts_;
};

/// The drill a launcher opens: its child of a class "mc_ej_…", by the console's path.
std::string drillOf(App& app, const std::string& launcher) {
  for (const DisplayObjectPtr& child : app.at(launcher).asClip()->children()) {
    if (const Clip* clip = child->asClip(); clip != nullptr && clip->className().starts_with("mc_ej_"))
      return launcher + "/@" + clip->className();
  }
  ADD_FAILURE() << "no drill under " << launcher;
  return launcher;
}

class SerifWalk {
 public:
  SerifWalk() : canvas_(fonts_.canvas()) {}

  /// Draws the screen that `reach` leads to from a fresh start.
  template <typename Reach>
  void look(const std::string& name, Reach reach) {
    App app;
    reach(app);
    canvas_.screen = shape_ + ", " + name;
    app.world.stage.draw(canvas_);
    ++screens_;
  }
  /// Draws a page that stands on its own.
  void lookAtPage(const std::string& name, DisplayObject& page) {
    canvas_.screen = shape_ + ", " + name;
    page.draw(canvas_);
    ++screens_;
  }
  /// The stage's shape the next screens are drawn on.
  void setShape(StageShape shape, const char* name) {
    setStageShape(shape);
    shape_ = name;
  }
  [[nodiscard]] int screens() const { return screens_; }
  const std::map<char32_t, std::string>& seen() const { return canvas_.seen; }

 private:
  render::HeadlessRenderer fonts_;
  SerifCharacterCanvas canvas_;
  std::string shape_;
  int screens_ = 0;
};

void walkEveryScreen(SerifWalk& walk) {
  walk.look("home", [](App&) {});
  for (const char* home : {"btn_zoom_esp", "btn_zoom_tab_esp"})
    walk.look(std::string("picker ") + home, [home](App& a) { a.tap(home); });
  const std::string section(kSection);
  for (const auto& [homeButton, pickerButton] : kEverySection) {
    const std::string home = homeButton, picker = pickerButton;
    const auto open = [home, picker](App& a) {
      a.tap(home);
      a.tap(picker);
      a.world.step(4);
    };
    walk.look(picker + " section", open);
    walk.look(picker + " my progress", [&](App& a) {
      open(a);
      a.world.stage.tapAt(layout::section().progressControl.center());
      a.world.step(2);
    });
    for (int page = 1; page <= 3; ++page) {
      walk.look(picker + " note sheet " + std::to_string(page), [&](App& a) {
        open(a);
        a.tap(section + "notes_panel/btn_notas_jalar");
        for (int next = 1; next < page; ++next)
          a.tap(section + "notes_panel/note_sheets/btn_next_" + std::to_string(next));
        a.world.step(2);
      });
    }
    for (const char* place : {"button_3", "button_11", "button_24", "button_34"}) {
      walk.look(picker + " chart " + place, [&](App& a) {
        open(a);
        a.tap(section + "note_chart/" + place);
        a.world.step(2);
      });
    }
    for (int exercise = 1; exercise <= 6; ++exercise) {
      for (const char* timing : {"_con", "_sin"}) {
        const std::string launcher = section + "launcher_" + std::to_string(exercise) + timing;
        const auto openDrill = [&](App& a) {
          open(a);
          a.tap(launcher + "/btn_notas_jalar");
          a.world.step(2);
        };
        walk.look(picker + " " + launcher + " intro", openDrill);
        // Questions of every kind of note come up over the drills and their misses.
        for (int steps : {2, 200}) {
          walk.look(picker + " " + launcher + " after " + std::to_string(steps) + " steps", [&](App& a) {
            openDrill(a);
            a.tap(drillOf(a, launcher) + "/btn_play_ej_esp_1");
            a.world.step(steps);
          });
        }
      }
    }
    const std::string practice = "practice/screen/";
    for (const std::vector<const char*>& choices :
         std::vector<std::vector<const char*>>{{},
                                               {"btn_all_notes", "btn_start"},
                                               {"btn_one_string", "btn_all_notes", "btn_start"},
                                               {"btn_place_to_name", "btn_all_notes", "btn_start"},
                                               {"btn_start", "btn_skip"}}) {
      walk.look(picker + " practice", [&](App& a) {
        open(a);
        a.tap("practice/btn_practice");
        a.world.step(2);
        for (const char* choice : choices) a.tap(practice + choice);
        a.world.step(2);
      });
    }
    for (const char* page : {"", "btn_guit", "btn_lec"}) {
      walk.look(picker + " more " + page, [&](App& a) {
        open(a);
        a.tap(section + "more_screen/btn_mas");
        if (*page != '\0') a.tap(section + "more_screen/" + page);
        a.world.step(2);
      });
    }
  }
  walk.look("home, my progress", [](App& a) {
    a.world.stage.tapAt(layout::section().homeProgressControl.center());
    a.world.step(2);
  });
  using Kind = ads::ModalPage::Kind;
  for (const auto& [kind, name] :
       {std::pair{Kind::ConsentForm, "consent form"}, {Kind::ServicesDialog, "services dialog"}})
    walk.lookAtPage(name, *Clip::create<ads::ModalPage>(kind, [] {}));
  // The full-screen advert shown when a drill closes.
  walk.look("interstitial", [&](App& a) {
    a.tap("btn_zoom_esp");
    a.tap("btn_esp");
    a.world.step(4);
    a.tap(section + "launcher_2_sin/btn_notas_jalar");
    a.tap(drillOf(a, section + "launcher_2_sin") + "/btn_cerrar_ej");
    a.world.step(33);
  });
}

TEST(SerifFontCut, KeepsEveryCharacterTheAppSetsInFreeSerifOnEveryScreenInEveryLanguage) {
  const auto ranges = keptRanges(GN_SERIF_RANGES_FILE);
  ASSERT_FALSE(ranges.empty()) << GN_SERIF_RANGES_FILE << " lists no characters";
  const auto kept = [&ranges](char32_t cp) {
    return std::any_of(ranges.begin(), ranges.end(),
                       [cp](const auto& range) { return cp >= range.first && cp <= range.second; });
  };
  SerifWalk walk;
  for (const auto& [shape, name] :
       {std::pair{StageShape::Wide, "wide"}, std::pair{StageShape::Low, "phone sideways"},
        std::pair{StageShape::Tall, "phone upright"}}) {
    walk.setShape(shape, name);
    walkEveryScreen(walk);
  }
  setStageShape(StageShape::Wide);
  std::cout << walk.screens() << " screens drawn\n";
  for (const auto& [cp, where] : walk.seen())
    EXPECT_TRUE(kept(cp)) << codeName(cp) << " is drawn in FreeSerif (" << where
                          << ") but web/font_ranges_serif.txt does not keep it";

  // The walk reaches the staff's clef and its 8, the signs and the adverts' notes.
  std::string seen;
  for (const auto& [cp, where] : walk.seen()) {
    seen += codeName(cp) + " ";
    std::cout << codeName(cp) << " first in " << where << "\n";
  }
  for (const char32_t cp : {U'8', U'\u266A', U'\u266B', U'\u266D', U'\u266F', U'\U0001D11E'})
    EXPECT_TRUE(walk.seen().contains(cp)) << codeName(cp) << " was drawn on no screen; seen: " << seen;
}

}  // namespace
}  // namespace gn::content
