#pragma once
// An exercise screen as a launcher holds it: a stand-in parent that records the frames the
// screen sends it to, on a stage that can be ticked.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "display/clip_registry.h"
#include "display/stage.h"
#include "display/text_field.h"
#include "exercises/exercise_screen.h"
#include "exercises/note_clip.h"
#include "services/services.h"
#include "sound/sound.h"

namespace gn::content::exercises::testing {

/// A ten-frame parent that stops wherever it is sent and logs each frame it enters.
class ParentStandIn : public Clip {
 public:
  ParentStandIn() : Clip(spec()) {
    for (int f = 1; f <= 10; ++f) {
      frameAction(f, [this, f] {
        stop();
        entered.push_back(f);
        childrenOnEntry.push_back(children().size());
      });
    }
  }
  static const ClipSpec& spec() {
    static const ClipSpec s{"ParentStandIn", 10, {}, {}};
    return s;
  }
  std::vector<int> entered;
  std::vector<std::size_t> childrenOnEntry;  ///< children held when each frame was entered
};

class ScreenTest : public ::testing::Test {
 protected:
  /// Creates the named screen under a fresh parent; it stands on its intro.
  ExerciseScreen& open(const std::string& className) {
    parent = Clip::create<ParentStandIn>();
    stage.setRoot(parent);
    ClipPtr clip = ClipRegistry::instance().create(className);
    screen = std::dynamic_pointer_cast<ExerciseScreen>(clip);
    EXPECT_NE(screen, nullptr) << className;
    parent->addChild(screen);
    services.soundLog.take();
    return *screen;
  }
  /// Opens the screen and taps its start control: question 1 is shown.
  ExerciseScreen& started(const std::string& className) {
    open(className);
    tap("btn_play_ej_esp_1");
    return *screen;
  }
  void tap(const std::string& partName) {
    DisplayObject* part = screen->child(partName);
    ASSERT_NE(part, nullptr) << partName << " on frame " << screen->currentFrame();
    stage.tap(*part);
  }
  void ticks(int n) {
    for (int i = 0; i < n; ++i) stage.tick();
  }
  NoteClip* noteClip(const std::string& note) { return screen->childAs<NoteClip>("clip_" + note); }
  std::string scoreShown() { return screen->childAs<TextField>("score_txt")->text(); }
  /// The next draws pick these question frames (u chosen in the middle of each frame's band).
  void queueDraws(const std::vector<int>& frames) {
    std::vector<double> u;
    for (const int f : frames) u.push_back(f == 2 ? 0.0 : (2.0 * f) / 84.0);
    services.random.queue(u);
  }

  Services services;  ///< a fresh run for each test
  Stage& stage = services.stage;
  std::shared_ptr<ParentStandIn> parent;
  std::shared_ptr<ExerciseScreen> screen;
};

}  // namespace gn::content::exercises::testing
