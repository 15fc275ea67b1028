#include "render/pixel_buffer.h"

#include <algorithm>
#include <cmath>

namespace gn::render {

PixelRect PixelRect::intersected(PixelRect other) const {
  const int left = std::max(x, other.x), top = std::max(y, other.y);
  const int r = std::min(right(), other.right()), b = std::min(bottom(), other.bottom());
  if (r <= left || b <= top) return {};
  return {left, top, r - left, b - top};
}

PixelRect PixelRect::united(PixelRect other) const {
  if (other.empty()) return *this;
  if (empty()) return other;
  const int left = std::min(x, other.x), top = std::min(y, other.y);
  return {left, top, std::max(right(), other.right()) - left, std::max(bottom(), other.bottom()) - top};
}

PixelRect pixelsTouched(Rect r) {
  if (r.empty()) return {};
  const auto left = static_cast<int>(std::floor(r.x)), top = static_cast<int>(std::floor(r.y));
  const auto right = static_cast<int>(std::ceil(r.x + r.w)), bottom = static_cast<int>(std::ceil(r.y + r.h));
  return {left, top, right - left, bottom - top};
}

void PixelBuffer::resize(int width, int height) {
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  pixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
}

void PixelBuffer::fill(PixelRect area, Color color) {
  const PixelRect r = area.intersected(bounds());
  const std::uint32_t pixel = packPixel(color);
  for (int y = r.y; y < r.bottom(); ++y) std::fill_n(row(y) + r.x, r.w, pixel);
}

Color PixelBuffer::at(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
  return unpackPixel(row(y)[x]);
}

}  // namespace gn::render
