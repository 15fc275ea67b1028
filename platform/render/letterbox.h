#pragma once
// Where the stage (of this run's shape, display/stage_shape.h) stands in a window of any size: scaled as
// large as fits with its shape kept, centred, black bars on the two spare sides. Pure arithmetic, so it is
// tested apart from any window.

#include <optional>

#include "display/geometry.h"

namespace gn::render {

/// The stage's rectangle in window coordinates (x, y, w, h).
[[nodiscard]] Rect stageArea(Size window);

/// The stage point under a window point, or nothing when the point is in a black bar
/// (or the window has no area).
[[nodiscard]] std::optional<Point> windowToStage(Point windowPoint, Size window);

}  // namespace gn::render
