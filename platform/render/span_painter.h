#pragma once
// Painting of the canvas's shapes into the pixel buffer, row by row, with 4 sub-rows per
// pixel row and exact horizontal coverage for antialiasing. Opaque runs are copied from a
// row of the colour, so a screen of sixty buttons (nearly a million pixels of shapes) paints
// within a couple of milliseconds.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "display/geometry.h"
#include "render/pixel_buffer.h"

namespace gn::render {

/// A shape that can tell, for any height, the stretch of x it covers (it is convex
/// horizontally: one stretch per row).
struct SpanShape {
  enum class Kind { Box, Ellipse, RoundedBox, Quad };
  Kind kind = Kind::Box;
  Rect box{};                   ///< Box, Ellipse (its bounding box), RoundedBox
  float radius = 0;             ///< RoundedBox
  std::array<Point, 4> quad{};  ///< Quad, in order around

  /// The covered x stretch [left, right) at height `y`, or nothing.
  [[nodiscard]] std::optional<std::pair<float, float>> span(float y) const;
  /// Pixel rows [first, last) over which the stretch does not change (none for curves).
  [[nodiscard]] std::pair<int, int> straightRows() const;
  /// Top and bottom of the shape.
  [[nodiscard]] std::pair<float, float> verticalExtent() const;
};

/// `color` over the opaque pixel `dst` with `alpha` (0 to 256).
[[nodiscard]] inline std::uint32_t blendPixel(std::uint32_t dst, Color color, unsigned alpha) {
  const unsigned keep = 256 - alpha;
  const unsigned r = (color.r * alpha + ((dst >> kRedShift) & 0xff) * keep) >> 8;
  const unsigned g = (color.g * alpha + ((dst >> 8) & 0xff) * keep) >> 8;
  const unsigned b = (color.b * alpha + ((dst >> kBlueShift) & 0xff) * keep) >> 8;
  return (std::uint32_t{255} << 24) | (r << kRedShift) | (g << 8) | (b << kBlueShift);
}

class SpanPainter {
 public:
  /// Paints into `target` (not owned), nowhere outside `clip`.
  explicit SpanPainter(PixelBuffer& target) : target_(&target), clip_(target.bounds()) {}

  /// Limits painting to `clip` (within the buffer).
  void setClip(PixelRect clip) { clip_ = clip.intersected(target_->bounds()); }
  [[nodiscard]] PixelRect clip() const { return clip_; }

  /// Fills `outer`, leaving out `hole` where given, blended by the colour's alpha.
  void fill(const SpanShape& outer, const SpanShape* hole, Color color);

 private:
  void blendRun(std::uint32_t* row, int from, int to, Color color);
  /// At least `length` words of the opaque colour, to copy opaque runs from.
  const std::uint32_t* solidRow(Color color, int length);
  PixelBuffer* target_;
  PixelRect clip_;
  std::vector<float> coverage_;  ///< per-column coverage of the row being painted
  std::vector<std::uint32_t> solidRow_;
  std::uint32_t solidPixel_ = 0;  ///< the colour of the first `solidLength_` words of `solidRow_`
  int solidLength_ = 0;
};

}  // namespace gn::render
