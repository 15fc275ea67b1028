// Tap to sound as a user hears it: real X presses (XTest) on a place of the note chart in the
// app's window, the sound taken from a PulseAudio null sink's monitor, each press timed to the
// first sample above silence on the monitor. The benchmark starts its own PulseAudio server
// (a null sink, no sound card) and points the programs at it (SDL_AUDIODRIVER=pulseaudio).
//
// BM_TapToSound/cold:0   presses 0.2–1.5 s after the last note fell silent.
// BM_TapToSound/cold:1   presses 2.5–3.5 s after it fell silent.
// Either way the app has closed its audio device once nothing sounded and opens it again for
// the note (a paused device would have kept queueing silence ahead of it).
// Reference, in the same run: minimal_sdl_click, which keeps a device of the same size
// playing and starts a click in the callback after a press reaches it, through the same chain.
//
// Counters: median and worst in ms and in audio buffers (the app's buffer: 256 frames at
// 48 kHz), the reference's median, the ratio of medians, and what PulseAudio granted the
// app's stream (its buffer and the sink's latency, from `pactl list sink-inputs`).
//
// Needs an X display with the XTEST extension (scripts/bench.sh starts Xvfb), `pulseaudio`
// and `pactl` (pulseaudio, pulseaudio-utils).

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <pulse/error.h>
#include <pulse/simple.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "sound/audio_settings.h"
#include "spawned_process.h"
#include "x_presser.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int kPresses = 60;
constexpr double kBufferMs = 1000.0 * gn::sound::kBufferFrames / gn::sound::kPreferredRate;
constexpr int kRate = 48000;
/// A sample above this (about −80 dBFS) is sound; the null sink's silence is exact zeros.
constexpr float kSilence = 1e-4f;

fs::path besideMe(const char* name) { return fs::read_symlink("/proc/self/exe").parent_path() / name; }

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

/// A spawned program, ended with SIGTERM when dropped.
class Child {
 public:
  Child(const std::vector<std::string>& args, const std::vector<std::string>& env)
      : pid_(gn::bench::spawnQuietly(args, env)) {}
  ~Child() { gn::bench::stopChild(pid_); }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  [[nodiscard]] bool ok() const { return pid_ > 0; }

 private:
  pid_t pid_ = -1;
};

/// A private PulseAudio server with one null sink, in a runtime directory of its own.
class PulseServer {
 public:
  PulseServer() : dir_(fs::temp_directory_path() / ("tap_sound_bench." + std::to_string(getpid()))) {
    fs::create_directories(dir_);
    socket_ = (dir_ / "native").string();
    // The monitor's recording keeps the server busy for the whole measurement: it goes idle, and
    // ends by itself seconds later, only once the benchmark is gone, even when it died.
    server_ = std::make_unique<Child>(
        std::vector<std::string>{"/usr/bin/pulseaudio", "--system=false", "--daemonize=no", "-n",
                                 "--exit-idle-time=5", "--use-pid-file=false",
                                 "--load=module-null-sink sink_name=tap rate=48000",
                                 "--load=module-native-protocol-unix auth-anonymous=1 socket=" + socket_},
        std::vector<std::string>{"PULSE_RUNTIME_PATH=" + dir_.string(), "HOME=" + dir_.string()});
    for (int i = 0; i < 100 && !fs::exists(socket_); ++i) std::this_thread::sleep_for(20ms);
  }
  ~PulseServer() {
    server_.reset();
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
  PulseServer(const PulseServer&) = delete;
  PulseServer& operator=(const PulseServer&) = delete;

  [[nodiscard]] bool ready() const { return server_->ok() && fs::exists(socket_); }
  /// PULSE_SERVER's value for the server's clients.
  [[nodiscard]] std::string address() const { return "unix:" + socket_; }

 private:
  fs::path dir_;
  std::string socket_;
  std::unique_ptr<Child> server_;
};

/// Records the null sink's monitor on a thread of its own, dating every sample by when it
/// reached the monitor (the read's time less the recording latency still in the buffers).
class MonitorRecorder {
 public:
  explicit MonitorRecorder(const std::string& server) {
    const pa_sample_spec spec{PA_SAMPLE_FLOAT32LE, kRate, 1};
    pa_buffer_attr attr{};
    attr.maxlength = static_cast<uint32_t>(-1);
    attr.fragsize = 64 * sizeof(float);  // small reads: a sample is dated within about 1.3 ms
    int error = 0;
    stream_ = pa_simple_new(server.c_str(), "tap_sound_bench", PA_STREAM_RECORD, "tap.monitor", "monitor",
                            &spec, nullptr, &attr, &error);
    if (stream_ == nullptr) throw std::runtime_error(std::string("cannot record: ") + pa_strerror(error));
    thread_ = std::thread([this] { record(); });
  }
  ~MonitorRecorder() {
    stop_ = true;
    thread_.join();
    pa_simple_free(stream_);
  }
  MonitorRecorder(const MonitorRecorder&) = delete;
  MonitorRecorder& operator=(const MonitorRecorder&) = delete;

