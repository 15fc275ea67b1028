#pragma once
// The canvas over an SDL_Renderer: shapes as antialiased triangles, text through SDL2_ttf
// with cached textures. Everything is alpha blended. Over a software renderer the shapes can
// instead be painted straight into its surface (see span_painter.h), which is far faster.

#include <memory>
#include <optional>
#include <string_view>

#include "display/canvas.h"
#include "render/draw_list.h"
#include "render/font_cache.h"
#include "render/shape_mesh.h"
#include "render/span_painter.h"
#include "render/text_cache.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace gn::render {

class SdlCanvas : public Canvas {
 public:
  /// Draws with `renderer`, which must outlive the canvas. With `paintShapesInto` (the
  /// ARGB8888 surface a software renderer draws on) shapes are painted into it directly.
  /// Throws std::runtime_error when one of the app's fonts is not installed.
  explicit SdlCanvas(SDL_Renderer* renderer, SDL_Surface* paintShapesInto = nullptr);

  [[nodiscard]] Size measureText(std::string_view utf8, const TextStyle& style) override;

  /// Starts a display frame: what is drawn from now on is kept until `endFrame`.
  void beginFrame();
  /// Clears the stage-sized target to `background` and paints the frame, leaving out what
  /// an opaque full-stage fill hides (and the clear itself, when one does). The pixels are
  /// the same as if everything had been painted in order.
  void endFrame(Color background);

  /// The rendered-text cache, for callers that want to know what drawing cost.
  [[nodiscard]] const TextCache& textCache() const { return text_; }

 protected:
  void doFillRect(Rect r, Color c) override;
  void doFillRoundedRect(Rect r, float radius, Color c) override;
  void doLine(Point a, Point b, Color c, float width) override;
  void doFillEllipse(Rect r, Color c) override;
  void doStrokeEllipse(Rect r, Color c, float width) override;
  void doText(std::string_view utf8, Point at, const TextStyle& style) override;

 private:
  bool record(const DrawCommand& command);
  void replay(const DrawCommand& command);
  void fillRectNow(Rect r, Color c);
  void fillRoundedRectNow(Rect r, float radius, Color c);
  void lineNow(Point a, Point b, Color c, float width);
  void fillEllipseNow(Rect r, Color c);
  void strokeEllipseNow(Rect r, Color c, float width);
  void textNow(std::string_view utf8, Point at, const TextStyle& style);
  void fillOutline(Color c);
  /// Paints directly when the canvas has a surface to paint; false when it has none.
  bool paint(const SpanShape& shape, const SpanShape* hole, Color c);
  void flushMesh();

  SDL_Renderer* renderer_;
  std::optional<SpanPainter> painter_;
  FontCache fonts_;
  TextCache text_;
  ShapeMesh mesh_;
  Outline outline_, innerOutline_;
  DrawList list_;
  bool recording_ = false;
};

}  // namespace gn::render
