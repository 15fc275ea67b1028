#pragma once
// The canvas over an SDL_Renderer: shapes as antialiased triangles, text through SDL2_ttf
// with cached textures. Everything is alpha blended. Over a software renderer the shapes can
// instead be painted straight into its surface (see span_painter.h), which is far faster.

#include <memory>
#include <optional>
#include <string_view>

#include "display/canvas.h"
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
};

}  // namespace gn::render
