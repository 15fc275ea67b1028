// Tap to sound, piece by piece. A tap is dispatched by the window's loop; the tap handler
// strikes the note on the synthesiser at once (under the audio lock); the next audio callback
// renders it into a device buffer, which then plays out. So the worst case is
//   loop's delay to dispatch + one callback period (the note just missed a callback)
//   + the synthesiser's delay to its first sound + one buffer playing out.
//
// BM_SynthFirstSound      the synthesiser as the mixer builds it, rendered offline: samples from
//                         note-on to the first non-zero sample (counter), and the time one
//                         device buffer takes to render.
// BM_AudioCallbackPeriod  SDL's audio thread at the mixer's buffer size: the buffer it grants
//                         and the spacing of its callbacks (the dummy driver here: no sound card).
// BM_WindowTapToDispatch  the window's frame loop with the app's frame rate: the delay from a
//                         mouse press entering SDL's queue to its tap handler (needs DISPLAY).

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <fluidsynth.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "build_settings.h"
#include "display/button.h"
#include "display/clip.h"
#include "display/stage.h"
#include "sound/audio_settings.h"
#include "window/window.h"

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsOf(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

/// The SoundFont the app plays.
std::string soundFont() {
  for (const std::string& path : gn::sound::soundFontPaths()) {
    if (fluid_is_soundfont(path.c_str())) return path;
  }
  return "";
}

void BM_SynthFirstSound(benchmark::State& state) {
  const std::string font = soundFont();
  if (font.empty()) {
    state.SkipWithError("no SoundFont installed (scripts/install-deps.sh installs TimGM6mb)");
    return;
  }
  fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
  fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
  fluid_settings_t* settings = new_fluid_settings();
  gn::sound::applySynthSettings(settings, gn::sound::kPreferredRate);
  fluid_synth_t* synth = new_fluid_synth(settings);
  fluid_synth_sfload(synth, font.c_str(), 1);
  fluid_synth_program_change(synth, 0, gn::sound::kNylonGuitarProgram);

  constexpr int kFrames = gn::sound::kBufferFrames;
  std::vector<float> buffer(2 * kFrames);
  long firstSound = -1;
  constexpr int kKey = 57;  // A3: the sounding pitch of the drill's first note, A4 as written
  for (auto _ : state) {
    state.PauseTiming();
    fluid_synth_all_sounds_off(synth, -1);
    for (int i = 0; i < 4; ++i)
      fluid_synth_write_float(synth, kFrames, buffer.data(), 0, 2, buffer.data(), 1, 2);
    fluid_synth_noteon(synth, 0, kKey, gn::sound::kVelocity);
    state.ResumeTiming();
    // Timed: rendering the buffer the note starts in, as the audio callback does.
    fluid_synth_write_float(synth, kFrames, buffer.data(), 0, 2, buffer.data(), 1, 2);
    state.PauseTiming();
    long silent = 0;
    for (int block = 0; block < 40; ++block) {
      if (block > 0) fluid_synth_write_float(synth, kFrames, buffer.data(), 0, 2, buffer.data(), 1, 2);
      const auto loud = std::find_if(buffer.begin(), buffer.end(), [](float s) { return s != 0.0f; });
      if (loud != buffer.end()) {
        silent += (loud - buffer.begin()) / 2;
        break;
      }
      silent += kFrames;
    }
    firstSound = std::max(firstSound, silent);
    state.ResumeTiming();
  }
  state.counters["first_sound_samples"] = static_cast<double>(firstSound);
  state.counters["first_sound_ms"] = 1000.0 * static_cast<double>(firstSound) / gn::sound::kPreferredRate;
  state.counters["buffer_ms"] = 1000.0 * kFrames / gn::sound::kPreferredRate;
  delete_fluid_synth(synth);
  delete_fluid_settings(settings);
}
BENCHMARK(BM_SynthFirstSound)->Unit(benchmark::kMicrosecond);

struct CallbackLog {
  std::mutex lock;
  std::vector<Clock::time_point> times;
};

void recordCallback(void* userdata, Uint8* stream, int length) {
  SDL_memset(stream, 0, static_cast<std::size_t>(length));
  auto& log = *static_cast<CallbackLog*>(userdata);
  const std::lock_guard guard(log.lock);
  log.times.push_back(Clock::now());
}

void BM_AudioCallbackPeriod(benchmark::State& state) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  CallbackLog log;
  SDL_AudioSpec wanted{};
  wanted.freq = gn::sound::kPreferredRate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 2;
  wanted.samples = gn::sound::kBufferFrames;  // as the mixer asks
  wanted.callback = recordCallback;
  wanted.userdata = &log;
  SDL_AudioSpec obtained{};
  const SDL_AudioDeviceID device =
      SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device == 0) {
    state.SkipWithError(SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  SDL_PauseAudioDevice(device, 0);
  for (auto _ : state) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  state.SetLabel(SDL_GetCurrentAudioDriver() != nullptr ? SDL_GetCurrentAudioDriver() : "?");
  SDL_CloseAudioDevice(device);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);

  double longest = 0, total = 0;
  for (std::size_t i = 2; i < log.times.size(); ++i) {  // the first two fill the device
    const double gap = millisecondsOf(log.times[i] - log.times[i - 1]);
    longest = std::max(longest, gap);
    total += gap;
  }
  const auto gaps = static_cast<double>(log.times.size() > 2 ? log.times.size() - 2 : 1);
  state.counters["buffer_frames"] = obtained.samples;
  state.counters["rate_hz"] = obtained.freq;
  state.counters["buffer_ms"] = 1000.0 * obtained.samples / obtained.freq;
  state.counters["period_mean_ms"] = total / gaps;
  state.counters["period_max_ms"] = longest;
}
BENCHMARK(BM_AudioCallbackPeriod)->Iterations(10)->UseRealTime()->Unit(benchmark::kMillisecond);

