// guitar-notes: the app in a window, or headless under the automation console
// (the options are in command_line.cpp).
//
// For the start-up benchmark only (bench/startup_bench.cpp), not for users:
//   GN_EXIT_AFTER_FRAMES=N guitar-notes   taps the shell's button_1 at once, so the first frame
//                                         drawn is the content's home screen, and quits after
//                                         N frames have been drawn (the loop does not sleep on
//                                         a still screen meanwhile)

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "app_icon.h"
#include "build_settings.h"
#include "command_line.h"
#include "console/console.h"
#include "console_streams.h"
#include "display/clip_registry.h"
#include "display/stage.h"
#include "listen/hearing.h"
#include "loader/module_preload.h"
#include "services/services.h"
#include "settings/run_settings.h"
#include "sound/sound.h"
#include "store/progress.h"
#include "window/start_environment.h"
#include "window/window.h"

namespace {

constexpr const char* kShellRootClass = "ShellRoot";

using gn::shell::Options;

/// The run's settings asked for on the command line (listening may stay off: see its trace
/// line), over those a kept progress brought back.
void applyRunSettings(const Options& options) {
  if (options.leftHanded) gn::run_settings::setLeftHanded(true);
  if (options.listen) gn::listen::setListening(true);
  if (options.keepProgress) gn::progress::startKeeping();
}

gn::ClipPtr createShellRoot() { return gn::ClipRegistry::instance().create(kShellRootClass); }

/// GN_EXIT_AFTER_FRAMES, when it holds a whole number from 1 up.
std::optional<long> framesBeforeExit() {
  const char* value = std::getenv("GN_EXIT_AFTER_FRAMES");
  if (value == nullptr) return std::nullopt;
  char* end = nullptr;
  const long frames = std::strtol(value, &end, 10);
  if (end == value || *end != '\0' || frames < 1) return std::nullopt;
  return frames;
}

int runHeadless(const Options& options) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  std::ifstream scriptFile;
  if (const std::optional<std::string> refusal = gn::shell::inputRefusal(options.script)) {
    std::cerr << "guitar-notes: " << *refusal << "\n";
    return gn::shell::kUsageStatus;
  }
  if (options.script) {
    scriptFile.open(*options.script);
    if (!scriptFile) {
      std::cerr << "guitar-notes: cannot read the script " << *options.script << "\n";
      return gn::shell::kUsageStatus;
    }
  }
  std::istream& commands = options.script ? static_cast<std::istream&>(scriptFile) : std::cin;
  gn::Services services;
  int status = 0;
  {
    gn::console::Console console(services, createShellRoot, std::cout);
    gn::sound::init(false);  // after the console, so its trace line shows as console output
    applyRunSettings(options);
    status = console.run(commands);
  }
  gn::listen::shutdown();
  gn::sound::shutdown();
  // Commands that all went well are no success when the rest of them could not be read or
  // their answers were lost.
  if (gn::shell::readFailed(commands)) {
    std::cerr << "guitar-notes: reading "
              << (options.script ? "the script " + *options.script : "standard input")
              << " stopped on a read error\n";
    status = gn::shell::kUsageStatus;
  }
  if (gn::shell::outputLost()) {
    std::cerr << "guitar-notes: the console's answers could not be written to standard output\n";
    status = gn::shell::kUsageStatus;
  }
  return status;
}

/// For the benchmarks: with GN_FRAME_TIMES set, the first display frames' times since the
/// window opened go to standard error ("frame N: T ms").
void reportFrameTimes(gn::window::Window& window) {
  if (std::getenv("GN_FRAME_TIMES") == nullptr) return;
  window.onFrameDrawn([&window, opened = std::chrono::steady_clock::now()](bool) {
    if (window.framesDrawn() > 3) return;
    const std::chrono::duration<double, std::milli> since = std::chrono::steady_clock::now() - opened;
    std::fprintf(stderr, "frame %ld: %.2f ms\n", window.framesDrawn(), since.count());
  });
}

int runWindowed(const Options& options) {
  int status = 1;
  {
    // Before any thread starts: what SDL's video start must find in the environment.
    std::optional<gn::window::StartEnvironment> startEnvironment;
    startEnvironment.emplace();
    gn::Services services;
    // The lessons' module is opened while the window starts (SDL's video takes several
    // milliseconds waiting on the X server): opening the lessons, at once or at the learner's
    // first tap, then finds it mapped and its classes registered.
    const gn::ModulePreload lessons(gn::run_settings::moduleFile());
    services.browser.useSystemBrowser(true);  // the learner's links open in the system browser
    gn::Stage& stage = services.stage;
    gn::ClipPtr root = createShellRoot();
    if (!root) {
      std::cerr << "guitar-notes: the shell's root clip class \"" << kShellRootClass
                << "\" is not registered; the executable was built without the shell\n";
    } else {
      stage.setRoot(std::move(root));
      // A window takes up what the learner chose to keep; a console run starts clean
      // unless told where its store is (`set data`) or to keep progress.
      gn::progress::resume();
      applyRunSettings(options);
      try {
        gn::window::Window window("Guitar Notes");
        startEnvironment.reset();
        std::function<bool()> keepRunning;
        if (const std::optional<long> frames = framesBeforeExit()) {
          keepRunning = [&stage, &window, frames, loaded = false]() mutable {
            if (!loaded) {
              loaded = true;
              if (gn::DisplayObject* load = stage.root()->child("button_1")) stage.tap(*load);
            }
            return window.framesDrawn() < *frames;
          };
        }
        // Sound starts on a thread of its own once the first frame is on screen: opening
        // the audio device and reading the SoundFont take longer than the rest of the
        // start-up, and must never hold up a frame. The icon, which no one sees before the
        // window's content, is decoded and handed over then too.
        bool soundStarted = false;
        auto startSoundThenGoOn = [&window, &soundStarted, keepRunning] {
          if (keepRunning && !keepRunning()) return false;
          if (!soundStarted && window.framesDrawn() > 0) {
            soundStarted = true;
            window.setIcon(gn::assets::appIconPng());
            gn::sound::initInBackground();
          }
          gn::sound::poll();
          return true;
        };
        // Frames keep coming, even on a still stage, until the sound has started and while it
        // has work (a note ringing, the device to close), and for the benchmarks' frame count.
        const bool countsFrames = keepRunning != nullptr;
        auto wantsFrames = [&soundStarted, countsFrames] {
          return countsFrames || !soundStarted || gn::sound::needsPolling();
        };
        reportFrameTimes(window);
        status = window.run(stage, gn::settings::kFramesPerSecond, startSoundThenGoOn, wantsFrames);
      } catch (const std::runtime_error& error) {
        std::cerr << "guitar-notes: " << error.what() << "\n";
      }
    }
  }  // the run's mixer and hearing shut down with its services
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  gn::shell::holdStandardStreams();
  const gn::shell::ParsedCommandLine parsed = gn::shell::parseCommandLine({argv + 1, argv + argc});
  if (parsed.error) {
    std::cerr << *parsed.error;
    return gn::shell::kUsageStatus;
  }
  const Options& options = parsed.options;
  switch (options.action) {
    case Options::Action::Help:
      gn::shell::printHelp(std::cout);
      return 0;
    case Options::Action::Version:
      gn::shell::printVersion(std::cout);
      return 0;
    case Options::Action::Run:
      break;
  }
  const int status = options.headless ? runHeadless(options) : runWindowed(options);
  SDL_Quit();
  return status;
}
