// Loading and unloading the content module hundreds of times, with advert answers arriving
// between and after the unloads: nothing may call into the unloaded module, and nothing may
// be left behind (LeakSanitizer checks the heap at exit in the sanitizer build; the live
// clip count checks it in every build).

#include <gtest/gtest.h>

#include "ads/ad_settings.h"
#include "display/clip_registry.h"
#include "display/stage.h"
#include "services/services.h"
#include "trace/trace.h"

namespace gn {
namespace {

TEST(ModuleReload, ThreeHundredCyclesLeaveNothingBehind) {
  {
    Services services;
    services.trace.setSink([](std::string_view) {});
    Stage& stage = services.stage;
    ads::settings().latency = 3;
    ClipPtr shell = ClipRegistry::instance().create("ShellRoot");
    ASSERT_NE(shell, nullptr);
    stage.setRoot(shell);
    DisplayObject* button1 = shell->child("button_1");
    ASSERT_NE(button1, nullptr);

    long liveAfterFirstCycle = -1;
    for (int cycle = 0; cycle < 300; ++cycle) {
      stage.tap(*button1);  // load: ContentRoot sets up its banner and interstitial
      ASSERT_NE(shell->childAs<Clip>("contentLoader"), nullptr);
      auto* content = shell->childAs<Clip>("contentLoader")->childAs<Clip>("ContentRoot");
      ASSERT_NE(content, nullptr) << "cycle " << cycle;
      EXPECT_EQ(content->currentFrame(), 1);
      stage.tick();                              // some answers arrive while the module is loaded
      stage.tap(*button1);                       // unload, with answers still on their way
      for (int f = 0; f < 4; ++f) stage.tick();  // they arrive after the unload
      if (cycle == 0) liveAfterFirstCycle = Clip::liveCount();
    }
    EXPECT_EQ(Clip::liveCount(), liveAfterFirstCycle);
  }
}

}  // namespace
}  // namespace gn
