// A monkey soak of the whole app: thousands of taps on whatever is hit, at random points and
// on the controls that stand on the screen, with display frames between them, across loads
// and unloads of the content module, every section and the consent and advert dialogs. After
// every action the app's invariants must hold. The run is fixed by its seed (printed on a
// failure; GN_SOAK_SEED chooses another) and bounded by its action count (GN_SOAK_ACTIONS).

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "ads/ad_inspect.h"
#include "ads/ad_settings.h"
#include "display/clip_registry.h"
#include "display/keyboard.h"
#include "display/stage.h"
#include "display/text_field.h"
#include "render/headless_renderer.h"
#include "services/services.h"
#include "sound/sound.h"
#include "store/progress.h"
#include "trace/trace.h"

namespace gn {
namespace {

std::uint64_t envNumber(const char* name, std::uint64_t fallback) {
  const char* text = std::getenv(name);
  return text != nullptr ? std::strtoull(text, nullptr, 10) : fallback;
}

bool startsWith(const std::string& s, std::string_view prefix) { return s.rfind(prefix, 0) == 0; }

bool isRestingFrame(int frame) {
  if (frame >= 1 && frame <= 3) return true;
  for (int base = 5; base <= 50; base += 5) {
    if (frame == base || frame == base + 1) return true;
  }
  return false;
}

/// Checks the invariants over the whole tree; returns the first broken one, or "".
std::string brokenInvariant(Clip& clip) {
  if (clip.className() == "ContentRoot") {
    if (!isRestingFrame(clip.currentFrame())) {
      return "ContentRoot rests on frame " + std::to_string(clip.currentFrame());
    }
    if (clip.isPlaying()) return "ContentRoot plays";
  }
  int screens = 0;
  for (const DisplayObjectPtr& child : clip.children()) {
    if (child->removed())
      return "removed part '" + child->name() + "' still stands in '" + clip.className() + "'";
    if (child->parent() != &clip) return "part '" + child->name() + "' has another parent";
    if (auto* text = dynamic_cast<TextField*>(child.get()); text != nullptr && child->name() == "score_txt") {
      if (!text->text().empty() && std::stoi(text->text()) > 100) return "score " + text->text();
    }
    if (Clip* c = child->asClip()) {
      if (startsWith(c->className(), "mc_ej_esp_")) ++screens;
      std::string broken = brokenInvariant(*c);
      if (!broken.empty()) return broken;
    }
  }
  if (startsWith(clip.className(), "CLIPNOTASEJER") && screens > 1) {
    return clip.className() + " holds " + std::to_string(screens) + " exercise screens";
  }
  return "";
}

/// What the monkey reached, so a soak that never leaves the home screen cannot pass.
struct Reach {
  std::set<int> contentFrames;
  bool sawExercise = false;
  bool sawQuestion = false;
  bool sawEnd = false;  ///< a drill run up to its end at 100 points (frame 50)

  void look(Clip& clip) {
    if (clip.className() == "ContentRoot") contentFrames.insert(clip.currentFrame());
    if (startsWith(clip.className(), "mc_ej_esp_")) {
      sawExercise = true;
      if (clip.currentFrame() >= 2 && clip.currentFrame() <= 42) sawQuestion = true;
      if (clip.currentFrame() == 50) sawEnd = true;
    }
    for (const DisplayObjectPtr& child : clip.children()) {
      if (Clip* c = child->asClip()) look(*c);
    }
  }
};

/// Stage-coordinate centres of the visible objects that take taps.
void collectTargets(DisplayObject& object, std::vector<Point>& out) {
  if (!object.visible() || object.removed()) return;
  if (!object.hitArea().empty() && object.tapHandlerCount() > 0) {
    out.push_back(object.stagePosition() + object.hitArea().center());
  }
  if (Clip* clip = object.asClip()) {
    for (const DisplayObjectPtr& child : clip->children()) collectTargets(*child, out);
  }
}

/// Where a learner who knows the answer would tap: the answer slot bound to the question an
/// open exercise shows (the slot that has a handler), so that drills run up to their end.
std::optional<Point> boundSlot(Clip& clip) {
  if (startsWith(clip.className(), "mc_ej_esp_")) {
    for (const DisplayObjectPtr& child : clip.children()) {
      const std::string& name = child->name();
      const bool slot = name.size() >= 6 && startsWith(name, "btn_") && name[4] >= 'A' && name[4] <= 'G';
      if (slot && child->tapHandlerCount() > 0) return child->stagePosition() + child->hitArea().center();
    }
  }
  for (const DisplayObjectPtr& child : clip.children()) {
    if (Clip* c = child->asClip()) {
      if (auto found = boundSlot(*c)) return found;
    }
  }
  return std::nullopt;
}

struct Session {
  const char* name;
  void (*configure)(ads::Settings&);
};

const Session kSessions[] = {
    {"defaults", [](ads::Settings&) {}},
    {"consent form shown",
     [](ads::Settings& s) {
       s.consentFormAvailable = true;
       s.consentStatus = ads::ConsentStatus::Required;
     }},
    {"no fill, slow answers",
     [](ads::Settings& s) {
       s.fill = false;
       s.latency = 7;
     }},
    {"advertising unsupported", [](ads::Settings& s) { s.supported = false; }},
    {"consent update fails, services resolvable",
     [](ads::Settings& s) {
       s.consentUpdateOk = false;
       s.services = ads::ServicesOutcome::Resolvable;
     }},
};

/// One random action of a learner (or a cat on the keyboard) after another.
class Monkey {
 public:
  Monkey(Stage& stage, Clip& shell, std::mt19937_64& rng) : stage_(stage), shell_(shell), rng_(rng) {}

