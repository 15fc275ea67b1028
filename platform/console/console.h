#pragma once
// The automation console: drives a stage from command lines and answers on an output stream.
//
// Output lines: "trace: TEXT" for each debug-trace line the moment it is written, "= ANSWER"
// for each query ("=" alone when the answer is empty), "! REASON" for a bad command, bad
// arguments, a path that matches nothing or an object of the wrong kind. The console goes on
// after a "!"; the run's exit status is then 1.

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

#include "display/clip.h"
#include "display/stage.h"
#include "services/services.h"
#include "trace/trace.h"

namespace gn::render {
class HeadlessRenderer;
}

namespace gn::console {

struct Command;

class Console {
 public:
  using ShellFactory = std::function<ClipPtr()>;

  /// Drives the run of `services` on its stage; `createShellRoot` builds the shell's root at
  /// `start`. Over a stage that already has its root (an app running in a web page) the console
  /// drives that app as it is, as if `start` had been given. The run's trace lines go to `out`
  /// for as long as the console lives.
  Console(Services& services, ShellFactory createShellRoot, std::ostream& out);
  ~Console();
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  /// The console runs over an app already shown on a page (the web's): `scale` answers for
  /// that page, whose size in CSS px `cssSize` tells.
  void followPage(std::function<Size()> cssSize) { pageSize_ = std::move(cssSize); }

  /// Runs one command line. Returns false once `quit` has been read.
  bool execute(std::string_view line);
  /// Runs every line of `in` until `quit` or its end. Returns the exit status.
  int run(std::istream& in);

  /// 1 if any "!" was printed, else 0.
  [[nodiscard]] int exitStatus() const { return failed_ ? 1 : 0; }
  /// Display frames per second chosen by `set fps` (a windowed run paces by it; headless
  /// runs ignore it).
  [[nodiscard]] int framesPerSecond() const { return fps_; }
  [[nodiscard]] bool started() const { return started_; }

 private:
  void runCommand(const Command& command);
  void set(const std::string& key, const std::string& value);
  void start();
  /// The object at `path`, or null after printing why there is none.
  DisplayObject* find(std::string_view path);
  Clip* findClip(std::string_view path);
  void screenshot(const std::string& file, const std::string& scaleWord);
  /// Gives the renderer the stage's pixels at `scale` for the stage's shape now.
  void fitRenderer(float scale);
  /// The picture of a page of the viewport's size: the stage letterboxed in W×H×DPR pixels.
  void pageScreenshot(const std::string& file);
  /// CSS px per stage px on the page: the one the console runs over, else one of the
  /// viewport's size.
  [[nodiscard]] float pageScale() const;
  /// `= x y w h PATH; …` for every control a tap can reach now, in stage px.
  std::string describeControls();
  /// Answers the size in stage px of the smallest text drawn now, and that text.
  void smallestText();
  /// A key press, as the window answers one ("Tab", "Shift+Tab", "Ctrl+Q").
  void key(const std::string& chord);
  void answer(std::string_view text);
  void fail(std::string_view reason);

  Services& services_;
  Stage& stage_;
  ShellFactory createShellRoot_;
  std::ostream& out_;
  trace::Sink previousSink_;
  std::unique_ptr<render::HeadlessRenderer> renderer_;
  bool started_ = false;
  bool quit_ = false;
  bool failed_ = false;
  int fps_;
  /// The page the app is laid out for, in CSS px, and its device pixel ratio (`set viewport`).
  struct Viewport {
    float width = kStageWidth;
    float height = kStageHeight;
    float pixelRatio = 1;
    bool set = false;
  } viewport_;
  std::function<Size()> pageSize_;
};

}  // namespace gn::console