const gn::ClipSpec& probeSpec() {
  static const gn::ClipSpec spec{"TapProbeRoot", 1, {}, {}};
  return spec;
}

void BM_WindowTapToDispatch(benchmark::State& state) {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') {
    state.SkipWithError("DISPLAY is not set (scripts/bench.sh runs this under xvfb-run)");
    return;
  }
  constexpr int kTaps = 60;
  gn::Stage stage;
  auto root = gn::Clip::createPlain(probeSpec());
  stage.setRoot(root);
  auto button = std::make_shared<gn::Button>("Mi", gn::Rect{0, 0, 200, 80});
  button->setPosition({100, 100});
  root->addChild(button);

  std::atomic<long> pushedAtNs{0};
  std::vector<double> delays;
  button->onTap({&delays, "tapped"}, [&] {
    delays.push_back(static_cast<double>(Clock::now().time_since_epoch().count() - pushedAtNs.load()) / 1e6);
  });

  for (auto _ : state) {
    delays.clear();
    gn::window::Window window("Tap probe");
    window.resize(1280, 720);  // stage and window coordinates the same, whatever the screen
    std::atomic<bool> done{false};
    // Presses come at random moments of the frame period, as a user's do.
    std::thread presser([&] {
      std::mt19937 random(3);
      std::uniform_int_distribution<int> pause(5, 60);
      std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the window is up
      for (int i = 0; i < kTaps; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(pause(random)));
        // A tap is a press and its release over the same part; it fires on the release.
        SDL_Event press{};
        press.type = SDL_MOUSEBUTTONDOWN;
        press.button.button = SDL_BUTTON_LEFT;
        press.button.state = SDL_PRESSED;
        press.button.x = 200;
        press.button.y = 140;
        SDL_PushEvent(&press);
        SDL_Event release = press;
        release.type = SDL_MOUSEBUTTONUP;
        release.button.state = SDL_RELEASED;
        pushedAtNs = Clock::now().time_since_epoch().count();
        SDL_PushEvent(&release);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      done = true;
    });
    window.run(stage, gn::settings::kFramesPerSecond, [&] { return !done.load(); });
    presser.join();
  }
  if (delays.empty()) {
    state.SkipWithError("no press reached the tap handler");
    return;
  }
  std::sort(delays.begin(), delays.end());
  state.counters["taps"] = static_cast<double>(delays.size());
  state.counters["delay_median_ms"] = delays[delays.size() / 2];
  state.counters["delay_max_ms"] = delays.back();
}
BENCHMARK(BM_WindowTapToDispatch)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
