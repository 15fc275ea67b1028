// The mixer starts silent or audible (at once or in the background), says so once when
// silent, and logs notes either way.

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "sound/sound.h"
#include "sound/sound_log.h"
#include "trace/trace.h"

namespace gn::sound {
namespace {

/// A note as the lessons hand it over: its written pitch and their name for it.
struct Note {
  Pitch pitch;
  const char* name;
};
constexpr Note kE4{Pitch{64}, "E4"};
constexpr Note kA4{Pitch{69}, "A4"};

/// Collects the trace lines of a run of its own for the lifetime of the scope.
class TraceCapture {
 public:
  TraceCapture() {
    run_.setSink([this](std::string_view l) { lines.emplace_back(l); });
  }
  std::vector<std::string> lines;

 private:
  trace::RunTrace run_;
};

TEST(Mixer, WithoutAnAudioDeviceRunsSilentAndSaysSoOnce) {
  Mixer run;  // a run's mixer of its own
  TraceCapture trace;
  init(false);
  EXPECT_FALSE(audible());
  EXPECT_EQ(readiness(), Readiness::Off) << "silent as asked: nothing to show";
  EXPECT_EQ(trace.lines, std::vector<std::string>{"Sound off: no audio device"});

  SoundLog log;  // a fresh run's
  playNote(Pitch{64}, "E4");
  stopAll();
  playNote(Pitch{66}, "Fs4");
  playNote(Pitch{200}, "not a note");  // no key of the synthesiser: logged, not struck
  EXPECT_EQ(log.take(), (std::vector<std::string>{"E4", "stop", "Fs4", "not a note"}));
  EXPECT_TRUE(log.take().empty());
  shutdown();
  EXPECT_EQ(trace.lines.size(), 1u);
}

TEST(Mixer, LogsIntoTheNewestAliveRunsLogAndNowhereWithoutOne) {
  Mixer run;  // a run's mixer of its own
  init(false);
  playNote(kE4.pitch, kE4.name);  // no run: logged nowhere
  EXPECT_EQ(notesStarted(), 0u);
  EXPECT_EQ(lastPitchStarted(), std::nullopt);
  SoundLog first;
  {
    SoundLog second;
    playNote(kA4.pitch, kA4.name);
    EXPECT_EQ(notesStarted(), 1u);
    EXPECT_EQ(lastPitchStarted(), kA4.pitch);
    EXPECT_EQ(second.take(), std::vector<std::string>{"A4"});
  }
  stopAll();
  EXPECT_EQ(first.take(), std::vector<std::string>{"stop"}) << "the first run's log is written again";
  EXPECT_EQ(notesStarted(), 0u);
  EXPECT_EQ(stopsDone(), 1u);
  shutdown();
}

TEST(Mixer, TheNewestAliveRunsMixerStartsAndWithoutARunNothingDoes) {
  TraceCapture trace;
  init(false);
  EXPECT_TRUE(trace.lines.empty()) << "no run: no mixer to start";
  Mixer first;
  {
    Mixer second;
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "no-such-driver", SDL_HINT_OVERRIDE);
    init(true);
    EXPECT_EQ(readiness(), Readiness::Silent);
    EXPECT_EQ(trace.lines.size(), 1u);
  }
  EXPECT_EQ(readiness(), Readiness::Off) << "the first run's mixer was never started";
}

TEST(Mixer, WithTheSoundFontAndAnAudioDevicePlaysAndStops) {
  Mixer run;  // a run's mixer of its own
  if (!std::filesystem::exists("/usr/share/sounds/sf2/TimGM6mb.sf2")) {
    GTEST_SKIP() << "timgm6mb-soundfont is not installed";
  }
  // SDL's dummy driver plays into nothing, so the test needs no sound card.
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  TraceCapture trace;
  init(true);
  EXPECT_TRUE(audible());
  EXPECT_EQ(readiness(), Readiness::Ready);
  EXPECT_EQ(trace.lines, std::vector<std::string>{});
  SoundLog log;  // a fresh run's
  for (const Note& note : {kE4, Note{Pitch{66}, "Gb4"}, Note{Pitch{100}, "E7"}, Note{Pitch{72}, "C5"}}) {
    playNote(note.pitch, note.name);
  }
  stopAll();
  playNote(kE4.pitch, kE4.name);
  EXPECT_EQ(log.take(), (std::vector<std::string>{"E4", "Gb4", "E7", "C5", "stop", "E4"}));
  shutdown();
  EXPECT_FALSE(audible());
  EXPECT_EQ(readiness(), Readiness::Off);
  shutdown();  // a second shutdown does nothing
  EXPECT_TRUE(trace.lines.empty());
}

TEST(Mixer, StartsInTheBackgroundWithoutHoldingUpTheCaller) {
  Mixer run;  // a run's mixer of its own
  // With a device (SDL's dummy driver) and with none (a driver that does not exist): the
  // call returns at once, notes struck meanwhile are logged, and the outcome arrives later:
  // audible, or one trace line written by poll on the caller's thread.
  struct Case {
    const char* driver;
    bool audible;
  };
  for (const Case c : {Case{"dummy", true}, Case{"no-such-driver", false}}) {
    SCOPED_TRACE(c.driver);
    if (c.audible && !std::filesystem::exists("/usr/share/sounds/sf2/TimGM6mb.sf2")) continue;
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, c.driver, SDL_HINT_OVERRIDE);
    TraceCapture trace;
    SoundLog log;  // a fresh run's
    initInBackground();
    EXPECT_NE(readiness(), Readiness::Off);
    playNote(kE4.pitch, kE4.name);
    stopAll();
    bool finished = false;
    for (int i = 0; i < 500 && !finished; ++i) {
      poll();
      finished = audible() || !trace.lines.empty();
      if (!finished) SDL_Delay(10);
    }
    EXPECT_EQ(audible(), c.audible);
    EXPECT_EQ(readiness(), c.audible ? Readiness::Ready : Readiness::Silent);
    if (c.audible) {
      EXPECT_TRUE(trace.lines.empty());
    } else {
      ASSERT_EQ(trace.lines.size(), 1u);
      EXPECT_EQ(trace.lines[0].rfind("Sound off: no audio device (", 0), 0u) << trace.lines[0];
    }
    playNote(kA4.pitch, kA4.name);
    EXPECT_EQ(log.take(), (std::vector<std::string>{"E4", "stop", "A4"}));
    shutdown();
    poll();
    EXPECT_FALSE(audible());
    EXPECT_LE(trace.lines.size(), 1u);
  }
}

