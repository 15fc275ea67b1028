#pragma once
// The app's window: a resizable SDL window showing the 1280×720 stage scaled with
// letterboxing, and the fixed-rate frame loop that ticks, draws and turns clicks and touches
// into taps. The stage is painted by the same software renderer as the console's
// screenshots and shown through the window's own surface: no GPU context to set up, and
// what the window shows is exactly what the screenshots show.

#include <functional>
#include <memory>
#include <string>

#include "display/stage.h"
#include "render/headless_renderer.h"

struct SDL_Window;
struct SDL_Surface;

namespace gn::render {

class Window {
 public:
  /// Opens the window at the stage's own size. Throws std::runtime_error when SDL cannot
  /// open it or a font is missing.
  explicit Window(std::string title);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// Runs `stage` at `fps` display frames per second until the window is closed (returns 0)
  /// or `keepRunning` answers false (checked once per loop pass; returns 0 as well).
  int run(Stage& stage, int fps, std::function<bool()> keepRunning = {});

  /// Writes the last frame drawn, at the stage's 1280×720, as a PNG. False before the first
  /// frame or when the file cannot be written.
  bool savePng(const std::string& path);
  /// Frames drawn so far (each one presented to the window).
  [[nodiscard]] long framesDrawn() const { return framesDrawn_; }

 private:
  void drawFrame(Stage& stage);
  void tapAtWindowPoint(Stage& stage, float x, float y);

  SDL_Window* window_ = nullptr;
  std::unique_ptr<HeadlessRenderer> painter_;  ///< the stage is painted here at 1:1, then scaled
  SDL_Surface* matched_ = nullptr;             ///< the stage in the window's pixel format
  bool drawn_ = false;
  long framesDrawn_ = 0;
};

}  // namespace gn::render
