// The desktop window as a user meets it, measured from outside the process where that is
// how the user sees it, each figure beside a reference measured in the same run:
//
// BM_FirstContent         spawn to the first content on screen, seen as the first X damage
//                         on the new window (the X Damage extension), for the app and for
//                         minimal_sdl_window (SDL2's least: open a window surface as large
//                         as the app's first window, present one frame), interleaved run by
//                         run. Counters: medians and ratio; the label gives the window size.
// BM_StillScreenCpu       CPU time of the whole process (every thread, /proc) over 10 s on the
//                         shell's still screen, as a share of one core; the reference is the
//                         minimal SDL program idling over the same 10 s.
// BM_SecondFrame          the gap from frame 1 to frame 2 as the app reports it
//                         (GN_FRAME_TIMES), in frame periods, with a working audio device
//                         (SDL's dummy driver) and with none (a driver that does not exist).
// BM_TimedDrillWindowFrame  CPU per display frame of a running timed drill in a real window
//                         of the given width (16:9), drawn, compared, repainted where it
//                         changed and presented; the reference is presenting a whole frame of
//                         that size (fill and update the window surface) in the same window.
//
// Needs an X display (scripts/bench.sh starts Xvfb). No sound card is needed.

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "open_drill.h"
#include "spawned_process.h"
#include "window/window.h"

// Last: X11's headers define macros (Success, None) that the app's names would meet.
// clang-format off
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
// clang-format on

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr double kFramePeriodMs = 1000.0 / 24;

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

fs::path besideMe(const char* name) { return fs::read_symlink("/proc/self/exe").parent_path() / name; }

bool haveDisplay(benchmark::State& state) {
  const char* display = std::getenv("DISPLAY");
  if (display != nullptr && *display != '\0') return true;
  state.SkipWithError("DISPLAY is not set (scripts/bench.sh runs this under xvfb-run)");
  return false;
}

/// A spawned program, ended with SIGTERM (SDL turns it into a quit) when dropped.
class Child {
 public:
  /// Starts `program` with the extra `env` entries; its standard error is kept in a pipe
  /// when `keepStderr`, else dropped with its standard output.
  Child(const fs::path& program, const std::vector<std::string>& env, bool keepStderr = false) {
    int pipeFds[2] = {-1, -1};
    if (keepStderr && pipe(pipeFds) != 0) pipeFds[0] = pipeFds[1] = -1;
    started_ = Clock::now();
    pid_ = gn::bench::spawnQuietly({program.string()}, env, pipeFds[1], pipeFds[0]);
    if (pipeFds[1] >= 0) close(pipeFds[1]);
    stderr_ = pipeFds[0];
  }
  ~Child() {
    gn::bench::stopChild(pid_);
    if (stderr_ >= 0) close(stderr_);
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  [[nodiscard]] bool ok() const { return pid_ > 0; }
  [[nodiscard]] pid_t pid() const { return pid_; }
  [[nodiscard]] Clock::time_point started() const { return started_; }
  /// Waits for the program to end by itself and answers its standard error.
  std::string waitForErrorOutput() {
    std::string text;
    char buffer[4096];
    for (ssize_t n; stderr_ >= 0 && (n = read(stderr_, buffer, sizeof buffer)) > 0;)
      text.append(buffer, static_cast<std::size_t>(n));
    if (pid_ > 0) waitpid(pid_, nullptr, 0);
    pid_ = -1;
    return text;
  }

 private:
  pid_t pid_ = -1;
  int stderr_ = -1;
  Clock::time_point started_;
};

/// Watches the X server for the first content drawn on a new top-level window.
class DamageWatch {
 public:
  DamageWatch() : display_(XOpenDisplay(nullptr)) {
    int error = 0;
    if (display_ == nullptr || !XDamageQueryExtension(display_, &damageEvent_, &error)) return;
    // Damage on the root window covers everything drawn on the screen, the new window
    // included, from before the window exists: no race with its first drawing.
    XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
    XDamageCreate(display_, DefaultRootWindow(display_), XDamageReportRawRectangles);
    XSync(display_, False);
    ready_ = true;
  }
  ~DamageWatch() {
    if (display_ != nullptr) XCloseDisplay(display_);
  }
  DamageWatch(const DamageWatch&) = delete;
  DamageWatch& operator=(const DamageWatch&) = delete;

  [[nodiscard]] bool ready() const { return ready_; }
  /// Forgets what happened so far (the last program's window going away).
  void drain() {
    XSync(display_, False);
    while (XPending(display_) > 0) {
      XEvent event;
      XNextEvent(display_, &event);
    }
  }