  void act() {
    Stage& stage = stage_;
    Clip& shell = shell_;
    std::mt19937_64& rng = rng_;
    std::uniform_real_distribution<float> px(0, kStageWidth), py(0, kStageHeight);
    const int roll = static_cast<int>(rng() % 100);
    if (focused_ > 0) {
      --focused_;
      if (auto slot = boundSlot(shell)) stage.tapAt(*slot);
      for (int f = static_cast<int>(rng() % 10); f >= 0; --f) stage.tick();
    } else if (roll < 30) {
      std::vector<Point> targets;
      for (const DisplayObjectPtr& overlay : stage.overlays()) collectTargets(*overlay, targets);
      collectTargets(shell, targets);
      if (!targets.empty()) stage.tapAt(targets[rng() % targets.size()]);
    } else if (roll < 65) {
      if (auto slot = boundSlot(shell)) stage.tapAt(*slot);
      for (int f = static_cast<int>(rng() % 10); f >= 0; --f) stage.tick();  // often up to the draw
    } else if (roll < 75) {
      stage.tapAt({px(rng), py(rng)});
    } else if (roll < 79) {
      // The keyboard: the focus walks, taps and closes whatever stands.
      static constexpr std::array<std::string_view, 11> kKeys{
          "Tab", "Tab", "Left", "Right", "Up", "Down", "Return", "Space", "Escape", "PageDown", "End"};
      // Drawn one after the other: as two arguments of one call, their order would be the compiler's.
      const bool shift = rng() % 4 == 0;
      const std::string_view key = kKeys[rng() % kKeys.size()];
      pressKey(stage, key, {.shift = shift});
    } else if (roll < 81) {
      // The pointer: a press, a drag, a release somewhere (on the part pressed or not).
      const Point at{px(rng), py(rng)};
      stage.pointer().press(at, PointerButton::Primary);
      stage.pointer().moveTo({at.x, py(rng)});
      stage.pointer().release(rng() % 2 == 0 ? at : Point{px(rng), py(rng)}, PointerButton::Primary);
    } else if (roll < 95) {
      for (int f = static_cast<int>(rng() % 40); f >= 0; --f) stage.tick();
    } else if (roll < 96) {
      ads::dismissShowing();
    } else if (roll < 97) {
      focused_ = 150;  // answers only the drill in front of it for a while
    } else if (DisplayObject* button1 = shell.child("button_1")) {
      stage.tap(*button1);  // load or unload the module
    }
  }

  /// For the next `actions` actions, only answers the drill in front of it.
  void answerFor(int actions) { focused_ = actions; }

