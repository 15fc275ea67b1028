/*
 * Draws shapes and text with an SDL renderer, at once or, between beginFrame and endFrame, by
 * recording commands and replaying them at the end. Each do method first offers its call to the
 * list and otherwise runs its Now twin, which the replay calls too. Shapes go to painter_ when a
 * surface was given, and otherwise become renderer rectangles or triangle meshes; text is copied
 * from textures either way. The outlines and the mesh are scratch storage that the next shape
 * overwrites.
 */
#include "render/sdl_canvas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace gn::render {
namespace {

/// The rectangle that a four-point outline is, when its sides run along the axes.
std::optional<Rect> axisAlignedBox(const Outline& outline) {
  // Corners (10,19), (110,19), (110,21), (10,21) give the box 10, 19, 100 × 2. The comparisons are
  // exact, so a line that slants even slightly is turned down and keeps its true shape.
  if (outline.size() != 4) return std::nullopt;
  // The braces matter: given a list, std::minmax returns values, where its two-argument form
  // returns references.
  const auto [left, right] = std::minmax({outline[0].x, outline[1].x, outline[2].x, outline[3].x});
  const auto [top, bottom] = std::minmax({outline[0].y, outline[1].y, outline[2].y, outline[3].y});
  for (const SDL_FPoint& p : outline) {
    if ((p.x != left && p.x != right) || (p.y != top && p.y != bottom)) return std::nullopt;
  }
  // Opposite corners must differ in both directions, or the four points are not a rectangle.
  if (outline[0].x == outline[2].x || outline[0].y == outline[2].y) return std::nullopt;
  return Rect{left, top, right - left, bottom - top};
}

}  // namespace

SdlCanvas::SdlCanvas(SDL_Renderer* renderer, SDL_Surface* paintShapesInto)
    : renderer_(renderer), text_(renderer, fonts_) {
  if (paintShapesInto != nullptr) painter_.emplace(paintShapesInto);
  // Blending is the resting state that the mesh drawing relies on; whoever changes it must put it
  // back, as fillRectNow does.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// Answers false when there is no painter, which tells the caller to draw the shape through the
// renderer instead.
bool SdlCanvas::paint(const SpanShape& shape, const SpanShape* hole, Color c) {
  if (!painter_) return false;
  SDL_RenderFlush(renderer_);  // text queued before this shape must land under it
  painter_->fill(shape, hole, c);
  return true;
}

void SdlCanvas::beginFrame() {
  list_.clear();
  recording_ = true;
}

void SdlCanvas::endFrame(Color background) {
  recording_ = false;
  bool covered = false;
  const auto& commands = list_.commands();
  // Replay starts at this command and leaves out those before it. When covered comes back true,
  // clearing to the background is skipped as well.
  const std::size_t first = list_.firstVisible({kStageWidth, kStageHeight}, covered);
  if (!covered) {
    SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, background.a);
    SDL_RenderClear(renderer_);
  }
  for (std::size_t i = first; i < commands.size(); ++i) replay(commands[i]);
}

// True means the list has taken the command and the caller must not draw it now.
bool SdlCanvas::record(const DrawCommand& command) {
  if (!recording_) return false;
  list_.add(command);
  return true;
}

// Calls the Now methods directly, so nothing is recorded again while the list is being read. The
// field amount is the corner radius for a rounded rectangle but the stroke width for a line or an
// ellipse outline.
void SdlCanvas::replay(const DrawCommand& c) {
  switch (c.op) {
    case DrawCommand::Op::FillRect:
      return fillRectNow(c.box, c.color);
    case DrawCommand::Op::FillRoundedRect:
      return fillRoundedRectNow(c.box, c.amount, c.color);
    case DrawCommand::Op::Line:
      return lineNow(c.from, c.to, c.color, c.amount);
    case DrawCommand::Op::FillEllipse:
      return fillEllipseNow(c.box, c.color);
    case DrawCommand::Op::StrokeEllipse:
      return strokeEllipseNow(c.box, c.color, c.amount);
    case DrawCommand::Op::Text:
      return textNow(list_.textOf(c), c.from, c.style);
  }
}

Size SdlCanvas::measureText(std::string_view utf8, const TextStyle& style) {
  // Empty text has no width but still the height of a line in its font.
  if (utf8.empty())
    return {0, static_cast<float>(TTF_FontHeight(fonts_.font(style.font, pixelSizeOf(style))))};
  return text_.measure(utf8, style);
}

void SdlCanvas::doFillRect(Rect r, Color c) {
  if (record({.op = DrawCommand::Op::FillRect, .box = r, .color = c})) return;
  fillRectNow(r, c);
}

