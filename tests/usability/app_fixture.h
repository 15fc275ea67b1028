#pragma once
// The main content on a stage of its own, driven as a user would: taps, keys, and a look at
// everything a user could tell apart afterwards.

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "../ads/ad_test_support.h"
#include "console/object_path.h"
#include "display/clip_registry.h"
#include "display/keyboard.h"
#include "display/text_field.h"
#include "sound/sound.h"

namespace gn::content {

inline constexpr std::string_view kSection = "section_menu/";

// Every section: the home screen's button and the picker's (the five languages on the
// staff, two of them with tablature too).
inline constexpr std::array<std::pair<const char*, const char*>, 7> kEverySection{
    {{"btn_zoom_esp", "btn_esp"},
     {"btn_zoom_esp", "btn_ing"},
     {"btn_zoom_esp", "btn_ital"},
     {"btn_zoom_esp", "btn_fran"},
     {"btn_zoom_esp", "btn_port"},
     {"btn_zoom_tab_esp", "btn_esp_bis"},
     {"btn_zoom_tab_esp", "btn_fran_bis"}}};

// The main content on its own stage, its banner answered.
struct App {
  testing::AdvertisingWorld world;
  ClipPtr root = ClipRegistry::instance().create("ContentRoot");

  App() {
    world.stage.setRoot(root);
    world.services.soundLog.take();
    world.step(4);
  }
  DisplayObject& at(std::string_view path) {
    DisplayObject* object = console::findByPath(*root, path);
    if (object == nullptr) throw std::runtime_error("no part at " + std::string(path));
    return *object;
  }
  void tap(std::string_view path) { world.stage.tap(at(path)); }
  void key(std::string_view name, KeyModifiers mods = {}) { pressKey(world.stage, name, mods); }
  std::string focused() {
    DisplayObject* f = world.stage.focus().current();
    return f != nullptr ? console::pathOf(*root, *f) : "-";
  }
  /// Focuses the control at `path` by Tab alone, as a keyboard user would.
  void tabTo(std::string_view path) {
    for (int i = 0; i < 200 && focused() != path; ++i) key("Tab");
    ASSERT_EQ(focused(), path);
  }
  /// Every control Tab visits, from the first until it comes round again.
  std::vector<std::string> tabRound() {
    world.stage.focus().clear();
    std::vector<std::string> seen;
    for (key("Tab"); seen.size() < 300; key("Tab")) {
      const std::string f = focused();
      if (!seen.empty() && f == seen.front()) break;
      seen.push_back(f);
    }
    return seen;
  }
  /// Everything a user could tell apart afterwards: every clip's frame and whether it plays,
  /// every text, the trace lines and the sounds since the last look.
  std::string snapshot() {
    std::string out;
    describe(*root, "", out);
    for (const std::string& line : world.takeLines()) out += "trace " + line + "\n";
    for (const std::string& note : world.services.soundLog.take()) out += "sound " + note + "\n";
    return out;
  }

 private:
  static void describe(DisplayObject& object, const std::string& path, std::string& out) {
    if (const auto* text = dynamic_cast<const TextField*>(&object)) out += path + " = " + text->text() + "\n";
    Clip* clip = object.asClip();
    if (clip == nullptr) return;
    out += path + " @" + std::to_string(clip->currentFrame()) + (clip->isPlaying() ? " playing\n" : "\n");
    for (const DisplayObjectPtr& child : clip->children()) describe(*child, path + "/" + child->name(), out);
  }
};

inline void openSpanishSection(App& app) {
  app.tap("btn_zoom_esp");
  app.tap("btn_esp");
  app.world.step(4);
}

}  // namespace gn::content
