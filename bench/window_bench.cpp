// The desktop window as a user meets it, measured from outside the process where that is
// how the user sees it, each figure beside a reference measured in the same run:
//
// BM_FirstContent         spawn to the first content on screen, seen as the first X damage
//                         on the new window (the X Damage extension), for the app (on its
//                         shell's screen, or lessons:1 with the lessons opened at once) and
//                         for minimal_sdl_window (SDL2's least: open a window surface as large
//                         as the app's first window, present one frame), plain and skipping
//                         X's Compose table as the app does, interleaved run by run. Counters:
//                         medians; ratio is to the reference that skips the Compose table.
// BM_WindowMemory         VmRSS 4 s after the start, the app (home screen shown, sound started
//                         on SDL's dummy device) against minimal_sdl_window of the same size;
//                         three runs each, alternately.
// BM_StillScreen          CPU time of the whole process (every thread, /proc) over 10 s on a
//                         still screen (the shell's, home, a section, a drill's intro: reached
//                         by real presses), as a share of one core, and its wake-ups a second
//                         (the threads' context switches); the reference is the minimal SDL
//                         program idling over the same 10 s.
// BM_SecondFrame          the gap from frame 1 to frame 2 as the app reports it
//                         (GN_FRAME_TIMES), in frame periods, with a working audio device
//                         (SDL's dummy driver) and with none (a driver that does not exist).
// BM_TimedDrillWindowFrame  CPU per display frame (getrusage) of a running timed drill in a
//                         real window of the given width (16:9) at 24 frames a second in real
//                         time: drawn, compared, repainted where it changed and presented. The
//                         reference presents the same rectangles, frame by frame, at the same
//                         rate in a window of the same size. Three runs each, alternately.
//                         shared_pixels:1 presents the window's own pixels shared with X
//                         (no round trip) instead of SDL's window surface.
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
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "open_drill.h"
#include "spawned_process.h"
#include "window/window.h"
#include "x_presser.h"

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
  std::vector<double> app, minimal, noCompose;
  DamageWatch watch;
  // The references open a window as large as the app's first one (which fits the screen),
  // so all put the same number of pixels on it; the second also skips X's Compose table,
  // as the app does (SDL's input method reads the locale's whole table otherwise).
  const std::string size = appFirstWindowSize();
  const std::vector<std::string> sameSize{"MINIMAL_WINDOW_SIZE=" + size};
  const std::vector<std::string> sameSizeNoCompose{"MINIMAL_WINDOW_SIZE=" + size, "XCOMPOSEFILE=/dev/null"};
  // lessons:1 opens the lessons at once (as GN_EXIT_AFTER_FRAMES does), so the first frame
  // loads and shows them.
  std::vector<std::string> appEnv = kQuietApp;
  if (state.range(0) == 1) appEnv.emplace_back("GN_EXIT_AFTER_FRAMES=100000");
  // shared_pixels:1 has the window paint into pixels of its own shared with X
  // (GN_WINDOW_SHARED_PIXELS) instead of SDL's window surface.
  if (state.range(1) == 1) appEnv.emplace_back("GN_WINDOW_SHARED_PIXELS=1");
  for (auto _ : state) {
    for (int run = 0; run < 11; ++run) {
      const auto a = firstContentMs(watch, besideMe("guitar-notes"), appEnv);
      const auto m = firstContentMs(watch, besideMe("minimal_sdl_window"), sameSize);
      const auto n = firstContentMs(watch, besideMe("minimal_sdl_window"), sameSizeNoCompose);
      if (!a || !m || !n) {
        state.SkipWithError("no damage seen on a new window (is the X Damage extension there?)");
        return;
      }
      app.push_back(*a);
      minimal.push_back(*m);
      noCompose.push_back(*n);
    }
    state.SetIterationTime(median(app) / 1000);
  }
  state.SetLabel("window " + size);
  state.counters["app_ms"] = median(app);
  state.counters["minimal_sdl_ms"] = median(minimal);
  state.counters["minimal_no_compose_ms"] = median(noCompose);
  state.counters["ratio"] = median(app) / median(noCompose);
  state.counters["ratio_to_minimal"] = median(app) / median(minimal);
}
BENCHMARK(BM_FirstContent)
    ->ArgNames({"lessons", "shared_pixels"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

/// The resident memory (VmRSS) of process `pid`, in MiB, or nothing.
std::optional<double> residentMiB(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    long kB = 0;
    if (std::sscanf(line.c_str(), "VmRSS: %ld kB", &kB) == 1) return static_cast<double>(kB) / 1024;
  }
  return std::nullopt;
}

/// The resident memory of `program` 4 s after its start (the app: its home screen shown, its
/// sound started and closed again once silent).
std::optional<double> settledMiB(const fs::path& program, const std::vector<std::string>& env) {
  Child child(program, env);
  if (!child.ok()) return std::nullopt;
  std::this_thread::sleep_for(std::chrono::seconds(4));
  return residentMiB(child.pid());
}

void BM_WindowMemory(benchmark::State& state) {
  if (!haveDisplay(state)) return;
  const std::string size = appFirstWindowSize();
  const std::vector<std::string> sameSize{"MINIMAL_WINDOW_SIZE=" + size};
  std::vector<double> app, minimal;
  for (auto _ : state) {
    for (int run = 0; run < 3; ++run) {
      const auto a = settledMiB(besideMe("guitar-notes"), kQuietApp);
      const auto m = settledMiB(besideMe("minimal_sdl_window"), sameSize);
      if (!a || !m) {
        state.SkipWithError("cannot read a window's memory");
        return;
      }
      app.push_back(*a);
      minimal.push_back(*m);
    }
    state.SetIterationTime(median(app) / 1000);
  }
  state.SetLabel("window " + size);
  state.counters["app_MiB"] = median(app);
  state.counters["minimal_sdl_MiB"] = median(minimal);
  state.counters["ratio"] = median(app) / median(minimal);
}
BENCHMARK(BM_WindowMemory)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

/// What the scheduler has counted for one thread so far: its time on a CPU and how often it
/// was switched out (each wait that ends is a wake-up).
struct ThreadUse {
  long long onCpuNs = 0;
  long long switches = 0;
};

/// The scheduler's figures for each live thread of `pid` so far.
std::map<std::string, ThreadUse> threadUse(pid_t pid) {
  std::map<std::string, ThreadUse> use;
  std::error_code error;
  for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
    std::ifstream schedstat(task.path() / "schedstat");
    ThreadUse u;
    if (!(schedstat >> u.onCpuNs)) continue;
    std::ifstream status(task.path() / "status");
    for (std::string line; std::getline(status, line);) {
      long long n = 0;
      if (std::sscanf(line.c_str(), "voluntary_ctxt_switches: %lld", &n) == 1 ||
          std::sscanf(line.c_str(), "nonvoluntary_ctxt_switches: %lld", &n) == 1)
        u.switches += n;
    }
    use[task.path().filename().string()] = u;
  }
  return use;
}

