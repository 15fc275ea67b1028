// Renders the section screens to PNG files for a look by eye: a section screen in each
// language, note-sheet pages, the note chart after a tap and each More page.
// Usage: section_screenshots [OUTPUT_DIR] (default /tmp).

#include <iostream>
#include <optional>
#include <string>

#include "ads/ad_settings.h"
#include "ads/advertising.h"
#include "common/section_numbering.h"
#include "display/clip_registry.h"
#include "display/stage.h"
#include "render/headless_renderer.h"
#include "trace/trace.h"

namespace gn::content {
namespace {

// Drives the real content on one stage and writes what it shows to PNG files. The stage is
// declared before the advertising layer that is built on it, so the layer is destroyed first.
class Shots {
 public:
  explicit Shots(std::string dir) : dir_(std::move(dir)) {
    trace_.setSink([](std::string_view) {});
  }

  // Leaves the stage on the section for `language` and `track`, with a new content root. Clips
  // fetched with `lesson()` belong to the former root, so fetch them again after each call.
  void openSection(Language language, Track track) {
    // `emplace` destroys the previous layer before it builds the next, so two layers never share
    // the stage.
    advertising_.emplace(stage_);  // a fresh advertising layer for each section
    root_ = ClipRegistry::instance().create("ContentRoot");
    stage_.setRoot(root_);
    // The home button picks the track and brings up the language picker, so the second tap depends
    // on the first.
    stage_.tap(*root_->child(info(track).homeButton));
    stage_.tap(*root_->child(pickerButtonName(language, track)));
    for (int i = 0; i < 4; ++i) stage_.tick();  // let the banner answer
  }
  Clip& lesson(std::string_view name) { return *root_->childAs<Clip>("section_menu")->childAs<Clip>(name); }
  // A part that is absent is reported on stderr and the run goes on, so the next picture shows the
  // screen without that tap.
  void tap(Clip& owner, std::string_view part) {
    if (DisplayObject* target = owner.child(part)) {
      stage_.tap(*target);
    } else {
      std::cerr << "no part " << part << " on frame " << owner.currentFrame() << "\n";
    }
  }
  void tick() { stage_.tick(); }
  // Renders first, since `savePng` writes what the renderer last drew. A failed write is only
  // printed: the run continues and `main` still returns 0.
  void save(const std::string& name) {
    renderer_.render(stage_);
    const std::string path = dir_ + "/" + name + ".png";
    std::cout << (renderer_.savePng(path) ? "wrote " : "failed ") << path << "\n";
  }

 private:
  std::string dir_;
  trace::RunTrace trace_;
  Stage stage_;
  std::optional<ads::Advertising> advertising_;
  ClipPtr root_;
  render::HeadlessRenderer renderer_;
};

void run(const std::string& dir) {
  Shots shots(dir);
  for (const Language language : kLanguages) {
    const std::string code(info(language).linkageCode);
    shots.openSection(language, Track::Zoom);
    shots.save("section_" + code);
  }
  shots.openSection(Language::Spanish, Track::ZoomTab);
  shots.save("section_ESP_tab");

  for (const auto& [language, track, name] : {std::tuple{Language::Spanish, Track::Zoom, "sheets_ESP"},
                                              std::tuple{Language::English, Track::ZoomTab, "sheets_ING_tab"},
                                              std::tuple{Language::French, Track::Zoom, "sheets_FRAN"}}) {
    shots.openSection(language, track);
    // The sheets are looked up only after the tap that opens them. The same clip then serves all
    // three pages, giving for example sheets_ESP_1 to sheets_ESP_3.
    Clip& panel = shots.lesson("notes_panel");
    shots.tap(panel, "btn_notas_jalar");
    Clip& pages = *panel.childAs<Clip>("note_sheets");
    shots.save(std::string(name) + "_1");
    shots.tap(pages, "btn_next_1");
    shots.save(std::string(name) + "_2");
    shots.tap(pages, "btn_next_2");
    shots.save(std::string(name) + "_3");
  }

  shots.openSection(Language::Italian, Track::Zoom);
  Clip& chart = shots.lesson("note_chart");
  shots.tap(chart, "button_24");
  // One tick lets the chart move on from the tap before it is drawn.
  shots.tick();
  shots.save("chart_ITAL_B");
  shots.tap(chart, "button_11");
  shots.tick();
  shots.save("chart_ITAL_As");

  for (const Language language : {Language::Spanish, Language::French}) {
    const std::string code(info(language).linkageCode);
    shots.openSection(language, Track::Zoom);
    Clip& more = shots.lesson("more_screen");
    shots.tap(more, "btn_mas");
    shots.save("more_" + code + "_2");
    shots.tap(more, "btn_guit");
    shots.save("more_" + code + "_5");
    // The page opened by the first button is closed before the lesson button is tapped.
    shots.tap(more, "btn_cerrar_mas");
    shots.tap(more, "btn_lec");
    shots.save("more_" + code + "_10");
  }
}

}  // namespace
}  // namespace gn::content

int main(int argc, char** argv) {
  gn::content::run(argc > 1 ? argv[1] : "/tmp");
  return 0;
}
