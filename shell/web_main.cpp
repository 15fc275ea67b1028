// guitar-notes in a web page. There is no main(): the page's script (web/site/app.js)
// calls one of two entry points once the app's code and fonts are in.
//
//   gn_app_start()        the app on the page's canvas, sound started after the first frame;
//                         0 when it cannot start (its fonts do not open)
//   gn_mirror_press(i)    the page's mirror of the controls (web/site/mirror.js): its
//   gn_mirror_focused(i)  button i pressed or focused; 0 when it stands for no control now
//   gn_console_open()     the automation console, fed by gn_console_execute (for
//                         scripts/web.sh console: same commands and answers as
//                         guitar-notes --headless; after gn_app_start, over the running app)

#include <emscripten.h>
#include <emscripten/eventloop.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <exception>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "build_settings.h"
#include "console/console.h"
#include "display/clip_registry.h"
#include "display/stage.h"
#include "display/stage_shape.h"
#include "language_on_show.h"
#include "services/services.h"
#include "sound/sound.h"
#include "store/persist.h"
#include "trace/trace.h"
#include "web/page.h"

namespace {

constexpr const char* kShellRootClass = "ShellRoot";
constexpr const char* kCanvas = "#stage";

gn::ClipPtr createShellRoot() { return gn::ClipRegistry::instance().create(kShellRootClass); }

/// The services of the page's one run (its stage among them), for whichever entry point
/// runs: the page lives as long as the program.
gn::Services& services() {
  static gn::Services s;
  return s;
}

gn::Stage& stage() { return services().stage; }

// clang-format off
EM_JS(void, setPageLanguage, (const char* code), { document.documentElement.lang = UTF8ToString(code); });
// clang-format on

/// The page's `lang` follows the language on show, so that a screen reader speaks the
/// page's texts in it and the browser offers no translation of them into the wrong one.
void followLanguageOnShow(gn::Stage& shown) {
  static std::string language = "en";
  const std::string_view now = gn::shell::languageOnShow(shown);
  if (now == language) return;
  language = now;
  setPageLanguage(language.c_str());
}

struct ConsoleRun {
  std::ostringstream out;
  std::string taken;
  std::unique_ptr<gn::console::Console> console;
};

/// The page the app runs on, once it has started.
std::unique_ptr<gn::web::Page>& shownPage() {
  static std::unique_ptr<gn::web::Page> page;
  return page;
}

ConsoleRun& consoleRun() {
  static ConsoleRun run;
  return run;
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE int gn_app_start() {
  std::unique_ptr<gn::web::Page>& page = shownPage();
  if (page) return 1;
  // The stage first: the shell's root puts its settings control on the stage it finds, laid
  // out for the page's shape (a phone's own stage), which the page keeps up afterwards.
  double cssW = 0, cssH = 0;
  emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
  gn::setStageShape(gn::shapeFor({static_cast<float>(cssW), static_cast<float>(cssH)}));
  gn::Stage& app = stage();
  gn::ClipPtr root = createShellRoot();
  if (!root) {
    gn::trace::write(std::string("the shell's root clip class \"") + kShellRootClass +
                     "\" is not registered");
    return 0;
  }
  app.setRoot(std::move(root));
  services().browser.useSystemBrowser(true);  // the learner's links open in new windows
  gn::Stage::addFrameStartWork(followLanguageOnShow);
  try {
    page = std::make_unique<gn::web::Page>(app, gn::settings::kFramesPerSecond, kCanvas);
  } catch (const std::exception& error) {
    // Through C's stderr: nothing in the page's code uses the C++ standard streams, so their
    // set-up (eight streams and their locales) is not linked in to run at the start.
    std::fprintf(stderr, "guitar-notes: %s\n", error.what());
    return 0;
  }
  // As on the desktop, sound starts once the first frame is on screen: in a task of its own,
  // so that the browser shows that frame without waiting for the audio to be set up. The
  // browser's store is opened then too: what the learner chose to keep comes back once it is
  // read, which waits for the rest of the code anyway.
  page->start([] {
    gn::progress::persist::open();
    emscripten_set_timeout([](void*) { gn::sound::init(true); }, 0, nullptr);
  });
  return 1;
}

EMSCRIPTEN_KEEPALIVE int gn_mirror_press(int index) {
  return shownPage() && shownPage()->pressMirrored(index) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int gn_mirror_focused(int index) {
  return shownPage() && shownPage()->focusMirrored(index) ? 1 : 0;
}

/// Opens the console: on a page of its own (a fresh stage, no window, no sound, as
/// `guitar-notes --headless`), or over the app running in this page, for tests that tap it
/// for real and ask what it did.
EMSCRIPTEN_KEEPALIVE void gn_console_open() {
  ConsoleRun& run = consoleRun();
  if (run.console) return;
  const bool appRunning = stage().root() != nullptr;
  run.console = std::make_unique<gn::console::Console>(services(), createShellRoot, run.out);
  if (appRunning && shownPage()) run.console->followPage([] { return shownPage()->cssSize(); });
  if (!appRunning) gn::sound::init(false);  // after the console, so its trace line shows as console output
}

/// Runs one command line of `length` bytes. Returns 0 once `quit` has been read.
EMSCRIPTEN_KEEPALIVE int gn_console_execute(const char* line, int length) {
  ConsoleRun& run = consoleRun();
  if (!run.console) return 0;
  return run.console->execute(std::string_view(line, static_cast<std::size_t>(length))) ? 1 : 0;
}

/// The console's exit status so far: 1 if any "!" was printed, else 0.
EMSCRIPTEN_KEEPALIVE int gn_console_status() {
  const ConsoleRun& run = consoleRun();
  return run.console ? run.console->exitStatus() : 0;
}

/// Takes what the console printed since the last call; its length is then
/// gn_console_taken_length(). The bytes stay valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* gn_console_take_output() {
  ConsoleRun& run = consoleRun();
  run.taken = run.out.str();
  run.out.str({});
  return run.taken.data();
}
EMSCRIPTEN_KEEPALIVE int gn_console_taken_length() { return static_cast<int>(consoleRun().taken.size()); }

}  // extern "C"
