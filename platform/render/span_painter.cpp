/*
 * Turns boxes, ellipses, rounded boxes and quads into blended pixels, one pixel row at a time. The
 * fill asks the outer shape for its height range and its straight rows, then queries its x stretch
 * at chosen heights. Straight rows without a hole need one query; other rows are sampled on
 * sub-rows, whose shared columns are painted as one run while the edges go through a per-column
 * coverage buffer. That buffer must be all zero again when a row is done, because the next row and
 * the next fill add to it without clearing.
 */
#include "render/span_painter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace gn::render {
namespace {

// Sub-rows are sampled at their middles, so pixel row y is probed at y + 0.125, 0.375, 0.625 and
// 0.875, and each adds at most a quarter of a pixel's coverage.
constexpr int kSubRows = 4;

std::uint32_t blend(std::uint32_t dst, Color color, unsigned alpha) { return blendPixel(dst, color, alpha); }

/// Where the segment from `p` to `q` crosses height `y`, if it does.
std::optional<float> crossing(Point p, Point q, float y) {
  // The test is half-open, so a corner at height y that one edge enters and the next leaves by
  // counts once, and a horizontal edge never matches, which keeps the division away from zero.
  // From (0,0) to (4,8), height 2 gives x = 1.
  if ((p.y <= y && q.y > y) || (q.y <= y && p.y > y)) return p.x + (y - p.y) * (q.x - p.x) / (q.y - p.y);
  return std::nullopt;
}

}  // namespace

std::optional<std::pair<float, float>> SpanShape::span(float y) const {
  switch (kind) {
    case Kind::Box:
      if (y < box.y || y >= box.y + box.h) return std::nullopt;
      return std::make_pair(box.x, box.x + box.w);
    case Kind::Ellipse: {
      const float rx = box.w / 2, ry = box.h / 2;
      // Height as a fraction of the vertical radius, -1 at the top and 1 at the bottom. In a 10 by
      // 10 box at the origin, y = 2 gives -0.6, a half width of 5 * 0.8 = 4 and the stretch 1 to
      // 9.
      const float dy = (y - (box.y + ry)) / ry;
      if (dy <= -1 || dy >= 1) return std::nullopt;
      const float half = rx * std::sqrt(1 - dy * dy);
      return std::make_pair(box.x + rx - half, box.x + rx + half);
    }
    case Kind::RoundedBox: {
      if (y < box.y || y >= box.y + box.h) return std::nullopt;
      // A radius above half the shorter side would make opposite corners overlap, so it is capped
      // there.
      const float r = std::clamp(radius, 0.0f, std::min(box.w, box.h) / 2);
      // Distance past the corner centres towards the nearer end, negative between them. With a
      // height of 20 and radius 5, y = 1 lies 4 into the corner, so the inset is 5 - sqrt(25 - 16)
      // = 2.
      const float intoCorner = std::max(box.y + r - y, y - (box.y + box.h - r));
      const float inset = intoCorner > 0 ? r - std::sqrt(std::max(0.0f, r * r - intoCorner * intoCorner)) : 0;
      return std::make_pair(box.x + inset, box.x + box.w - inset);
    }
    case Kind::Quad: {
      float left = 0, right = 0;
      bool any = false;
      // The outermost crossings bound the stretch, so the corners may run in either direction; the
      // modulo closes the outline from the last corner to the first.
      for (std::size_t i = 0; i < quad.size(); ++i) {
        if (const auto x = crossing(quad[i], quad[(i + 1) % quad.size()], y)) {
          left = any ? std::min(left, *x) : *x;
          right = any ? std::max(right, *x) : *x;
          any = true;
        }
      }
      if (!any) return std::nullopt;
      return std::make_pair(left, right);
    }
  }
  return std::nullopt;
}

std::pair<int, int> SpanShape::straightRows() const {
  if (kind != Kind::Box && kind != Kind::RoundedBox) return {0, 0};
  const float r = kind == Kind::Box ? 0 : std::clamp(radius, 0.0f, std::min(box.w, box.h) / 2);
  // Rounded inwards, so that each row lies wholly between the corners: a plain box from 1.5 to 5.5
  // gives rows 2 to 4. A low box can give first >= last, which means no rows.
  return {static_cast<int>(std::ceil(box.y + r)), static_cast<int>(std::floor(box.y + box.h - r))};
}

