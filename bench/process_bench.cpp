// The whole app as a process: start-up to the home screen (headless under the console, and in
// a window when DISPLAY is set), the peak memory of a run through every section, and the
// memory after many loads and unloads of the content module. Each iteration spawns
// guitar-notes from beside this benchmark and waits for it; times are real (wall) time.
//
// Counters: max_rss_MiB is the largest resident set any of the spawned runs reached.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "spawned_process.h"

namespace {

namespace fs = std::filesystem;

struct Run {
  bool ok = false;
  std::string problem;
  double seconds = 0;
  double maxRssMiB = 0;
};

fs::path appPath() { return fs::read_symlink("/proc/self/exe").parent_path() / "guitar-notes"; }

/// Runs guitar-notes with `args` and the extra `env` entries ("NAME=value"); its output goes
/// to /dev/null.
Run runApp(const std::vector<std::string>& args, const std::vector<std::string>& env = {}) {
  const std::string program = appPath().string();
  std::vector<std::string> command{program};
  command.insert(command.end(), args.begin(), args.end());

  Run run;
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = gn::bench::spawnQuietly(command, env);
  if (pid <= 0) {
    run.problem = "cannot start " + program;
    return run;
  }
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) {
    run.problem = "lost the child process";
    return run;
  }
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.maxRssMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;  // Linux counts it in KiB
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  if (!run.ok) run.problem = "guitar-notes ended with status " + std::to_string(status);
  return run;
}

/// Writes a console script to a file of its own, removed when the benchmark ends.
class Script {
 public:
  Script(const std::string& name, const std::string& text)
      : path_(fs::temp_directory_path() / ("gn_bench_" + std::to_string(getpid()) + "_" + name + ".cmd")) {
    std::ofstream(path_) << text;
  }
  ~Script() { fs::remove(path_); }
  Script(const Script&) = delete;
  Script& operator=(const Script&) = delete;
  [[nodiscard]] std::string path() const { return path_.string(); }

 private:
  fs::path path_;
};

/// Times runs of the app and reports the largest resident set among them.
void timeRuns(benchmark::State& state, const std::vector<std::string>& args,
              const std::vector<std::string>& env = {}) {
  double maxRss = 0;
  for (auto _ : state) {
    const Run run = runApp(args, env);
    if (!run.ok) {
      state.SkipWithError(run.problem.c_str());
      return;
    }
    state.SetIterationTime(run.seconds);
    maxRss = std::max(maxRss, run.maxRssMiB);
  }
  state.counters["max_rss_MiB"] = maxRss;
}

// --- Start-up to the home screen -------------------------------------------------------------

void BM_StartUpHeadless(benchmark::State& state) {
  // The shell starts; button_1 loads the content module, whose root stops on its home screen.
  // The reference, run alternately with it: the same executable answering --version, which
  // is the spawn and the dynamic linking of every library the app starts with, and no more.
  const Script script("home", "start\ntap button_1\nquit\n");
  std::vector<double> app, reference;
  double maxRss = 0;
  for (auto _ : state) {
    const Run floor = runApp({"--version"});
    const Run run = runApp({"--script", script.path()});
    if (!run.ok || !floor.ok) {
      state.SkipWithError((run.ok ? floor : run).problem.c_str());
      return;
    }
    state.SetIterationTime(run.seconds);
    app.push_back(run.seconds * 1000);
    reference.push_back(floor.seconds * 1000);
    maxRss = std::max(maxRss, run.maxRssMiB);
  }
  const auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
  };
  state.counters["max_rss_MiB"] = maxRss;
  state.counters["app_median_ms"] = median(app);
  state.counters["version_only_median_ms"] = median(reference);
  state.counters["ratio"] = median(reference) > 0 ? median(app) / median(reference) : 0;
}
BENCHMARK(BM_StartUpHeadless)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21);

/// Until the home screen's first frame has been drawn in the window; the app then quits.
void BM_StartUpWindowed(benchmark::State& state) {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') {
    state.SkipWithError("DISPLAY is not set (scripts/bench.sh runs this under xvfb-run)");
    return;
  }
  std::vector<std::string> env{"GN_EXIT_AFTER_FRAMES=1"};
  // 1: SDL's software renderer, without the OpenGL window framebuffer SDL would otherwise
  // set up for it; where there is no GPU (Xvfb) the default renderer is Mesa's llvmpipe.
  if (state.range(0) == 1) {
    env.emplace_back("SDL_RENDER_DRIVER=software");
    env.emplace_back("SDL_FRAMEBUFFER_ACCELERATION=0");
  }
  timeRuns(state, {}, env);
}
BENCHMARK(BM_StartUpWindowed)
    ->ArgName("software_renderer")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// --- Memory --------------------------------------------------------------------------------------

