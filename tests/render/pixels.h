#pragma once
// Small helpers for reading what the headless renderer drew.

#include <cstdlib>

#include "display/geometry.h"
#include "render/headless_renderer.h"

namespace gn::render::testing {

inline bool near(Color a, Color b, int tolerance = 3) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

/// Pixels in `area` that differ from the background.
inline int inkedPixels(const HeadlessRenderer& renderer, Rect area) {
  int count = 0;
  for (int y = static_cast<int>(area.y); y < static_cast<int>(area.y + area.h); ++y) {
    for (int x = static_cast<int>(area.x); x < static_cast<int>(area.x + area.w); ++x) {
      if (!near(renderer.pixelAt(x, y), HeadlessRenderer::kDefaultBackground, 8)) ++count;
    }
  }
  return count;
}

/// The left and right columns holding ink in `area` (left > right when there is none).
struct InkSpan {
  int left;
  int right;
};
inline InkSpan inkColumns(const HeadlessRenderer& renderer, Rect area) {
  InkSpan span{static_cast<int>(area.x + area.w), static_cast<int>(area.x) - 1};
  for (int y = static_cast<int>(area.y); y < static_cast<int>(area.y + area.h); ++y) {
    for (int x = static_cast<int>(area.x); x < static_cast<int>(area.x + area.w); ++x) {
      if (!near(renderer.pixelAt(x, y), HeadlessRenderer::kDefaultBackground, 40)) {
        span.left = std::min(span.left, x);
        span.right = std::max(span.right, x);
      }
    }
  }
  return span;
}

}  // namespace gn::render::testing
