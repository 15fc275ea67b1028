#include "render/letterbox.h"

#include <algorithm>

namespace gn::render {

Rect stageArea(Size window) {
  if (window.w <= 0 || window.h <= 0) return {};
  const float scale = std::min(window.w / kStageWidth, window.h / kStageHeight);
  const float w = kStageWidth * scale, h = kStageHeight * scale;
  return {(window.w - w) / 2, (window.h - h) / 2, w, h};
}

std::optional<Point> windowToStage(Point windowPoint, Size window) {
  const Rect area = stageArea(window);
  if (!area.contains(windowPoint)) return std::nullopt;
  const float scale = area.w / kStageWidth;
  const Point stage{(windowPoint.x - area.x) / scale, (windowPoint.y - area.y) / scale};
  // Rounding at the far edge must not produce a point just outside the stage.
  return Point{std::min(stage.x, kStageWidth - 0.001f), std::min(stage.y, kStageHeight - 0.001f)};
}

}  // namespace gn::render