std::pair<float, float> SpanShape::verticalExtent() const {
  if (kind != Kind::Quad) return {box.y, box.y + box.h};
  float top = quad[0].y, bottom = quad[0].y;
  for (const Point& p : quad) {
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  return {top, bottom};
}

const std::uint32_t* SpanPainter::solidRow(Color color, int length) {
  // Only as much of the row as a run needs is written: a repaint of a small part of the
  // picture paints short runs of several colours.
  const std::uint32_t pixel = packPixel({color.r, color.g, color.b, 255});
  // A new colour makes the old words stale but keeps the storage. The returned pointer holds until
  // a later call changes the colour or grows the row.
  if (pixel != solidPixel_) {
    solidPixel_ = pixel;
    solidLength_ = 0;
  }
  if (length > solidLength_) {
    if (solidRow_.size() < static_cast<std::size_t>(length))
      solidRow_.resize(static_cast<std::size_t>(length));
    // Writes just the missing tail: after 10 words of a colour, a request for 25 fills words 10 to
    // 24.
    std::fill(solidRow_.begin() + solidLength_, solidRow_.begin() + length, pixel);
    solidLength_ = length;
  }
  return solidRow_.data();
}

void SpanPainter::blendRun(std::uint32_t* row, int from, int to, Color color) {
  // Rows without a solid run arrive here with equal ends.
  if (from >= to) return;
  if (color.a == 255) {
    // A copy from a row of the colour runs several times faster than a store per pixel.
    std::memcpy(row + from, solidRow(color, to - from),
                static_cast<std::size_t>(to - from) * sizeof(std::uint32_t));
    return;
  }
  const unsigned alpha = color.a + (color.a >> 7);  // 0..255 onto 0..256
  for (int x = from; x < to; ++x) row[x] = blend(row[x], color, alpha);
}

void SpanPainter::fill(const SpanShape& outer, const SpanShape* hole, Color color) {
  if (color.a == 0 || clip_.empty()) return;
  // Columns [clipLeft, clipRight) and rows [firstRow, lastRow) may be painted.
  const int clipLeft = clip_.x, clipRight = clip_.right();
  const float leftEdge = static_cast<float>(clipLeft), rightEdge = static_cast<float>(clipRight);
  const auto [top, bottom] = outer.verticalExtent();
  const int firstRow = std::max(clip_.y, static_cast<int>(std::floor(top)));
  const int lastRow = std::min(clip_.bottom(), static_cast<int>(std::ceil(bottom)));
  coverage_.resize(static_cast<std::size_t>(target_->width()) + 1, 0.0f);  // kept all zero between rows
  const unsigned fullAlpha = color.a + (color.a >> 7u);                    // 0..255 onto 0..256
  const auto partial = [&](float amount) {
    return static_cast<unsigned>(std::lround(amount * static_cast<float>(fullAlpha)));
  };

  const auto [straightFrom, straightTo] = outer.straightRows();
  for (int y = firstRow; y < lastRow; ++y) {
    std::uint32_t* row = target_->row(y);
    // A hole can split or narrow the stretch from one sub-row to the next, so it rules out this
    // shortcut. The span can be dereferenced because straight rows lie within the box's height.
    if (hole == nullptr && y >= straightFrom && y < straightTo) {
      // The stretch is the same on every sub-row: whole pixels, and one partial at each end.
      const auto [from, to] = *outer.span(static_cast<float>(y) + 0.5f);
      const float left = std::max(leftEdge, from), right = std::min(rightEdge, to);
      if (right <= left) continue;
      // A stretch from 2.25 to 6.5 fills pixels 3 to 5 whole, then gives pixel 2 an amount of 0.75
      // and pixel 6 an amount of 0.5.
      const int fullFrom = static_cast<int>(std::ceil(left)), fullTo = static_cast<int>(std::floor(right));
      if (fullTo < fullFrom) {  // narrower than one pixel
        row[fullTo] = blend(row[fullTo], color, partial(right - left));
        continue;
      }
      blendRun(row, fullFrom, fullTo, color);
      if (fullFrom > clipLeft && static_cast<float>(fullFrom) > left)
        row[fullFrom - 1] = blend(row[fullFrom - 1], color, partial(static_cast<float>(fullFrom) - left));
      if (fullTo < clipRight && right > static_cast<float>(fullTo))
        row[fullTo] = blend(row[fullTo], color, partial(right - static_cast<float>(fullTo)));
      continue;
    }
    // Each sub-row gives up to two stretches (two when the hole splits it).
    struct Stretch {
      float from, to;
    };
    std::array<std::array<Stretch, 2>, kSubRows> stretches{};
    std::array<int, kSubRows> counts{};
    float solidFrom = -1e9f, solidTo = 1e9f;  // covered by every sub-row, hole-free
    bool solid = true;
    // Starts as an inverted range, so a row that no stretch touches paints no coverage.
    int touchedFrom = clipRight, touchedTo = clipLeft;
    for (int s = 0; s < kSubRows; ++s) {
      const float sy = static_cast<float>(y) + (static_cast<float>(s) + 0.5f) / kSubRows;
      const auto span = outer.span(sy);
      if (!span) {
        solid = false;
        continue;
      }
      const auto gap = hole != nullptr ? hole->span(sy) : std::nullopt;
      if (gap && gap->first < span->second && gap->second > span->first) {
        solid = false;
        // Where the hole reaches past the shape's side, the clamp leaves an empty stretch, which
        // is skipped when coverage is gathered.
        stretches[s][counts[s]++] = {span->first, std::max(span->first, gap->first)};
        stretches[s][counts[s]++] = {std::min(span->second, gap->second), span->second};
      } else {
        stretches[s][counts[s]++] = {span->first, span->second};
        solidFrom = std::max(solidFrom, span->first);
        solidTo = std::min(solidTo, span->second);
      }
    }
    // Whole pixels every sub-row covers are painted at once; the rest by coverage.
    int fullFrom = 0, fullTo = 0;
    if (solid && solidTo > solidFrom) {
      fullFrom = std::clamp(static_cast<int>(std::ceil(solidFrom)), clipLeft, clipRight);
      fullTo = std::clamp(static_cast<int>(std::floor(solidTo)), clipLeft, clipRight);
      // Less than a whole pixel in common, such as 2.25 to 2.75, rounds to 3 and 2; the run
      // becomes empty and coverage handles it all.
      if (fullTo < fullFrom) fullTo = fullFrom;
    }
    for (int s = 0; s < kSubRows; ++s) {
      for (int k = 0; k < counts[s]; ++k) {
        const float from = std::max(leftEdge, stretches[s][k].from);
        const float to = std::min(rightEdge, stretches[s][k].to);
        if (to <= from) continue;
        const int first = static_cast<int>(std::floor(from));
        const int last = std::min(clipRight - 1, static_cast<int>(std::ceil(to)) - 1);
        touchedFrom = std::min(touchedFrom, first);
        touchedTo = std::max(touchedTo, last + 1);
        // Only the columns outside the solid run: those inside it are painted whole below.
        const auto accumulate = [&](int fromX, int toX) {
          for (int x = fromX; x < toX; ++x) {
            const float left = std::max(from, static_cast<float>(x));
            const float right = std::min(to, static_cast<float>(x + 1));
            coverage_[static_cast<std::size_t>(x)] += (right - left) / kSubRows;
          }
        };
        // Left of the solid run, or the whole stretch when there is none. The next line takes the
        // right side, so no column is counted twice.
        accumulate(first, std::min(last + 1, fullFrom < fullTo ? fullFrom : last + 1));
        if (fullFrom < fullTo) accumulate(std::max(first, fullTo), last + 1);
      }
    }
    blendRun(row, fullFrom, fullTo, color);
    const auto paintCoverage = [&](int fromX, int toX) {
      for (int x = fromX; x < toX; ++x) {
        float& c = coverage_[static_cast<std::size_t>(x)];
        if (c <= 0) continue;
        // Rounding in the summed quarters can push a full pixel slightly above 1, which would take
        // alpha beyond its range.
        const unsigned alpha = partial(std::min(c, 1.0f));
        if (alpha > 0) row[x] = blend(row[x], color, alpha);
        // Restores the zero that the next row relies on, even where the alpha rounded to nothing.
        c = 0;
      }
    };
    if (fullFrom < fullTo) {
      paintCoverage(touchedFrom, fullFrom);
      paintCoverage(fullTo, touchedTo);
    } else {
      paintCoverage(touchedFrom, touchedTo);
    }
  }
}

}  // namespace gn::render