  /// Milliseconds from `since` to the first drawing on the screen after a new top-level window
  /// was mapped, or nothing within `timeoutMs`.
  std::optional<double> firstDamage(Clock::time_point since, int timeoutMs) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    bool mapped = false;
    while (Clock::now() < deadline) {
      while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        if (event.type == MapNotify) mapped = true;
        if (mapped && event.type == damageEvent_ + XDamageNotify)
          return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
      }
      pollfd fd{ConnectionNumber(display_), POLLIN, 0};
      poll(&fd, 1, 5);
    }
    return std::nullopt;
  }

 private:
  Display* display_;
  int damageEvent_ = 0;
  bool ready_ = false;
};

std::optional<double> firstContentMs(DamageWatch& watch, const fs::path& program,
                                     const std::vector<std::string>& env) {
  if (!watch.ready()) {
    std::fprintf(stderr, "window_bench: no X display with the Damage extension\n");
    return std::nullopt;
  }
  watch.drain();
  Child child(program, env);
  if (!child.ok()) {
    std::fprintf(stderr, "window_bench: cannot start %s\n", program.c_str());
    return std::nullopt;
  }
  const auto ms = watch.firstDamage(child.started(), 5000);
  if (!ms) std::fprintf(stderr, "window_bench: %s showed nothing within 5 s\n", program.c_str());
  return ms;
}

const std::vector<std::string> kQuietApp{"SDL_AUDIODRIVER=dummy"};
const std::vector<std::string> kNoAudioApp{"SDL_AUDIODRIVER=no-such-driver"};

/// The app's environment for a benchmark's `audio_device` argument: 1 a working (dummy)
/// device, 0 none.
const std::vector<std::string>& audioEnvironment(const benchmark::State& state) {
  return state.range(0) == 1 ? kQuietApp : kNoAudioApp;
}

/// Runs a benchmark once with a working audio device and once with none.
void withAndWithoutAudioDevice(benchmark::internal::Benchmark* b) {
  b->ArgName("audio_device")->Arg(1)->Arg(0)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
}

/// The size the app's first window takes on this display, as "WIDTHxHEIGHT".
std::string appFirstWindowSize() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return "1280x720";
  const auto [width, height] = gn::window::firstWindowSize();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return std::to_string(width) + "x" + std::to_string(height);
}

void BM_FirstContent(benchmark::State& state) {
  if (!haveDisplay(state)) return;
  std::vector<double> app, minimal;
  DamageWatch watch;
  // The reference opens a window as large as the app's first one (which fits the screen),
  // so both put the same number of pixels on it.
  const std::string size = appFirstWindowSize();
  const std::vector<std::string> sameSize{"MINIMAL_WINDOW_SIZE=" + size};
  for (auto _ : state) {
    for (int run = 0; run < 11; ++run) {
      const auto a = firstContentMs(watch, besideMe("guitar-notes"), kQuietApp);
      const auto m = firstContentMs(watch, besideMe("minimal_sdl_window"), sameSize);
      if (!a || !m) {
        state.SkipWithError("no damage seen on a new window (is the X Damage extension there?)");
        return;
      }
      app.push_back(*a);
      minimal.push_back(*m);
    }
    state.SetIterationTime(median(app) / 1000);
  }
  state.SetLabel("window " + size);
  state.counters["app_ms"] = median(app);
  state.counters["minimal_sdl_ms"] = median(minimal);
  state.counters["ratio"] = median(app) / median(minimal);
}
BENCHMARK(BM_FirstContent)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

/// CPU time in nanoseconds of each live thread of `pid` so far (the scheduler's own figures).
std::map<std::string, long long> threadCpuNs(pid_t pid) {
  std::map<std::string, long long> times;
  std::error_code error;
  for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
    std::ifstream in(task.path() / "schedstat");
    long long onCpuNs = 0;
    if (in >> onCpuNs) times[task.path().filename().string()] = onCpuNs;
  }
  return times;
}

/// Share of one core `program` uses over `seconds`, after `settle` seconds of start-up. The
/// threads are looked at every 20 ms and each keeps the last time seen, so a thread that ends
/// meanwhile (a sound thread, say) still counts what it used up to its last look.
std::optional<double> idleShare(const fs::path& program, const std::vector<std::string>& env, double settle,
                                double seconds) {
  Child child(program, env);
  if (!child.ok()) return std::nullopt;
  std::this_thread::sleep_for(std::chrono::duration<double>(settle));
  const std::map<std::string, long long> before = threadCpuNs(child.pid());
  std::map<std::string, long long> last = before;
  const auto from = Clock::now();
  const auto until =
      from + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  while (Clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    for (const auto& [thread, ns] : threadCpuNs(child.pid())) last[thread] = ns;
  }
  const double elapsed = std::chrono::duration<double>(Clock::now() - from).count();
  long long usedNs = 0;
  for (const auto& [thread, ns] : last) {
    const auto was = before.find(thread);
    usedNs += ns - (was != before.end() ? was->second : 0);
  }
  return static_cast<double>(usedNs) / 1e9 / elapsed;
}

