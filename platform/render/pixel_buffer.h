#pragma once
// The pixels the stage is painted into: 32-bit words, row after row, in the byte order the
// front end shows them in (kRedShift below): on the desktop 0xAARRGGBB (on a little-endian
// machine the bytes are B, G, R, A, as SDL's ARGB8888 surfaces hold them), in a web page
// 0xAABBGGRR (the bytes R, G, B, A, as a canvas's ImageData holds them). The
// buffer owns its pixels (rows without padding), or paints into memory that another owns,
// such as a window's surface, so that what is painted needs no copying to be shown.
// Colours are straight, not premultiplied; the stage itself is always opaque (alpha 255
// everywhere), so shapes and glyphs are blended onto opaque pixels and the result can be
// copied to a window or a PNG as it is.

#include <cstddef>
#include <cstdint>
#include <memory>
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

// Where red and blue stand in a pixel word (green is always bits 8-15, alpha 24-31). A web
// page's frame goes onto its canvas as it was painted, without a pass over its pixels to
// reorder their bytes (a whole stage's worth at the first frame).
#ifdef __EMSCRIPTEN__
inline constexpr unsigned kRedShift = 0;
inline constexpr unsigned kBlueShift = 16;
#else
inline constexpr unsigned kRedShift = 16;
inline constexpr unsigned kBlueShift = 0;
#endif

[[nodiscard]] constexpr std::uint32_t packPixel(Color c) {
  return (std::uint32_t{c.a} << 24) | (std::uint32_t{c.r} << kRedShift) | (std::uint32_t{c.g} << 8) |
         (std::uint32_t{c.b} << kBlueShift);
}
[[nodiscard]] constexpr Color unpackPixel(std::uint32_t p) {
  return {static_cast<std::uint8_t>(p >> kRedShift), static_cast<std::uint8_t>(p >> 8),
          static_cast<std::uint8_t>(p >> kBlueShift), static_cast<std::uint8_t>(p >> 24)};
}

class PixelBuffer {
 public:
  PixelBuffer() = default;
  PixelBuffer(int width, int height) { resize(width, height); }
  /// A copy owns its pixels, whoever owned the original's.
  PixelBuffer(const PixelBuffer& other);
  PixelBuffer& operator=(const PixelBuffer& other);
  PixelBuffer(PixelBuffer&&) noexcept = default;
  PixelBuffer& operator=(PixelBuffer&&) noexcept = default;

  /// Owns pixels of this size from now on; their contents are undefined until painted.
  void resize(int width, int height);
  /// Paints into `memory`, which another owns, from now on: `width` × `height` pixels,
  /// `stride` pixels from the start of one row to the next (at least `width`). The memory
  /// must stay until the next `resize` or `useMemory`.
  void useMemory(std::uint32_t* memory, int width, int height, int stride);

  [[nodiscard]] int width() const { return width_; }
  [[nodiscard]] int height() const { return height_; }
  [[nodiscard]] PixelRect bounds() const { return {0, 0, width_, height_}; }
  [[nodiscard]] std::uint32_t* row(int y) { return first() + static_cast<std::ptrdiff_t>(y) * stride_; }
  [[nodiscard]] const std::uint32_t* row(int y) const { return const_cast<PixelBuffer*>(this)->row(y); }

  /// Sets every pixel of `area` (clipped to the buffer) to `color`, without blending.
  void fill(PixelRect area, Color color);
  /// The colour of one pixel; transparent black outside the buffer.
  [[nodiscard]] Color at(int x, int y) const;
  /// True when both hold the same size and the same pixels.
  friend bool operator==(const PixelBuffer& a, const PixelBuffer& b);

 private:
  [[nodiscard]] std::uint32_t* first() { return borrowed_ != nullptr ? borrowed_ : owned_.get(); }

  int width_ = 0;
  int height_ = 0;
  int stride_ = 0;
  /// Not cleared when made: a stage's worth is megabytes, and every pixel is painted before it
  /// is read (zeroing it cost the web page's first frame a tenth of its time).
  std::unique_ptr<std::uint32_t[]> owned_;
  std::size_t ownedSize_ = 0;
  std::uint32_t* borrowed_ = nullptr;  ///< another's memory, painted in place of `owned_`
};

}  // namespace gn::render
