#pragma once
// Drawing without a window: a 1280×720 software renderer over an SDL surface. Needs no
// video driver; the console's screenshots and the rendering tests use it.

#include <memory>
#include <string>

#include "display/geometry.h"
#include "display/stage.h"
#include "render/sdl_canvas.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace gn::render {

/// How shapes reach the pixels: painted straight into the surface (fast, the default), or as
/// triangles through SDL's software renderer (the path a window's renderer takes).
enum class ShapePainting { Direct, Geometry };

class HeadlessRenderer {
 public:
  /// Throws std::runtime_error when SDL cannot make the surface or a font is missing.
  explicit HeadlessRenderer(Color background = kDefaultBackground,
                            ShapePainting shapes = ShapePainting::Direct);
  ~HeadlessRenderer();
  HeadlessRenderer(const HeadlessRenderer&) = delete;
  HeadlessRenderer& operator=(const HeadlessRenderer&) = delete;

  static constexpr Color kDefaultBackground{255, 255, 255};

  /// Clears to the background colour and draws the stage.
  void render(Stage& stage);
  /// Writes what was drawn last as a PNG. False when the file cannot be written.
  bool savePng(const std::string& path);

  /// Clears to the background colour (for drawing straight onto the canvas).
  void clear();
  /// The canvas, for drawing without a stage. Call `clear` first and `finish` after.
  [[nodiscard]] SdlCanvas& canvas() { return *canvas_; }
  /// Makes everything drawn so far land in the pixels.
  void finish();
  /// The pixels drawn last (for showing them in a window).
  [[nodiscard]] SDL_Surface* surface() {
    finish();
    return surface_;
  }
  /// The colour of one stage pixel (after `render` or `finish`).
  [[nodiscard]] Color pixelAt(int x, int y) const;

 private:
  Color background_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlCanvas> canvas_;
};

}  // namespace gn::render