void SdlCanvas::fillRectNow(Rect r, Color c) {
  if (r.empty() || c.a == 0) return;
  if (paint({.kind = SpanShape::Kind::Box, .box = r}, nullptr, c)) return;
  // An opaque colour replaces what is under it, so blending would change nothing.
  SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  const SDL_FRect rect{r.x, r.y, r.w, r.h};
  SDL_RenderFillRectF(renderer_, &rect);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlCanvas::doFillRoundedRect(Rect r, float radius, Color c) {
  if (record({.op = DrawCommand::Op::FillRoundedRect, .box = r, .amount = radius, .color = c})) return;
  fillRoundedRectNow(r, radius, c);
}

void SdlCanvas::fillRoundedRectNow(Rect r, float radius, Color c) {
  if (r.empty()) return;
  if (paint({.kind = SpanShape::Kind::RoundedBox, .box = r, .radius = radius}, nullptr, c)) return;
  roundedRectOutline(r, radius, outline_);
  fillOutline(c);
}

void SdlCanvas::doLine(Point a, Point b, Color c, float width) {
  if (record({.op = DrawCommand::Op::Line, .from = a, .to = b, .amount = width, .color = c})) return;
  lineNow(a, b, c, width);
}

void SdlCanvas::lineNow(Point a, Point b, Color c, float width) {
  if (width <= 0) return;
  // Both ways of drawing need the outline, so it is made before the painter is looked for.
  lineOutline(a, b, width, outline_);
  if (painter_) {
    // Staff lines, strings and frets run straight across or down: as boxes they take the
    // painter's fast path for every row.
    if (const std::optional<Rect> box = axisAlignedBox(outline_)) {
      // With a painter present paint cannot answer false, so its result is ignored here and for
      // the quad below.
      paint({.kind = SpanShape::Kind::Box, .box = *box}, nullptr, c);
      return;
    }
    SpanShape quad{.kind = SpanShape::Kind::Quad};
    // The corners keep the outline's order, and quad.quad must have room for all of them.
    std::copy(outline_.begin(), outline_.end(), quad.quad.begin());
    paint(quad, nullptr, c);
    return;
  }
  fillOutline(c);
}

void SdlCanvas::doFillEllipse(Rect r, Color c) {
  if (record({.op = DrawCommand::Op::FillEllipse, .box = r, .color = c})) return;
  fillEllipseNow(r, c);
}

void SdlCanvas::fillEllipseNow(Rect r, Color c) {
  if (r.empty()) return;
  if (paint({.kind = SpanShape::Kind::Ellipse, .box = r}, nullptr, c)) return;
  ellipseOutline(r, outline_);
  fillOutline(c);
}

void SdlCanvas::doStrokeEllipse(Rect r, Color c, float width) {
  if (record({.op = DrawCommand::Op::StrokeEllipse, .box = r, .amount = width, .color = c})) return;
  strokeEllipseNow(r, c, width);
}

void SdlCanvas::strokeEllipseNow(Rect r, Color c, float width) {
  if (r.empty() || width <= 0) return;
  const float half = width / 2;
  // The stroke is centred on the edge of r, half inside and half outside. For a 100 × 60 ellipse
  // and a width of 4, the outer one is 104 × 64 and the inner one 96 × 56.
  const Rect inner{r.x + half, r.y + half, r.w - width, r.h - width};
  // A stroke at least as wide as the shorter side leaves no hole: for a 10 × 10 ellipse and a
  // width of 12, a filled 22 × 22 one is drawn.
  if (inner.empty()) {
    fillEllipseNow({r.x - half, r.y - half, r.w + width, r.h + width}, c);
    return;
  }
  const SpanShape hole{.kind = SpanShape::Kind::Ellipse, .box = inner};
  if (paint({.kind = SpanShape::Kind::Ellipse, .box = {r.x - half, r.y - half, r.w + width, r.h + width}},
            &hole, c)) {
    return;
  }
  // Both outlines from one segment count, so the band between them pairs point for point.
  ellipseOutline({r.x - half, r.y - half, r.w + width, r.h + width}, outline_);
  innerOutline_.clear();
  const float cx = r.x + r.w / 2, cy = r.y + r.h / 2;
  // Both ellipses share a centre, so scaling about it turns the outer outline into the inner one.
  // In the 100 × 60 case sx is 96 / 104, which moves a point 52 from the centre to 48.
  const float sx = inner.w / (r.w + width), sy = inner.h / (r.h + width);
  for (const SDL_FPoint& p : outline_) innerOutline_.push_back({cx + (p.x - cx) * sx, cy + (p.y - cy) * sy});
  mesh_.clear();
  mesh_.addRing(outline_, innerOutline_, c);
  flushMesh();
}

void SdlCanvas::doText(std::string_view utf8, Point at, const TextStyle& style) {
  // Text has its own way into the list because its characters are stored apart from the command;
  // replay fetches them with textOf.
  if (recording_) {
    list_.addText(utf8, at, style);
    return;
  }
  textNow(utf8, at, style);
}

void SdlCanvas::textNow(std::string_view utf8, Point at, const TextStyle& style) {
  if (utf8.empty() || style.color.a == 0) return;
  const TextTexture& line = text_.get(utf8, style);
  if (line.texture == nullptr) return;
  float x = at.x;
  if (style.align == Align::Center) x -= static_cast<float>(line.width) / 2;
  if (style.align == Align::Right) x -= static_cast<float>(line.width);
  // Whole pixels, so glyphs are copied crisp rather than resampled.
  const SDL_Rect dst{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(at.y)), line.width,
                     line.height};
  SDL_RenderCopy(renderer_, line.texture, nullptr, &dst);
}

// Only for convex outlines, such as the rounded rectangles, ellipses and line quads passed here.
void SdlCanvas::fillOutline(Color c) {
  mesh_.clear();
  mesh_.addConvexFill(outline_, c);
  flushMesh();
}

void SdlCanvas::flushMesh() {
  const auto& vertices = mesh_.vertices();
  const auto& indices = mesh_.indices();
  if (indices.empty()) return;
  // No texture is given, so the colours come from the vertices alone.
  SDL_RenderGeometry(renderer_, nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                     static_cast<int>(indices.size()));
}

}  // namespace gn::render