struct SectionRoute {
  const char* homeButton;
  const char* pickerButton;
  const char* screenSuffix;  ///< exercise 2's screens are the "copy" classes in track zoom_tab
};

// Every track and language: the home screen's button for the track, then the picker's button.
constexpr SectionRoute kSections[] = {
    {"btn_zoom_esp", "btn_esp", ""},
    {"btn_zoom_esp", "btn_ing", ""},
    {"btn_zoom_esp", "btn_ital", ""},
    {"btn_zoom_esp", "btn_fran", ""},
    {"btn_zoom_esp", "btn_port", ""},
    {"btn_zoom_tab_esp", "btn_esp_bis", "copy"},
    {"btn_zoom_tab_esp", "btn_ing_bis", "copy"},
    {"btn_zoom_tab_esp", "btn_ital_bis", "copy"},
    {"btn_zoom_tab_esp", "btn_fran_bis", "copy"},
    {"btn_zoom_tab_esp", "btn_port_bis", "copy"},
};

/// Opens exercise 2 of a kind, answers question 1 (slot btn_E4: exercise 2 has no slot
/// rotation) a few times with the draw held on question 1, lets the screen run, closes it.
void driveExercise(std::ostream& out, const std::string& menu, const std::string& kind,
                   const std::string& screenSuffix) {
  const std::string launcher = menu + "/launcher_2_" + kind;
  const std::string screen = launcher + "/@mc_ej_esp_" + kind + "2" + screenSuffix;
  out << "tap " << launcher << "/btn_notas_jalar\n"
      << "tap " << screen << "/btn_play_ej_esp_1\n";
  for (int answer = 0; answer < 3; ++answer) out << "random 0\ntap " << screen << "/btn_E4\nstep 9\n";
  out << "step 40\ntap " << screen << "/btn_cerrar_ej\nstep 3\n";
}

std::string fullRunScript(const std::string& screenshot) {
  std::ostringstream out;
  out << "start\n";
  bool first = true;
  for (const SectionRoute& section : kSections) {
    out << (first ? "tap button_1\n" : "tap button_1\ntap button_1\n");  // a fresh module each time
    first = false;
    const std::string root = "contentLoader/ContentRoot";
    const std::string menu = root + "/section_menu";
    out << "tap " << root << "/" << section.homeButton << "\ntap " << root << "/" << section.pickerButton
        << "\nstep 3\nscreenshot " << screenshot << "\n";
    driveExercise(out, menu, "con", section.screenSuffix);
    driveExercise(out, menu, "sin", section.screenSuffix);
    const std::string panel = menu + "/notes_panel";
    const std::string pages = panel + "/note_sheets";
    out << "tap " << panel << "/btn_notas_jalar\nstep\nscreenshot " << screenshot << "\n"
        << "tap " << pages << "/btn_next_1\nstep\ntap " << pages << "/btn_next_2\nstep\nscreenshot "
        << screenshot << "\ntap " << pages << "/btn_prev_2\ntap " << pages << "/btn_prev_1\ntap " << pages
        << "/btn_prev\nstep 3\n";
    for (const char* button : {"button_3", "button_20", "button_34"})
      out << "tap " << menu << "/note_chart/" << button << "\nstep 12\n";
    out << "screenshot " << screenshot << "\n";
    const std::string more = menu + "/more_screen";
    out << "tap " << more << "/btn_mas\nstep\ntap " << more << "/btn_guit\nstep\nscreenshot " << screenshot
        << "\ntap " << more << "/btn_cerrar_mas\nstep 3\n";
  }
  out << "quit\n";
  return out.str();
}

void BM_PeakMemoryOfAFullRun(benchmark::State& state) {
  const fs::path shot = fs::temp_directory_path() / ("gn_bench_" + std::to_string(getpid()) + "_shot.png");
  const Script script("full_run", fullRunScript(shot.string()));
  timeRuns(state, {"--script", script.path()});
  fs::remove(shot);
}
BENCHMARK(BM_PeakMemoryOfAFullRun)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

/// Loads and unloads the module `cycles` times through the shell's button, frames stepped
/// between, with a section opened while it is loaded.
void BM_MemoryAfterLoadCycles(benchmark::State& state) {
  std::ostringstream out;
  out << "start\n";
  for (long cycle = 0; cycle < state.range(0); ++cycle) {
    out << "tap button_1\nstep 2\ntap contentLoader/ContentRoot/btn_zoom_esp\ntap "
           "contentLoader/ContentRoot/btn_esp\n"
           "step 3\ntap button_1\nstep 4\n";
  }
  out << "quit\n";
  const Script script("cycles_" + std::to_string(state.range(0)), out.str());
  timeRuns(state, {"--script", script.path()});
}
BENCHMARK(BM_MemoryAfterLoadCycles)
    ->ArgName("cycles")
    ->Arg(30)
    ->Arg(300)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