  /// Waits until nothing has sounded for `quiet`; false after `timeout`.
  bool waitForSilence(Clock::duration quiet, Clock::duration timeout) {
    const auto deadline = Clock::now() + timeout;
    while (Clock::now() < deadline) {
      {
        const std::lock_guard lock(mutex_);
        if (heardUpTo_ - lastLoud_ >= quiet) return true;
      }
      std::this_thread::sleep_for(5ms);
    }
    return false;
  }
  /// From now on, the first loud sample is kept.
  void arm() {
    const std::lock_guard lock(mutex_);
    onset_.reset();
    armed_ = true;
  }
  /// The first loud sample's time since arming, waited for up to `timeout`.
  std::optional<Clock::time_point> onset(Clock::duration timeout) {
    const auto deadline = Clock::now() + timeout;
    while (Clock::now() < deadline) {
      {
        const std::lock_guard lock(mutex_);
        if (onset_) return onset_;
      }
      std::this_thread::sleep_for(1ms);
    }
    return std::nullopt;
  }

 private:
  void record() {
    std::vector<float> chunk(64);
    while (!stop_) {
      int error = 0;
      if (pa_simple_read(stream_, chunk.data(), chunk.size() * sizeof(float), &error) < 0) return;
      const auto readAt = Clock::now();
      const pa_usec_t latency = pa_simple_get_latency(stream_, &error);
      const auto lastSampleAt = readAt - std::chrono::microseconds(latency);
      const std::lock_guard lock(mutex_);
      for (std::size_t i = 0; i < chunk.size(); ++i) {
        if (std::fabs(chunk[i]) <= kSilence) continue;
        const auto at = lastSampleAt - std::chrono::microseconds((chunk.size() - 1 - i) * 1'000'000 / kRate);
        lastLoud_ = at;
        if (armed_ && !onset_) {
          onset_ = at;
          armed_ = false;
        }
      }
      heardUpTo_ = lastSampleAt;
    }
  }