struct Idle {
  double coreShare = 0;
  double wakeupsPerSecond = 0;
};

/// The share of one core process `pid` uses over `seconds`, and its wake-ups a second. The
/// threads are looked at every 20 ms and each keeps the last figures seen, so a thread that
/// ends meanwhile (a sound thread, say) still counts what it used up to its last look.
Idle idleUse(pid_t pid, double seconds) {
  const std::map<std::string, ThreadUse> before = threadUse(pid);
  std::map<std::string, ThreadUse> last = before;
  const auto from = Clock::now();
  const auto until =
      from + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  while (Clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    for (const auto& [thread, use] : threadUse(pid)) last[thread] = use;
  }
  const double elapsed = std::chrono::duration<double>(Clock::now() - from).count();
  long long usedNs = 0, switches = 0;
  for (const auto& [thread, use] : last) {
    const auto was = before.find(thread);
    usedNs += use.onCpuNs - (was != before.end() ? was->second.onCpuNs : 0);
    switches += use.switches - (was != before.end() ? was->second.switches : 0);
  }
  return {static_cast<double>(usedNs) / 1e9 / elapsed, static_cast<double>(switches) / elapsed};
}

/// The still screens measured, and the parts pressed on the way from the shell to each.
struct StillScreen {
  const char* name;
  std::vector<std::string> parts;
};
const std::vector<StillScreen>& stillScreens() {
  static const std::vector<StillScreen> screens = [] {
    const std::vector<std::string>& section = gn::bench::pathToSection();
    std::vector<std::string> drillIntro = section;
    drillIntro.emplace_back("contentLoader/ContentRoot/section_menu/launcher_1_con/btn_notas_jalar");
    return std::vector<StillScreen>{
        {"shell", {}}, {"home", {section.front()}}, {"section", section}, {"drill intro", drillIntro}};
  }();
  return screens;
}

