/*
 * Turns shape outlines into coloured, indexed triangles for SDL_RenderGeometry. The free functions
 * build a closed loop of points, and offsetOutline moves such a loop in or out by a distance.
 * ShapeMesh shifts an outline half a fringe each way, fills up to the inner loop and joins the two
 * loops with a band that fades out. Triangles pile up in one vertex and one index list until
 * clear() is called, so several shapes can share a draw call. The scratch outlines are overwritten
 * by each shape and carry nothing from one call to the next.
 */
#include "render/shape_mesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace gn::render {
namespace {

constexpr float kFringe = 1.0f;  ///< width of the fading edge, in stage pixels

/// Enough segments that no chord strays more than a fraction of a pixel from the curve.
int segmentsFor(float radius, float sweep) {
  // The angle whose chord sags a quarter pixel from the arc. With radius 10 that is 2 *
  // acos(0.975), about 0.448 radians, so a quarter turn needs ceil(3.5) = 4 segments. Past a
  // radius of about 800 the 0.05 floor takes over, which holds a full turn to 126.
  const float perSegment = 2.0f * std::acos(std::max(0.0f, 1.0f - 0.25f / std::max(radius, 0.5f)));
  return std::clamp(static_cast<int>(std::ceil(sweep / std::max(perSegment, 0.05f))), 2, 128);
}

// A zero-length vector comes back as zero instead of dividing by zero, so coincident points yield
// no NaN coordinates.
SDL_FPoint normalised(float x, float y) {
  const float length = std::hypot(x, y);
  return length > 0 ? SDL_FPoint{x / length, y / length} : SDL_FPoint{0, 0};
}

SDL_Color sdl(Color c, std::uint8_t alpha) { return {c.r, c.g, c.b, alpha}; }

}  // namespace

void ellipseOutline(Rect r, Outline& out) {
  out.clear();
  const float rx = r.w / 2, ry = r.h / 2;
  const float cx = r.x + rx, cy = r.y + ry;
  // The longer radius sets the count, so the flat ends of a narrow ellipse still get enough
  // points.
  const int n = std::max(8, segmentsFor(std::max(rx, ry), 2 * std::numbers::pi_v<float>));
  for (int i = 0; i < n; ++i) {
    const float t = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(n);
    out.push_back({cx + rx * std::cos(t), cy + ry * std::sin(t)});
  }
}

void roundedRectOutline(Rect r, float radius, Outline& out) {
  out.clear();
  // The width and height must not be negative, since std::clamp needs its upper bound to be at
  // least the lower one.
  radius = std::clamp(radius, 0.0f, std::min(r.w, r.h) / 2);
  if (radius < 0.5f) {
    out.assign({{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}});
    return;
  }
  constexpr float kQuarter = std::numbers::pi_v<float> / 2;
  const int n = segmentsFor(radius, kQuarter);
  // Corner centres clockwise from the top right, each swept through its quarter turn.
  const SDL_FPoint centres[4] = {{r.x + r.w - radius, r.y + radius},
                                 {r.x + r.w - radius, r.y + r.h - radius},
                                 {r.x + radius, r.y + r.h - radius},
                                 {r.x + radius, r.y + radius}};
  for (int corner = 0; corner < 4; ++corner) {
    // Angles grow clockwise because y points down: corner 0 runs from -90 degrees (straight up) to
    // 0 (right).
    const float start = -kQuarter + kQuarter * static_cast<float>(corner);
    // Both ends of the quarter are included. The straight sides need no points of their own: they
    // are the edges from one corner's last point to the next corner's first.
    for (int i = 0; i <= n; ++i) {
      const float t = start + kQuarter * static_cast<float>(i) / static_cast<float>(n);
      out.push_back({centres[corner].x + radius * std::cos(t), centres[corner].y + radius * std::sin(t)});
    }
  }
}

void lineOutline(Point a, Point b, float width, Outline& out) {
  out.clear();
  const SDL_FPoint along = normalised(b.x - a.x, b.y - a.y);
  const float half = width / 2;
  const SDL_FPoint d{along.x * half, along.y * half};  // square ends reach half the width past
  // From (0,0) to (10,0) with width 2, d is (1,0) and n is (0,1), giving (-1,1), (11,1), (11,-1),
  // (-1,-1). This winds the opposite way to the other outlines, which offsetOutline allows for.
  const SDL_FPoint n{-along.y * half, along.x * half};
  out.assign({{a.x - d.x + n.x, a.y - d.y + n.y},
              {b.x + d.x + n.x, b.y + d.y + n.y},
              {b.x + d.x - n.x, b.y + d.y - n.y},
              {a.x - d.x - n.x, a.y - d.y - n.y}});
}

