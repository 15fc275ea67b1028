#pragma once
// Direct painting of the canvas's shapes into a 32-bit ARGB surface, row by row, with 4
// sub-rows per pixel row and exact horizontal coverage for antialiasing.
//
// SDL's software renderer fills triangles and narrow rectangles at several nanoseconds a
// pixel; a screen of sixty buttons is nearly a million pixels of shapes. Painting the spans
// ourselves keeps a headless frame within a couple of milliseconds.

#include <SDL.h>

#include <array>
#include <optional>
#include <vector>

#include "display/geometry.h"

namespace gn::render {

/// A shape that can tell, for any height, the stretch of x it covers (it is convex
/// horizontally: one stretch per row).
struct SpanShape {
  enum class Kind { Box, Ellipse, RoundedBox, Quad };
  Kind kind = Kind::Box;
  Rect box{};                        ///< Box, Ellipse (its bounding box), RoundedBox
  float radius = 0;                  ///< RoundedBox
  std::array<SDL_FPoint, 4> quad{};  ///< Quad, in order around

  /// The covered x stretch [left, right) at height `y`, or nothing.
  [[nodiscard]] std::optional<std::pair<float, float>> span(float y) const;
  /// Pixel rows [first, last) over which the stretch does not change (none for curves).
  [[nodiscard]] std::pair<int, int> straightRows() const;
  /// Top and bottom of the shape.
  [[nodiscard]] std::pair<float, float> verticalExtent() const;
};

class SpanPainter {
 public:
  /// Paints into `surface` (ARGB8888, not owned).
  explicit SpanPainter(SDL_Surface* surface) : surface_(surface) {}

  /// Fills `outer`, leaving out `hole` where given, blended by the colour's alpha.
  void fill(const SpanShape& outer, const SpanShape* hole, Color color);

 private:
  void blendRun(Uint32* row, int from, int to, Color color);
  /// A surface-wide row of the opaque colour, to copy opaque runs from.
  const Uint32* solidRow(Color color);
  SDL_Surface* surface_;
  std::vector<float> coverage_;  ///< per-column coverage of the row being painted
  std::vector<Uint32> solidRow_;
};

}  // namespace gn::render
