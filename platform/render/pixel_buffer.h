#pragma once
// The pixels the stage is painted into, the same on every front end: 32-bit words
// 0xAARRGGBB (on a little-endian machine the bytes are B, G, R, A), row after row without
// padding. Colours are straight, not premultiplied; the stage itself is always opaque
// (alpha 255 everywhere), so shapes and glyphs are blended onto opaque pixels and the
// result can be copied to a window or a PNG as it is.

#include <cstdint>
#include <vector>

#include "display/geometry.h"

namespace gn::render {

/// A rectangle of whole pixels.
struct PixelRect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;

  [[nodiscard]] bool empty() const { return w <= 0 || h <= 0; }
  [[nodiscard]] int right() const { return x + w; }
  [[nodiscard]] int bottom() const { return y + h; }
  [[nodiscard]] PixelRect intersected(PixelRect other) const;
  /// The smallest rectangle holding both (an empty one adds nothing).
  [[nodiscard]] PixelRect united(PixelRect other) const;
  /// The rectangle with `by` more pixels on every side.
  [[nodiscard]] PixelRect grown(int by) const { return {x - by, y - by, w + 2 * by, h + 2 * by}; }
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

/// The whole pixels that a rectangle of fractional pixels touches.
[[nodiscard]] PixelRect pixelsTouched(Rect r);

[[nodiscard]] constexpr std::uint32_t packPixel(Color c) {
  return (std::uint32_t{c.a} << 24) | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) |
         std::uint32_t{c.b};
}
[[nodiscard]] constexpr Color unpackPixel(std::uint32_t p) {
  return {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8), static_cast<std::uint8_t>(p),
          static_cast<std::uint8_t>(p >> 24)};
}

class PixelBuffer {
 public:
  PixelBuffer() = default;
  PixelBuffer(int width, int height) { resize(width, height); }

  /// Changes the size; the pixels' contents are then undefined until painted.
  void resize(int width, int height);

  [[nodiscard]] int width() const { return width_; }
  [[nodiscard]] int height() const { return height_; }
  [[nodiscard]] PixelRect bounds() const { return {0, 0, width_, height_}; }
  [[nodiscard]] std::uint32_t* row(int y) { return pixels_.data() + static_cast<std::ptrdiff_t>(y) * width_; }
  [[nodiscard]] const std::uint32_t* row(int y) const {
    return pixels_.data() + static_cast<std::ptrdiff_t>(y) * width_;
  }
  [[nodiscard]] std::uint32_t* data() { return pixels_.data(); }
  [[nodiscard]] const std::uint32_t* data() const { return pixels_.data(); }

  /// Sets every pixel of `area` (clipped to the buffer) to `color`, without blending.
  void fill(PixelRect area, Color color);
  /// The colour of one pixel; transparent black outside the buffer.
  [[nodiscard]] Color at(int x, int y) const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint32_t> pixels_;
};

}  // namespace gn::render