// Writes one point per input point, in the same order, which is what lets addBand pair two offsets
// of one outline. `out` must be a different vector from `outline`, as it is cleared before the
// input is read.
void offsetOutline(const Outline& outline, float distance, Outline& out) {
  out.clear();
  const std::size_t n = outline.size();
  if (n < 3) {
    out = outline;
    return;
  }
  // Which way is out depends on the winding: the signed area tells.
  float area = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const SDL_FPoint p = outline[i], q = outline[(i + 1) % n];
    area += p.x * q.y - q.x * p.y;
  }
  const float side = area >= 0 ? 1.0f : -1.0f;
  for (std::size_t i = 0; i < n; ++i) {
    const SDL_FPoint prev = outline[(i + n - 1) % n], p = outline[i], next = outline[(i + 1) % n];
    const SDL_FPoint e0 = normalised(p.x - prev.x, p.y - prev.y);
    const SDL_FPoint e1 = normalised(next.x - p.x, next.y - p.y);
    const SDL_FPoint n0{e0.y * side, -e0.x * side}, n1{e1.y * side, -e1.x * side};
    // The corner moves along the mean of its two edge normals. At a right angle the cosine is
    // 0.707, so it moves 1.41 times the distance; the 0.5 floor limits that to twice.
    const SDL_FPoint m = normalised(n0.x + n1.x, n0.y + n1.y);
    // Mitre: keep each edge `distance` away, but never spike at a sharp corner.
    const float cosine = std::max(0.5f, m.x * n1.x + m.y * n1.y);
    out.push_back({p.x + m.x * distance / cosine, p.y + m.y * distance / cosine});
  }
}

void ShapeMesh::clear() {
  vertices_.clear();
  indices_.clear();
}

int ShapeMesh::add(SDL_FPoint p, SDL_Color c) {
  vertices_.push_back({p, c, {0, 0}});
  return static_cast<int>(vertices_.size()) - 1;
}

// Both outlines need the same point count, because point i of one is joined to point i of the
// other. Vertices alternate between the two, so pair i sits at base + 2i and base + 2i + 1.
void ShapeMesh::addBand(const Outline& from, SDL_Color fromColor, const Outline& to, SDL_Color toColor) {
  const std::size_t n = from.size();
  const int base = static_cast<int>(vertices_.size());
  for (std::size_t i = 0; i < n; ++i) {
    add(from[i], fromColor);
    add(to[i], toColor);
  }
  for (std::size_t i = 0; i < n; ++i) {
    const int a = base + static_cast<int>(2 * i), b = a + 1;
    // The modulo joins the last pair back to the first and closes the band.
    const int c = base + static_cast<int>(2 * ((i + 1) % n)), d = c + 1;
    indices_.insert(indices_.end(), {a, b, c, c, b, d});
  }
}

void ShapeMesh::addConvexFill(const Outline& outline, Color color) {
  if (outline.size() < 3 || color.a == 0) return;
  offsetOutline(outline, -kFringe / 2, inner_);
  offsetOutline(outline, kFringe / 2, outer_);
  const SDL_Color solid = sdl(color, color.a), clear = sdl(color, 0);
  const int first = static_cast<int>(vertices_.size());
  for (const SDL_FPoint& p : inner_) add(p, solid);
  // Zig-zag across the outline rather than a fan from one corner: the triangles come out
  // broad instead of long slivers, which rasterisers (SDL's software one above all) fill faster.
  int left = 0, right = static_cast<int>(inner_.size()) - 1;
  bool fromLeft = true;
  // Four points give triangles 0,1,3 and then 1,2,3, after which left and right are neighbours and
  // the loop ends. The outline must be convex, or these triangles would reach outside it.
  while (right - left >= 2) {
    if (fromLeft) {
      indices_.insert(indices_.end(), {first + left, first + left + 1, first + right});
      ++left;
    } else {
      indices_.insert(indices_.end(), {first + left, first + right - 1, first + right});
      --right;
    }
    fromLeft = !fromLeft;
  }
  addBand(inner_, solid, outer_, clear);
}

void ShapeMesh::addRing(const Outline& outer, const Outline& inner, Color color) {
  if (outer.size() < 3 || outer.size() != inner.size() || color.a == 0) return;
  const SDL_Color solid = sdl(color, color.a), clear = sdl(color, 0);
  offsetOutline(outer, -kFringe / 2, ringInner_);
  offsetOutline(outer, kFringe / 2, ringOuter_);
  addBand(ringInner_, solid, ringOuter_, clear);
  // The scratch outlines now serve the hole's edge, where the directions swap: growing the hole's
  // outline moves into the band, so that side is solid and the shrunken one fades.
  offsetOutline(inner, kFringe / 2, inner_);
  offsetOutline(inner, -kFringe / 2, outer_);
  addBand(ringInner_, solid, inner_, solid);
  addBand(inner_, solid, outer_, clear);
}

}  // namespace gn::render
