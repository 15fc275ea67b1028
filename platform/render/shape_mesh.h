#pragma once
// Triangles for the canvas's shapes, ready for SDL_RenderGeometry. Every edge gets a one
// pixel fringe that fades to transparent, which is how the shapes are antialiased.

#include <SDL.h>

#include <vector>

#include "display/geometry.h"

namespace gn::render {

/// Points around a convex outline, in order.
using Outline = std::vector<SDL_FPoint>;

/// The outline of the ellipse inscribed in `r`.
void ellipseOutline(Rect r, Outline& out);
/// The outline of `r` with its corners rounded to `radius` (clamped to half the shorter side).
void roundedRectOutline(Rect r, float radius, Outline& out);
/// The outline of a straight stroke from `a` to `b`, `width` wide, with square ends.
void lineOutline(Point a, Point b, float width, Outline& out);

class ShapeMesh {
 public:
  void clear();
  /// A filled convex outline (its fringe lies half inside, half outside the outline).
  void addConvexFill(const Outline& outline, Color color);
  /// The band between two outlines of the same point count (`outer` around `inner`).
  void addRing(const Outline& outer, const Outline& inner, Color color);

  [[nodiscard]] const std::vector<SDL_Vertex>& vertices() const { return vertices_; }
  [[nodiscard]] const std::vector<int>& indices() const { return indices_; }

 private:
  int add(SDL_FPoint p, SDL_Color c);
  void addBand(const Outline& from, SDL_Color fromColor, const Outline& to, SDL_Color toColor);

  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  Outline inner_, outer_, ringInner_, ringOuter_;  ///< reused so drawing allocates nothing
};

/// `outline` moved along its vertex normals by `distance` (outwards when positive).
void offsetOutline(const Outline& outline, float distance, Outline& out);

}  // namespace gn::render
