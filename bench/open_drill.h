#pragma once
// The app at its busiest, for the frame benchmarks: ContentRoot on the Spanish section, with
// the timed drill of exercise 2 open on a question whose note clip is counting down (a
// time-out draw every 36 frames moves the screen on).

#include <stdexcept>
#include <string>
#include <string_view>

#include "ads/ad_settings.h"
#include "common/section_numbering.h"
#include "display/clip_registry.h"
#include "display/stage.h"
#include "exercises/exercise_screen.h"
#include "services/services.h"
#include "trace/trace.h"

namespace {

using gn::content::Language;
using gn::content::Track;

class OpenDrill {
 public:
  OpenDrill() {
    services_.trace.setSink([](std::string_view) {});
    services_.random.seed(11);
    root_ = gn::ClipRegistry::instance().create("ContentRoot");
    if (!root_) throw std::runtime_error("ContentRoot is not registered");
    stage_.setRoot(root_);
    tap(*root_, gn::content::info(Track::Zoom).homeButton);
    tap(*root_, gn::content::pickerButtonName(Language::Spanish, Track::Zoom));
    for (int i = 0; i < 4; ++i) stage_.tick();  // the banner and interstitial answer
    auto* menu = root_->childAs<gn::Clip>("section_menu");
    if (menu == nullptr) throw std::runtime_error("the section has no menu");
    auto* launcher = menu->childAs<gn::Clip>("launcher_2_con");
    if (launcher == nullptr) throw std::runtime_error("the section has no launcher_2_con");
    tap(*launcher, "btn_notas_jalar");
    screen_ = launcher->children().empty()
                  ? nullptr
                  : dynamic_cast<gn::content::exercises::ExerciseScreen*>(launcher->children().back().get());
    if (screen_ == nullptr) throw std::runtime_error("the launcher opened no exercise screen");
    tap(*screen_, "btn_play_ej_esp_1");
  }

  gn::Stage& stage() { return stage_; }
  /// The question frame shown (2 to 42), so the optimiser keeps the ticks.
  [[nodiscard]] int questionFrame() const { return screen_->currentFrame(); }

 private:
  void tap(gn::Clip& owner, std::string_view part) {
    gn::DisplayObject* target = owner.child(part);
    if (target == nullptr) throw std::runtime_error("no part " + std::string(part));
    stage_.tap(*target);
  }

  gn::Services services_;  // a fresh run for each drill
  gn::Stage& stage_ = services_.stage;
  gn::ClipPtr root_;
  gn::content::exercises::ExerciseScreen* screen_ = nullptr;
};

}  // namespace