  pa_simple* stream_ = nullptr;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  Clock::time_point heardUpTo_{};
  Clock::time_point lastLoud_{};
  bool armed_ = false;
  std::optional<Clock::time_point> onset_;
};

using gn::bench::Presser;
using Point = gn::bench::StagePoint;

/// The centres of the parts on the app's way to the note chart, in stage coordinates: the
/// shell's load button, the home screen's track, the Spanish section, then a place of the chart.
std::vector<Point> pathToChart() {
  std::vector<std::string> parts = gn::bench::pathToSection();
  parts.emplace_back("contentLoader/ContentRoot/section_menu/note_chart/button_11");
  return gn::bench::partCentres(besideMe("guitar-notes"), parts);
}

/// What PulseAudio granted the one playing stream: "buffer X ms, sink Y ms" from pactl.
std::pair<double, double> grantedLatencyMs(const std::string& server) {
  const std::string command = "PULSE_SERVER=" + server + " pactl list sink-inputs 2>/dev/null";
  double buffer = -1, sink = -1;
  if (FILE* out = popen(command.c_str(), "r")) {
    char line[512];
    while (std::fgets(line, sizeof line, out) != nullptr) {
      double usec = 0;
      if (std::sscanf(line, " Buffer Latency: %lf usec", &usec) == 1) buffer = usec / 1000;
      if (std::sscanf(line, " Sink Latency: %lf usec", &usec) == 1) sink = usec / 1000;
    }
    pclose(out);
  }
  return {buffer, sink};
}

/// Press → sound delays in ms for `presses` presses at `target`, each `gap` (uniformly drawn
/// from the range) after the last sound fell silent.
std::vector<double> timePresses(MonitorRecorder& monitor, Presser& presser, Point target, int presses,
                                std::pair<int, int> gapMs, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> gap(gapMs.first, gapMs.second);
  std::vector<double> delays;
  for (int i = 0; i < presses; ++i) {
    if (!monitor.waitForSilence(std::chrono::milliseconds(gap(random)), 10s)) break;
    monitor.arm();
    const auto pressedAt = presser.press(target);
    const auto heard = monitor.onset(3s);
    if (!heard) break;
    delays.push_back(ms(*heard - pressedAt));
  }
  return delays;
}

void BM_TapToSound(benchmark::State& state) {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') {
    state.SkipWithError("DISPLAY is not set (scripts/bench.sh runs this under xvfb-run)");
    return;
  }
  const bool cold = state.range(0) == 1;
  const std::pair<int, int> gap = cold ? std::pair{2500, 3500} : std::pair{200, 1500};
  for (auto _ : state) {
    const std::vector<Point> path = pathToChart();
    if (path.size() != 4) {
      state.SkipWithError("the headless app did not answer the chart's bounds");
      return;
    }
    PulseServer server;
    if (!server.ready()) {
      state.SkipWithError("cannot start pulseaudio (scripts/install-deps.sh test installs it)");
      return;
    }
    const std::vector<std::string> env{"SDL_AUDIODRIVER=pulseaudio", "PULSE_SERVER=" + server.address()};
    std::vector<double> app, reference;
    double grantedBuffer = -1, grantedSink = -1;
    try {
      MonitorRecorder monitor(server.address());
      Presser presser;
      {
        Child child({besideMe("guitar-notes").string()}, env);
        if (!child.ok() || !presser.findWindow("Guitar Notes")) {
          state.SkipWithError("the app showed no window");
          return;
        }
        std::this_thread::sleep_for(1500ms);  // the first frame, then sound starts
        for (std::size_t i = 0; i + 1 < path.size(); ++i) {
          presser.press(path[i]);
          std::this_thread::sleep_for(1500ms);
        }
        // One note first: the device is opened for it, and PulseAudio's grant is read while it sounds.
        monitor.arm();
        presser.press(path.back());
        if (!monitor.onset(5s)) {
          state.SkipWithError("a press on the chart sounded nothing");
          return;
        }
        std::tie(grantedBuffer, grantedSink) = grantedLatencyMs(server.address());
        app = timePresses(monitor, presser, path.back(), kPresses, gap, cold ? 2 : 1);
      }
      Child click({besideMe("minimal_sdl_click").string()}, env);
      if (!click.ok() || !presser.findWindow("Minimal SDL click")) {
        state.SkipWithError("the reference showed no window");
        return;
      }
      std::this_thread::sleep_for(500ms);
      reference = timePresses(monitor, presser, {640, 360}, kPresses, {200, 1500}, 3);
    } catch (const std::runtime_error& error) {
      state.SkipWithError(error.what());
      return;
    }
    if (app.size() != kPresses || reference.size() != kPresses) {
      state.SkipWithError("a press was not heard within 3 s");
      return;
    }
    const double appMedian = median(app), worst = *std::max_element(app.begin(), app.end());
    state.SetIterationTime(appMedian / 1000);
    state.counters["presses"] = kPresses;
    state.counters["median_ms"] = appMedian;
    state.counters["worst_ms"] = worst;
    state.counters["median_buffers"] = appMedian / kBufferMs;
    state.counters["worst_buffers"] = worst / kBufferMs;
    state.counters["ref_median_ms"] = median(reference);
    state.counters["ref_worst_ms"] = *std::max_element(reference.begin(), reference.end());
    state.counters["ratio"] = appMedian / median(reference);
    state.counters["asked_buffer_ms"] = kBufferMs;
    state.counters["granted_buffer_ms"] = grantedBuffer;
    state.counters["granted_sink_ms"] = grantedSink;
  }
}
BENCHMARK(BM_TapToSound)
    ->ArgName("cold")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
