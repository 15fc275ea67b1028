// What the shell shows of the guitar's sound: a note struck while the sound loads says so for
// a few seconds (not once it plays); an app that runs silent shows a badge for good; a
// headless run, silent by choice, shows nothing.

#include "sound_notice.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../ads/ad_test_support.h"
#include "display/clip_registry.h"
#include "shell_root.h"
#include "sound_words.h"

namespace gn::shell {
namespace {

using Shows = SoundNoticeState::Shows;
using sound::Readiness;

TEST(SoundNoticeState, SaysLoadingForNotesStruckBeforeTheSoundPlays) {
  struct Step {
    Readiness readiness;
    std::uint64_t notes;
    long frame;
    Shows expected;
  };
  const std::vector<Step> steps{
      {Readiness::Off, 7, 1, Shows::Nothing},      // notes of a headless run: nothing to say
      {Readiness::Loading, 7, 2, Shows::Nothing},  // loading, nothing struck
      {Readiness::Loading, 8, 3, Shows::Loading},  // a tap that would sound
      {Readiness::Loading, 8, 3 + kLoadingNoteFrames - 1, Shows::Loading},
      {Readiness::Loading, 8, 3 + kLoadingNoteFrames, Shows::Nothing},  // gone after a while
      {Readiness::Loading, 9, 100, Shows::Loading},                     // struck again
      {Readiness::Ready, 9, 101, Shows::Nothing},                       // it plays now
      {Readiness::Ready, 10, 102, Shows::Nothing},
      {Readiness::Silent, 10, 103, Shows::Silent},
      {Readiness::Silent, 11, 500, Shows::Silent},  // for good
  };
  SoundNoticeState state;
  for (const Step& step : steps) {
    EXPECT_EQ(state.update(step.readiness, step.notes, step.frame), step.expected) << "frame " << step.frame;
  }
  SoundNoticeState fresh;  // notes struck before it watched are not counted
  EXPECT_EQ(fresh.update(Readiness::Loading, 40, 1), Shows::Nothing);
}

/// Keeps the texts and ellipses drawn; measures every text as one pixel a byte.
class TextCanvas : public Canvas {
 public:
  Size measureText(std::string_view utf8, const TextStyle& style) override {
    return {static_cast<float>(utf8.size()), style.size};
  }
  std::vector<std::string> texts;
  std::vector<Rect> ellipses;

 protected:
  void doFillRect(Rect, Color) override {}
  void doFillRoundedRect(Rect, float, Color) override {}
  void doLine(Point, Point, Color, float) override {}
  void doFillEllipse(Rect r, Color) override { ellipses.push_back(r); }
  void doStrokeEllipse(Rect, Color, float) override {}
  void doText(std::string_view utf8, Point, const TextStyle&) override { texts.emplace_back(utf8); }
};

// The loading note stands at the foot of whichever stage shows, inside it (a phone upright has
// a stage 540 px wide), and where it always stood on the wide one.
TEST(SoundNotice, TheLoadingNoteStandsOnEveryShapeOfStage) {
  for (const StageShape shape : {StageShape::Wide, StageShape::Low, StageShape::Tall}) {
    setStageShape(shape);
    const Rect note = loadingNote();
    const Size stage = stageSize();
    EXPECT_TRUE(note.x >= 0 && note.x + note.w <= stage.w && note.y + note.h <= stage.h &&
                note.y > stage.h / 2)
        << stage.w << "x" << stage.h << ": " << note.x << " " << note.y;
  }
  setStageShape(StageShape::Wide);
  EXPECT_EQ(loadingNote().x, 390);
  EXPECT_EQ(loadingNote().y, 630);
}

class SoundNoticeOnStage : public ::testing::Test {
 protected:
  SoundNoticeOnStage() { world.stage.setRoot(ClipRegistry::instance().create("ShellRoot")); }
  ~SoundNoticeOnStage() override {
    world.stage.setRoot(nullptr);
    sound::shutdown();
  }
  /// Whether the stage, drawn now, shows the silent badge.
  bool badgeShown() {
    TextCanvas canvas;
    world.stage.draw(canvas);
    const auto at = [](const Rect& r) {
      return r.x == kSilentMark.x && r.y == kSilentMark.y && r.w == kSilentMark.w;
    };
    return std::any_of(canvas.ellipses.begin(), canvas.ellipses.end(), at);
  }

  gn::testing::AdvertisingWorld world;
};

TEST_F(SoundNoticeOnStage, NoAudioDeviceShowsTheSilentBadgeAndHeadlessShowsNothing) {
  sound::init(false);
  world.stage.tick();
  EXPECT_FALSE(badgeShown());

  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "no-such-driver", SDL_HINT_OVERRIDE);
  sound::initInBackground();
  for (int i = 0; i < 500 && sound::readiness() == Readiness::Loading; ++i) SDL_Delay(10);
  sound::poll();
  ASSERT_EQ(sound::readiness(), Readiness::Silent);
  world.stage.tick();
  EXPECT_TRUE(badgeShown());
}

TEST(SoundWords, EveryLanguageHasItsOwnTextsAndUnknownCodesReadEnglish) {
  for (const SoundWords& words : kSoundWords) {
    EXPECT_FALSE(words.loading.empty()) << words.code;
    if (words.code != "en") {
      EXPECT_NE(words.loading, soundWords("en").loading) << words.code;
    }
  }
  EXPECT_EQ(soundWords("pt").loading, "Carregando o violão…");
  EXPECT_EQ(soundWords("xx").code, "en");
}

}  // namespace
}  // namespace gn::shell
