/*
 * Does the rectangle arithmetic and pixel storage that painting rests on. A buffer works on its
 * own allocation or on borrowed memory, and `resize` and `useMemory` switch between the two.
 * Pixels are reached through `row`, which applies the stride, so the other methods work alike on
 * both kinds.
 */
#include "render/pixel_buffer.h"

#include <algorithm>
#include <cmath>

namespace gn::render {

// Rectangles that merely share an edge, such as x 0 to 10 and 10 to 20, give the empty rectangle
// at the origin.
PixelRect PixelRect::intersected(PixelRect other) const {
  const int left = std::max(x, other.x), top = std::max(y, other.y);
  const int r = std::min(right(), other.right()), b = std::min(bottom(), other.bottom());
  if (r <= left || b <= top) return {};
  return {left, top, r - left, b - top};
}

PixelRect PixelRect::united(PixelRect other) const {
  // Empty rectangles are passed over, since their position would otherwise stretch the result.
  if (other.empty()) return *this;
  if (empty()) return other;
  const int left = std::min(x, other.x), top = std::min(y, other.y);
  return {left, top, std::max(right(), other.right()) - left, std::max(bottom(), other.bottom()) - top};
}

// Rounds outwards: x 1.5 with width 2 ends at 3.5 and touches columns 1 to 3, so the width is 3.
PixelRect pixelsTouched(Rect r) {
  if (r.empty()) return {};
  const auto left = static_cast<int>(std::floor(r.x)), top = static_cast<int>(std::floor(r.y));
  const auto right = static_cast<int>(std::ceil(r.x + r.w)), bottom = static_cast<int>(std::ceil(r.y + r.h));
  return {left, top, right - left, bottom - top};
}

PixelBuffer::PixelBuffer(const PixelBuffer& other) { *this = other; }

PixelBuffer& PixelBuffer::operator=(const PixelBuffer& other) {
  if (this == &other) return *this;
  // Drops any borrowed memory first, so the copy goes into owned pixels and not over another's.
  resize(other.width_, other.height_);
  // Copied by rows because the source's stride may exceed its width.
  for (int y = 0; y < height_; ++y) std::copy_n(other.row(y), width_, row(y));
  return *this;
}

void PixelBuffer::resize(int width, int height) {
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  stride_ = width_;
  borrowed_ = nullptr;
  const std::size_t size = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
  // The allocation only grows here; a smaller size reuses it, with rows packed at the new width.
  if (size > ownedSize_) {
    owned_.reset(new std::uint32_t[size]);  // left as it is: see owned_
    ownedSize_ = size;
  }
}

void PixelBuffer::useMemory(std::uint32_t* memory, int width, int height, int stride) {
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  // A stride below the width is raised to it, so rows cannot overlap.
  stride_ = std::max(stride, width_);
  borrowed_ = memory;
  // The buffer's own pixels are given back: a window's surface can be large.
  owned_.reset();
  ownedSize_ = 0;
}

bool operator==(const PixelBuffer& a, const PixelBuffer& b) {
  if (a.width_ != b.width_ || a.height_ != b.height_) return false;
  // Compares only the visible width, so padding between rows does not count.
  for (int y = 0; y < a.height_; ++y) {
    if (!std::equal(a.row(y), a.row(y) + a.width_, b.row(y))) return false;
  }
  return true;
}

void PixelBuffer::fill(PixelRect area, Color color) {
  // An area wholly outside becomes empty, and the loop then runs no rows.
  const PixelRect r = area.intersected(bounds());
  const std::uint32_t pixel = packPixel(color);
  for (int y = r.y; y < r.bottom(); ++y) std::fill_n(row(y) + r.x, r.w, pixel);
}

Color PixelBuffer::at(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
  return unpackPixel(row(y)[x]);
}

}  // namespace gn::render