 private:
  Stage& stage_;
  Clip& shell_;
  std::mt19937_64& rng_;
  int focused_ = 0;
};

// The monkey may turn on "Keep my progress": its store goes to a folder of this test's own,
// never to the user's. Each run is told it (as the console's `set data` does) and takes up
// what an earlier run kept there.
const std::filesystem::path& scratchProgressFolder() {
  static const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("gn-soak-progress-" + std::to_string(getpid()));
  return folder;
}

class ScratchProgressFolder : public ::testing::Environment {
 public:
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(scratchProgressFolder(), ignored);
  }
};
[[maybe_unused]] const ::testing::Environment* const scratchProgress =
    ::testing::AddGlobalTestEnvironment(new ScratchProgressFolder);

TEST(MonkeySoak, InvariantsHoldUnderRandomTapsLoadsAndFrames) {
  const std::uint64_t seed = envNumber("GN_SOAK_SEED", 20261223);
  const std::uint64_t actionsPerSession = envNumber("GN_SOAK_ACTIONS", 6000);
  std::mt19937_64 rng(seed);
  render::HeadlessRenderer renderer;
  Reach reach;

  for (const Session& session : kSessions) {
    Services services;  // a fresh run for each session, its draws as reproducible as the monkey's
    services.random.seed(seed);
    services.trace.setSink([](std::string_view) {});
    Stage& stage = services.stage;
    progress::setDataFolder(scratchProgressFolder().string());
    session.configure(ads::settings());
    ClipPtr shell = ClipRegistry::instance().create("ShellRoot");
    ASSERT_NE(shell, nullptr);
    stage.setRoot(shell);
    ASSERT_NE(shell->child("button_1"), nullptr);

    Monkey monkey(stage, *shell, rng);
    for (std::uint64_t i = 0; i < actionsPerSession; ++i) {
      monkey.act();
      if (i % 997 == 0) renderer.render(stage);
      reach.look(*shell);
      const std::string broken = brokenInvariant(*shell);
      ASSERT_EQ(broken, "") << "session '" << session.name << "', action " << i << ", seed " << seed
                            << " (rerun with GN_SOAK_SEED=" << seed << ")";
    }
  }
  std::fprintf(stderr, "soak reached %zu ContentRoot frames, exercises %s, questions %s, a drill's end %s\n",
               reach.contentFrames.size(), reach.sawExercise ? "yes" : "no", reach.sawQuestion ? "yes" : "no",
               reach.sawEnd ? "yes" : "no");
  EXPECT_GE(reach.contentFrames.size(), 8U) << "the monkey should reach several sections";
  EXPECT_TRUE(reach.sawQuestion) << "the monkey should start exercises";
  EXPECT_TRUE(reach.sawEnd) << "the monkey should run a drill to its end";
}

TEST(MonkeySoak, RepaintingOnlyWhatChangedGivesThePixelsOfAFullRepaint) {
  // The window repaints only the rectangles in which a frame differs from the one on show;
  // after every action of a shorter run, at the stage's own size and at a fractional scale,
  // those pixels must be exactly a full repaint's.
  const std::uint64_t seed = envNumber("GN_SOAK_SEED", 20261224);
  const std::uint64_t actions = envNumber("GN_REPAINT_ACTIONS", 500);
  for (float scale : {1.0f, 0.8f}) {
    SCOPED_TRACE(scale);
    std::mt19937_64 rng(seed);
    Services services;  // a fresh run for each scale
    services.random.seed(seed);
    services.trace.setSink([](std::string_view) {});
    Stage& stage = services.stage;
    progress::setDataFolder(scratchProgressFolder().string());
    ClipPtr shell = ClipRegistry::instance().create("ShellRoot");
    ASSERT_NE(shell, nullptr);
    stage.setRoot(shell);
    render::HeadlessRenderer partial(render::HeadlessRenderer::kDefaultBackground, scale);
    render::HeadlessRenderer full(render::HeadlessRenderer::kDefaultBackground, scale);
    // The lessons, a section and its timed drill 2 counting down, then whatever the monkey does.
    const auto tapPath = [&](std::initializer_list<const char*> path) {
      DisplayObject* object = shell.get();
      for (const char* name : path) {
        Clip* clip = object != nullptr ? object->asClip() : nullptr;
        object = clip != nullptr ? clip->child(name) : nullptr;
      }
      ASSERT_NE(object, nullptr) << *std::prev(path.end());
      stage.tap(*object);
      for (int f = 0; f < 3; ++f) stage.tick();
    };
    tapPath({"button_1"});
    tapPath({"contentLoader", "ContentRoot", "btn_zoom_esp"});
    tapPath({"contentLoader", "ContentRoot", "btn_esp"});
    tapPath({"contentLoader", "ContentRoot", "section_menu", "launcher_2_con", "btn_notas_jalar"});
    {
      auto* menu =
          shell->childAs<Clip>("contentLoader")->childAs<Clip>("ContentRoot")->childAs<Clip>("section_menu");
      auto* screen = menu->childAs<Clip>("launcher_2_con")->children().back()->asClip();
      ASSERT_NE(screen, nullptr);
      stage.tap(*screen->child("btn_play_ej_esp_1"));
    }
    Monkey monkey(stage, *shell, rng);
    monkey.answerFor(120);
    int stillFrames = 0, partialFrames = 0;
    Reach reach;
    for (std::uint64_t i = 0; i < actions; ++i) {
      monkey.act();
      reach.look(*shell);
      const std::vector<render::PixelRect>& changed = partial.renderChanges(stage);
      full.render(stage);
      if (changed.empty()) ++stillFrames;
      long area = 0;
      for (const render::PixelRect& r : changed) area += static_cast<long>(r.w) * r.h;
      if (!changed.empty() && area < static_cast<long>(partial.pixels().width()) * partial.pixels().height())
        ++partialFrames;
      ASSERT_TRUE(partial.pixels() == full.pixels()) << "action " << i << ", seed " << seed;
    }
    std::fprintf(stderr,
                 "scale %.2f: %d actions left the picture as it was, %d repainted only part of it; %zu "
                 "ContentRoot frames, questions %s\n",
                 static_cast<double>(scale), stillFrames, partialFrames, reach.contentFrames.size(),
                 reach.sawQuestion ? "yes" : "no");
    // The run must exercise both: a test that always repaints everything would prove nothing.
    EXPECT_GT(stillFrames, 10);
    EXPECT_GT(partialFrames, 50);
  }
}

}  // namespace
}  // namespace gn
