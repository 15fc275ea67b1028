/*
 * Fits the stage into a window by the smaller of the two size ratios, and maps window points back
 * through that same rectangle.
 */
#include "render/letterbox.h"

#include <algorithm>

#include "display/stage_shape.h"

namespace gn::render {

Rect stageArea(Size window) {
  if (window.w <= 0 || window.h <= 0) return {};
  const Size stage = stageSize();
  // A 1280×720 stage in a 1000×1000 window gets scale 0.78125, so it is 1000×562.5 with bars of
  // 218.75 above and below.
  const float scale = std::min(window.w / stage.w, window.h / stage.h);
  const float w = stage.w * scale, h = stage.h * scale;
  return {(window.w - w) / 2, (window.h - h) / 2, w, h};
}

std::optional<Point> windowToStage(Point windowPoint, Size window) {
  const Rect area = stageArea(window);
  if (!area.contains(windowPoint)) return std::nullopt;
  const Size size = stageSize();
  const float scale = area.w / size.w;
  const Point stage{(windowPoint.x - area.x) / scale, (windowPoint.y - area.y) / scale};
  // Rounding at the far edge must not produce a point just outside the stage.
  return Point{std::min(stage.x, size.w - 0.001f), std::min(stage.y, size.h - 0.001f)};
}

}  // namespace gn::render
