/*
 * Gives the console tests a tree whose answers are known beforehand. The two registrars at the
 * foot add the clip classes by name, and since the root's spec names TestPanel for its panel part,
 * creating the root from the registry builds the panel too. Frame actions do the rest: frame 1
 * stops the shell and hooks btn_go, whose tap traces, plays a note, opens a link and moves to
 * frame 2, where the text field is filled.
 */
#include "test_shell.h"

#include "browser/browser.h"
#include "build_settings.h"
#include "display/clip_registry.h"
#include "display/text_field.h"
#include "sound/sound.h"
#include "trace/trace.h"

namespace gn::testing {
namespace {

/// Four frames, plays on its own; holds one button.
class TestPanel : public Clip {
 public:
  static const ClipSpec& spec() {
    static const ClipSpec s{"TestPanel",
                            4,
                            {{.kind = PartKind::Button,
                              .name = "btn_inner",
                              .firstFrame = 1,
                              .lastFrame = 4,
                              .place = {10, 10, 40, 40}}},
                            {}};
    return s;
  }
  TestPanel() : Clip(spec()) {}
};

/// Stops on frame 1; its button moves it to frame 2, which shows a text field.
class TestShellRoot : public Clip {
 public:
  static const ClipSpec& spec() {
    static const ClipSpec s{
        kTestShellClass,
        3,
        {
            {.kind = PartKind::Button,
             .name = "btn_go",
             .firstFrame = 1,
             .lastFrame = 3,
             .place = {100, 100, 50, 50},
             .label = "go"},
            {.kind = PartKind::Clip,
             .name = "panel",
             .firstFrame = 1,
             .lastFrame = 3,
             .place = {300, 300, 0, 0},
             .className = "TestPanel"},
            {.kind = PartKind::TextField,
             .name = "score_txt",
             .firstFrame = 2,
             .lastFrame = 2,
             .place = {0, 0, 200, 40},
             .label = "0"},
            {.kind = PartKind::Clip, .name = "", .firstFrame = 1, .lastFrame = 3, .place = {600, 0, 20, 20}},
        },
        {}};
    return s;
  }
  TestShellRoot() : Clip(spec()) {
    setModuleRoot(true);
    frameAction(1, [this] {
      stop();
      trace::write("shell on frame 1");
      // The parts of frame 1 are already in place when its action runs, so btn_go can be looked up
      // here.
      child("btn_go")->onTap({this, "goHandler"}, [this] {
        trace::write("go tapped");
        sound::playNote(sound::Pitch{64}, "E4");
        browser::open(settings::kLinkRateApp, "_blank");
        gotoAndStop(2);
      });
    });
    // score_txt is on frame 2 alone, so it can be filled no earlier than on entering that frame.
    frameAction(2, [this] { childAs<TextField>("score_txt")->setText("two words"); });
  }
};

const ClipClass<TestPanel> panelClass("TestPanel");
const ClipClass<TestShellRoot> shellClass(kTestShellClass);

}  // namespace
}  // namespace gn::testing