void BM_StillScreenCpu(benchmark::State& state) {
  if (!haveDisplay(state)) return;
  for (auto _ : state) {
    const auto app = idleShare(besideMe("guitar-notes"), audioEnvironment(state), 2, 10);
    const auto minimal = idleShare(besideMe("minimal_sdl_window"), {}, 2, 10);
    if (!app || !minimal) {
      state.SkipWithError("cannot start the programs");
      return;
    }
    state.counters["app_core_percent"] = *app * 100;
    state.counters["minimal_sdl_core_percent"] = *minimal * 100;
    state.SetIterationTime(*app);
  }
}
BENCHMARK(BM_StillScreenCpu)->Apply(withAndWithoutAudioDevice);

/// Frame 2's distance from frame 1, in frame periods, as the app reports it.
std::optional<double> secondFrameGap(const std::vector<std::string>& env) {
  std::vector<std::string> all = env;
  all.emplace_back("GN_FRAME_TIMES=1");
  all.emplace_back("GN_EXIT_AFTER_FRAMES=3");
  Child child(besideMe("guitar-notes"), all, true);
  if (!child.ok()) return std::nullopt;
  std::istringstream lines(child.waitForErrorOutput());
  std::optional<double> first, second;
  for (std::string line; std::getline(lines, line);) {
    long frame = 0;
    double ms = 0;
    if (std::sscanf(line.c_str(), "frame %ld: %lf ms", &frame, &ms) != 2) continue;
    if (frame == 1) first = ms;
    if (frame == 2) second = ms;
  }
  if (!first || !second) return std::nullopt;
  return (*second - *first) / kFramePeriodMs;
}

void BM_SecondFrame(benchmark::State& state) {
  if (!haveDisplay(state)) return;
  const std::vector<std::string>& env = audioEnvironment(state);
  std::vector<double> gaps;
  for (auto _ : state) {
    for (int run = 0; run < 7; ++run) {
      const auto gap = secondFrameGap(env);
      if (!gap) {
        state.SkipWithError("the app reported no frame times");
        return;
      }
      gaps.push_back(*gap);
    }
    state.SetIterationTime(median(gaps) * kFramePeriodMs / 1000);
  }
  state.counters["median_periods"] = median(gaps);
  state.counters["worst_periods"] = *std::max_element(gaps.begin(), gaps.end());
  state.counters["period_ms"] = kFramePeriodMs;
}
BENCHMARK(BM_SecondFrame)->Apply(withAndWithoutAudioDevice);

double processCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](timeval t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
  };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void BM_TimedDrillWindowFrame(benchmark::State& state) {
  if (!haveDisplay(state)) return;
  const int width = static_cast<int>(state.range(0)), height = width * 9 / 16;
  constexpr long kWarmUp = 30, kMeasured = 400;
  double drillMs = 0, presentMs = 0;
  for (auto _ : state) {
    OpenDrill app;
    gn::window::Window window("Drill frame benchmark");
    window.resize(width, height);
    // As fast as frames can go, so that the run is short; each frame does a display frame's work.
    double cpuAtStart = 0;
    window.run(app.stage(), 1000, [&] {
      if (window.framesDrawn() == kWarmUp) cpuAtStart = processCpuSeconds();
      return window.framesDrawn() < kWarmUp + kMeasured;
    });
    drillMs = (processCpuSeconds() - cpuAtStart) * 1000 / static_cast<double>(window.framesDrawn() - kWarmUp);

    // The reference: a whole frame of the window's size filled and presented, as the minimal
    // SDL program does once.
    SDL_Window* sdl = SDL_CreateWindow("Present reference", 0, 0, width, height, 0);
    SDL_Surface* surface = sdl != nullptr ? SDL_GetWindowSurface(sdl) : nullptr;
    if (surface == nullptr) {
      state.SkipWithError("cannot open the reference window");
      return;
    }
    const double before = processCpuSeconds();
    for (long i = 0; i < kMeasured; ++i) {
      SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, static_cast<Uint8>(i), 240, 230));
      SDL_UpdateWindowSurface(sdl);
      SDL_PumpEvents();
    }
    presentMs = (processCpuSeconds() - before) * 1000 / static_cast<double>(kMeasured);
    SDL_DestroyWindow(sdl);
    state.SetIterationTime(drillMs / 1000);
    benchmark::DoNotOptimize(app.questionFrame());
  }
  state.counters["drill_frame_cpu_ms"] = drillMs;
  state.counters["full_present_cpu_ms"] = presentMs;
  state.counters["ratio"] = drillMs / presentMs;
}
BENCHMARK(BM_TimedDrillWindowFrame)
    ->ArgName("width")
    ->Arg(1280)
    ->Arg(1920)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