void BM_StillScreen(benchmark::State& state) {
  if (!haveDisplay(state)) return;
  const StillScreen& screen = stillScreens()[static_cast<std::size_t>(state.range(0))];
  const std::vector<gn::bench::StagePoint> path =
      gn::bench::partCentres(besideMe("guitar-notes"), screen.parts);
  if (path.size() != screen.parts.size()) {
    state.SkipWithError("the headless app did not answer the parts' bounds");
    return;
  }
  for (auto _ : state) {
    Idle app, minimal;
    try {
      gn::bench::Presser presser;
      Child child(besideMe("guitar-notes"), kQuietApp);
      if (!child.ok() || !presser.findWindow("Guitar Notes")) {
        state.SkipWithError("the app showed no window");
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1500));  // the first frame, then sound starts
      for (const gn::bench::StagePoint& point : path) {
        presser.press(point);
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
      }
      std::this_thread::sleep_for(std::chrono::seconds(2));
      app = idleUse(child.pid(), 10);
    } catch (const std::runtime_error& error) {
      state.SkipWithError(error.what());
      return;
    }
    Child reference(besideMe("minimal_sdl_window"), {});
    if (!reference.ok()) {
      state.SkipWithError("cannot start the reference");
      return;
    }
    std::this_thread::sleep_for(std::chrono::seconds(2));
    minimal = idleUse(reference.pid(), 10);
    state.SetIterationTime(app.coreShare);
    state.counters["app_core_percent"] = app.coreShare * 100;
    state.counters["app_wakeups_per_s"] = app.wakeupsPerSecond;
    state.counters["minimal_sdl_core_percent"] = minimal.coreShare * 100;
    state.counters["minimal_sdl_wakeups_per_s"] = minimal.wakeupsPerSecond;
  }
  state.SetLabel(screen.name);
}
BENCHMARK(BM_StillScreen)
    ->ArgName("screen")
    ->DenseRange(0, 3)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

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

/// What each measured frame presented, in window pixels (nothing for a frame that changed
/// nothing on the screen).
using PresentedFrames = std::vector<std::vector<gn::render::PixelRect>>;

constexpr int kDrillFps = 24;
constexpr long kDrillWarmUp = 24, kDrillMeasured = 144;  // a second, then six at the display's rate

/// CPU per frame of a running timed drill in a window of `width`×`height`, at the display's
/// rate in real time; `frames` gets what each measured frame presented.
double drillFrameCpuMs(int width, int height, PresentedFrames& frames) {
  OpenDrill app;
  gn::window::Window window("Drill frame benchmark");
  window.resize(width, height);
  double cpuAtStart = 0;
  bool measuring = false;
  frames.clear();
  window.onFrameDrawn([&](bool presented) {
    if (!measuring) return;
    frames.push_back(presented ? window.lastPresented() : std::vector<gn::render::PixelRect>{});
  });
  window.run(app.stage(), kDrillFps, [&] {
    if (!measuring && window.framesDrawn() >= kDrillWarmUp) {
      measuring = true;
      cpuAtStart = processCpuSeconds();
    }
    return static_cast<long>(frames.size()) < kDrillMeasured;
  });
  benchmark::DoNotOptimize(app.questionFrame());
  return (processCpuSeconds() - cpuAtStart) * 1000 / static_cast<double>(frames.size());
}