TEST(Mixer, ClosesTheDeviceWhileSilentAndOpensItAgainForANote) {
  Mixer run;  // a run's mixer of its own
  if (!std::filesystem::exists("/usr/share/sounds/sf2/TimGM6mb.sf2")) GTEST_SKIP() << "no SoundFont";
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  TraceCapture trace;
  init(true);
  ASSERT_TRUE(playing());
  poll();  // nothing sounds: closed
  EXPECT_FALSE(playing());
  EXPECT_TRUE(audible());
  SoundLog log;  // a fresh run's
  for (const Note& note : {kE4, kA4}) {
    SCOPED_TRACE(note.name);
    playNote(note.pitch, note.name);  // opens the device again, apart from the caller
    bool reopened = false;
    for (int i = 0; i < 300 && !reopened; ++i) {
      poll();
      reopened = playing();
      if (!reopened) SDL_Delay(10);
    }
    EXPECT_TRUE(reopened);
    EXPECT_TRUE(audible());
    poll();  // the note rings: the device stays open
    EXPECT_TRUE(playing());
    stopAll();
    bool closed = false;  // silenced: closed again once the synthesiser has let its voices go
    for (int i = 0; i < 100 && !closed; ++i) {
      poll();
      closed = !playing();
      if (!closed) SDL_Delay(10);
    }
    EXPECT_TRUE(closed);
  }
  EXPECT_EQ(log.take(), (std::vector<std::string>{"E4", "stop", "A4", "stop"}));
  shutdown();
  EXPECT_FALSE(playing());
  EXPECT_TRUE(trace.lines.empty());
}

TEST(Mixer, ANoteStruckWhileTheDeviceClosesOpensItAgain) {
  Mixer run;  // a run's mixer of its own
  if (!std::filesystem::exists("/usr/share/sounds/sf2/TimGM6mb.sf2")) GTEST_SKIP() << "no SoundFont";
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  init(true);
  for (int round = 0; round < 5; ++round) {
    SCOPED_TRACE(round);
    stopAll();
    bool closing = false;
    for (int i = 0; i < 100 && !closing; ++i) {
      poll();  // silent: the device starts closing on the starter thread
      closing = !playing();
      if (!closing) SDL_Delay(10);
    }
    ASSERT_TRUE(closing);
    playNote(kE4.pitch, kE4.name);  // at once, most likely while it closes
    bool open = false;
    for (int i = 0; i < 300 && !open; ++i) {
      poll();
      open = playing();
      if (!open) SDL_Delay(10);
    }
    EXPECT_TRUE(open) << "the note was lost";
  }
  shutdown();
}

}  // namespace
}  // namespace gn::sound
