#pragma once
// The app on a web page: the letterboxed 1280×720 stage on a canvas that fills the page,
// painted at the canvas's real pixel size (CSS size × devicePixelRatio) by the same software
// canvas as the desktop window and the screenshots; the mouse, touches and keys handed to
// the stage's pointer and keyboard as a desktop window hands them (taps on release); display
// frames paced at the build's rate on the browser's animation frames.

#include <functional>
#include <memory>
#include <vector>

#include "display/frame_clock.h"
#include "display/geometry.h"
#include "display/keyboard.h"
#include "display/pointer.h"
#include "display/stage.h"
#include "render/headless_renderer.h"
#include "render/pixel_buffer.h"
#include "web/control_mirror.h"

namespace gn::web {

class Page {
 public:
  /// Shows `stage` on the page's canvas `canvasSelector` ("#stage"). Throws
  /// std::runtime_error when the fonts cannot be opened.
  Page(Stage& stage, int framesPerSecond, const char* canvasSelector);
  ~Page();
  Page(const Page&) = delete;
  Page& operator=(const Page&) = delete;

  /// Starts taking input and drawing on every animation frame; returns at once (the
  /// browser calls back). `onFirstFrameShown` runs once, after the first frame is on the
  /// canvas.
  void start(std::function<void()> onFirstFrameShown);

  /// The canvas's size on the page, in CSS px, as the stage was last fitted to it.
  [[nodiscard]] Size cssSize() const { return cssSize_; }

  /// Frames drawn so far.
  [[nodiscard]] long framesDrawn() const { return framesDrawn_; }

  // Called by the browser's event callbacks, with points in CSS pixels of the canvas.
  void press(float cssX, float cssY, PointerButton button);
  void release(float cssX, float cssY, PointerButton button);
  void moveTo(float cssX, float cssY);
  void leave();
  /// The wheel or a touchpad turned by `cssDy` CSS pixels (positive: towards the page's end)
  /// over a canvas point: the tall page under it scrolls as in the window.
  void scroll(float cssX, float cssY, float cssDy);
  /// A key by its SDL name; true when the app took it (the page then does nothing with it).
  bool key(const char* sdlName, KeyModifiers modifiers);
  void animationFrame(double milliseconds);
  void layoutChanged() {
    layoutChanged_ = true;
    askForFrame();
  }
  /// The wait between two of the app's frames is over.
  void frameTimerFired();
  /// The first frame is due (its task, set by `start`), or the mirror's first walk after it.
  void firstFrameTimerFired();
  void mirrorTimerFired();
  /// The page's mirror of the controls: its button `index` pressed (a tap as Return on the
  /// focused control gives), or focused. False when it stands for no control on show.
  bool pressMirrored(int index);
  bool focusMirrored(int index);

 private:
  /// Registers the browser's callbacks for `page`, or removes them (null).
  void listen(Page* page);
  /// Asks the browser for an animation frame (once; a waiting timer is dropped).
  void askForFrame();
  /// After a display frame: asks for the next one now when something waits to be shown, else
  /// waits until the app's next frame is due.
  void waitForNextFrame();
  void fitCanvas();
  void paint();
  /// Input or a frame may have changed what the mirror shows: brings it in step.
  void refreshMirror();
  /// The stage point under a canvas point; in a black bar, a point off the stage, where
  /// nothing is hit.
  [[nodiscard]] Point toStage(float cssX, float cssY) const;

  Stage& stage_;
  const char* canvas_;
  FrameClock clock_;
  std::unique_ptr<render::HeadlessRenderer> painter_;
  Size fittedStage_{};               ///< the stage's size when the canvas was last fitted
  Size cssSize_{};                   ///< the canvas's size on the page, in CSS pixels
  render::PixelRect stagePixels_{};  ///< where the stage is painted, in canvas pixels
  bool layoutChanged_ = true;
  bool needsPaint_ = true;        ///< input changed what is shown (a hover, a focus ring)
  bool inputSinceMirror_ = true;  ///< the mirror must ask for the walk again
  ControlMirror mirror_;
  long framesDrawn_ = 0;
  bool frameAsked_ = false;  ///< an animation frame is on its way
  long timer_ = 0;           ///< the wait for the next frame, when one is set
  long mirrorTimer_ = 0;     ///< the mirror's first walk, once the first frame is painted
  std::function<void()> onFirstFrameShown_;
};

}  // namespace gn::web