/// The reference: the least an SDL2 program does to present the same rectangles at the same
/// rate in a window of the same size (each filled with a colour of its frame, then sent with
/// SDL_UpdateWindowSurfaceRects), waiting for events between frames as the app does. CPU
/// per frame.
double samePresentsCpuMs(int width, int height, const PresentedFrames& frames) {
  SDL_Window* sdl = SDL_CreateWindow("Present reference", 0, 0, width, height, 0);
  SDL_Surface* surface = sdl != nullptr ? SDL_GetWindowSurface(sdl) : nullptr;
  if (surface == nullptr) return 0;
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 245, 240, 230));
  SDL_UpdateWindowSurface(sdl);
  const auto period =
      std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / kDrillFps));
  auto due = Clock::now();
  const double before = processCpuSeconds();
  std::vector<SDL_Rect> rects;
  Uint8 shade = 0;
  for (const std::vector<gn::render::PixelRect>& frame : frames) {
    for (SDL_Event event; SDL_PollEvent(&event) != 0;) {
    }
    if (!frame.empty()) {
      rects.clear();
      const Uint32 colour = SDL_MapRGB(surface->format, shade += 8, 240, 230);
      for (const gn::render::PixelRect& r : frame) {
        rects.push_back({r.x, r.y, r.w, r.h});
        SDL_FillRect(surface, &rects.back(), colour);
      }
      SDL_UpdateWindowSurfaceRects(sdl, rects.data(), static_cast<int>(rects.size()));
    }
    due += period;
    const auto wait = std::chrono::duration<double, std::milli>(due - Clock::now()).count();
    if (wait > 0) SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(wait)));
  }
  const double ms = (processCpuSeconds() - before) * 1000 / static_cast<double>(frames.size());
  SDL_DestroyWindow(sdl);
  return ms;
}

void BM_TimedDrillWindowFrame(benchmark::State& state) {
  if (!haveDisplay(state)) return;
  const int width = static_cast<int>(state.range(0)), height = width * 9 / 16;
  // 1: the window presents its own pixels shared with X, without a round trip, instead of
  // SDL's surface (which waits for the server after each present).
  if (state.range(1) == 1) setenv("GN_WINDOW_SHARED_PIXELS", "1", 1);
  std::vector<double> drill, reference;
  double presentedShare = 0, pixelsPerFrame = 0;
  for (auto _ : state) {
    // Run by run, the drill and then its reference, so that both meet the same load.
    for (int run = 0; run < 3; ++run) {
      PresentedFrames frames;
      drill.push_back(drillFrameCpuMs(width, height, frames));
      if (frames.empty()) {
        state.SkipWithError("the drill drew no frames");
        return;
      }
      const double ms = samePresentsCpuMs(width, height, frames);
      if (ms <= 0) {
        state.SkipWithError("cannot open the reference window");
        return;
      }
      reference.push_back(ms);
      long presented = 0, pixels = 0;
      for (const auto& frame : frames) {
        presented += frame.empty() ? 0 : 1;
        for (const gn::render::PixelRect& r : frame) pixels += static_cast<long>(r.w) * r.h;
      }
      presentedShare = static_cast<double>(presented) / static_cast<double>(frames.size());
      pixelsPerFrame = static_cast<double>(pixels) / static_cast<double>(frames.size());
    }
    state.SetIterationTime(median(drill) / 1000);
  }
  unsetenv("GN_WINDOW_SHARED_PIXELS");
  state.counters["drill_frame_cpu_ms"] = median(drill);
  state.counters["same_presents_cpu_ms"] = median(reference);
  state.counters["ratio"] = median(drill) / median(reference);
  state.counters["presented_share"] = presentedShare;
  state.counters["pixels_per_frame"] = pixelsPerFrame;
}
BENCHMARK(BM_TimedDrillWindowFrame)
    ->ArgNames({"width", "shared_pixels"})
    ->ArgsProduct({{1280, 1920}, {0, 1}})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
