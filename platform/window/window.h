#pragma once
// The app's desktop window: a thin front end over the software canvas. The stage is painted
// at the window's real pixel size (the letterbox scale, fractional scales and high-density
// screens included) and copied opaque into the window's own surface, inside black bars that
// are filled only when the window's size changes. Only the parts of the stage that changed
// are repainted and presented; a still stage costs no painting and no presenting. No GPU context to set up,
// and what the window shows is exactly what a headless screenshot at the same scale shows.
//
// It also runs the fixed-rate frame loop that ticks, draws and hands the input to the stage:
// a click or a touch taps on release over the part it pressed, the mouse shows a hand over
// the controls, and keys go through the same path as the console's `key` (F11 switches full
// screen, Ctrl+Q and Ctrl+W quit).

#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "display/stage.h"
#include "render/headless_renderer.h"

struct SDL_Window;
struct SDL_Surface;
struct SDL_Cursor;
struct SDL_Rect;
struct SDL_KeyboardEvent;

namespace gn::window {

class PageSupply;
class XShmSurface;

/// The size the first window opens at, in screen units: the largest 16:9 within 80 % of the
/// display's usable area (the stage's own size when SDL cannot tell). SDL's video must be on.
[[nodiscard]] std::pair<int, int> firstWindowSize();
/// The first window's size in a usable area of `width`×`height`.
[[nodiscard]] std::pair<int, int> firstWindowSizeIn(int width, int height);

class Window {
 public:
  /// Opens the window at the largest 16:9 size within about 80 % of the display's usable
  /// area. Throws std::runtime_error when SDL cannot open it or a font is missing.
  explicit Window(const std::string& title);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// Runs `stage` at `fps` display frames per second until the window is closed (returns 0)
  /// or `keepRunning` answers false (checked once per loop pass and before each sleep;
  /// returns 0 as well). While the stage is still (Stage::idleFrames) and `wantsFrames` does
  /// not answer true (the caller has work of its own each frame), the loop sleeps until input
  /// comes or the first frame that has work is due, counting the frames it slept through.
  int run(Stage& stage, int fps, const std::function<bool()>& keepRunning = {},
          const std::function<bool()>& wantsFrames = {});

  /// Writes the stage as the window shows it (read back from the window's pixels, at the
  /// window's scale) as a PNG. False before the first frame or when it cannot be written.
  bool savePng(const std::string& path);
  /// The paint scale of the last frame (window pixels per stage unit).
  [[nodiscard]] float scale() const { return painter_->scale(); }
  /// Where the stage stands in the window's pixels.
  [[nodiscard]] render::PixelRect stageArea() const { return area_; }
  /// Shows the PNG image `png` as the window's icon (window_icon.cpp). False when it cannot
  /// be decoded.
  bool setIcon(std::span<const unsigned char> png);
  /// Display frames drawn so far. A frame is drawn as a list and compared with the one on
  /// show; only what changed is painted, and a frame that changes nothing is not presented.
  [[nodiscard]] long framesDrawn() const { return framesDrawn_; }
  /// Frames presented to the window so far: those that changed something, and those after
  /// the window was uncovered or resized.
  [[nodiscard]] long framesPresented() const { return framesPresented_; }
  /// The window pixels the last presented frame sent to the screen: the changed rectangles,
  /// or the whole window when it was presented whole.
  [[nodiscard]] const std::vector<render::PixelRect>& lastPresented() const { return presented_; }
  /// Called after each display frame is drawn, telling whether it was presented.
  void onFrameDrawn(std::function<void(bool presented)> observer) { frameDrawn_ = std::move(observer); }
  /// Gives the window this size (in screen coordinates).
  void resize(int width, int height);

 private:
  void drawFrame(Stage& stage);
  /// The pixels to paint the frame into: the window's own shared with X where that works,
  /// else SDL's window surface; null while there are none (minimised).
  SDL_Surface* frameSurface();
  void present(bool whole);
  /// The stage point under a window point, or none in the bars beside the stage.
  [[nodiscard]] std::optional<Point> stagePoint(float x, float y) const;
  void pointerButton(Stage& stage, std::optional<Point> at, PointerButton button, bool down);
  /// False when the key asks the app to quit.
  bool keyDown(Stage& stage, const SDL_KeyboardEvent& key);
  void updateCursor(Stage& stage);

  SDL_Window* window_ = nullptr;
  bool tryShm_ = false;               ///< pixels shared with X asked for, and not found wanting yet
  std::unique_ptr<XShmSurface> shm_;  ///< the window's pixels shared with the X server
  /// The first window's shared pixels, made ready while the window opens.
  std::future<std::unique_ptr<XShmSurface>> firstShm_;
  SDL_Surface* shmView_ = nullptr;                     ///< `shm_`'s pixels seen as an SDL surface
  std::unique_ptr<render::HeadlessRenderer> painter_;  ///< the stage at the window's pixel size
  render::PixelRect area_;                             ///< where the stage stands in the window
  int surfaceW_ = 0, surfaceH_ = 0;                    ///< the size the bars were filled for
  Size fittedStage_{};                                 ///< the stage's size the painter was fitted to
  void* surfacePixels_ = nullptr;                      ///< the surface memory painted for
  bool paintsInPlace_ = false;  ///< the painter paints into the surface itself, not a picture of its own
  bool drawn_ = false;
  bool presentAll_ = true;  ///< the whole window must be presented (new, uncovered, resized)
  long framesDrawn_ = 0;
  long framesPresented_ = 0;
  std::vector<render::PixelRect> presented_;
  std::vector<SDL_Rect> presentedRects_;  ///< `presented_` as SDL takes them, kept from frame to frame
  std::function<void(bool)> frameDrawn_;
  std::unique_ptr<PageSupply> supply_;  ///< a new surface's pages, supplied until its first frame is painted
  SDL_Cursor* hand_ = nullptr;
  SDL_Cursor* arrow_ = nullptr;
  bool handShown_ = false;
};

}  // namespace gn::window
