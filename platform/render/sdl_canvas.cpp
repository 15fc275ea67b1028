#include "render/sdl_canvas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace gn::render {

SdlCanvas::SdlCanvas(SDL_Renderer* renderer, SDL_Surface* paintShapesInto)
    : renderer_(renderer), text_(renderer, fonts_) {
  if (paintShapesInto != nullptr) painter_.emplace(paintShapesInto);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

bool SdlCanvas::paint(const SpanShape& shape, const SpanShape* hole, Color c) {
  if (!painter_) return false;
  SDL_RenderFlush(renderer_);  // text queued before this shape must land under it
  painter_->fill(shape, hole, c);
  return true;
}

Size SdlCanvas::measureText(std::string_view utf8, const TextStyle& style) {
  TTF_Font* font = fonts_.font(style.font, pixelSizeOf(style));
  int w = 0, h = TTF_FontHeight(font);
  if (!utf8.empty()) TTF_SizeUTF8(font, std::string(utf8).c_str(), &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlCanvas::doFillRect(Rect r, Color c) {
  if (r.empty() || c.a == 0) return;
  if (paint({.kind = SpanShape::Kind::Box, .box = r}, nullptr, c)) return;
  SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  const SDL_FRect rect{r.x, r.y, r.w, r.h};
  SDL_RenderFillRectF(renderer_, &rect);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlCanvas::doFillRoundedRect(Rect r, float radius, Color c) {
  if (r.empty()) return;
  if (paint({.kind = SpanShape::Kind::RoundedBox, .box = r, .radius = radius}, nullptr, c)) return;
  roundedRectOutline(r, radius, outline_);
  fillOutline(c);
}

void SdlCanvas::doLine(Point a, Point b, Color c, float width) {
  if (width <= 0) return;
  lineOutline(a, b, width, outline_);
  if (painter_) {
    SpanShape quad{.kind = SpanShape::Kind::Quad};
    std::copy(outline_.begin(), outline_.end(), quad.quad.begin());
    paint(quad, nullptr, c);
    return;
  }
  fillOutline(c);
}

void SdlCanvas::doFillEllipse(Rect r, Color c) {
  if (r.empty()) return;
  if (paint({.kind = SpanShape::Kind::Ellipse, .box = r}, nullptr, c)) return;
  ellipseOutline(r, outline_);
  fillOutline(c);
}

void SdlCanvas::doStrokeEllipse(Rect r, Color c, float width) {
  if (r.empty() || width <= 0) return;
  const float half = width / 2;
  const Rect inner{r.x + half, r.y + half, r.w - width, r.h - width};
  if (inner.empty()) {
    doFillEllipse({r.x - half, r.y - half, r.w + width, r.h + width}, c);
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
  const float sx = inner.w / (r.w + width), sy = inner.h / (r.h + width);
  for (const SDL_FPoint& p : outline_) innerOutline_.push_back({cx + (p.x - cx) * sx, cy + (p.y - cy) * sy});
  mesh_.clear();
  mesh_.addRing(outline_, innerOutline_, c);
  flushMesh();
}

void SdlCanvas::doText(std::string_view utf8, Point at, const TextStyle& style) {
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

void SdlCanvas::fillOutline(Color c) {
  mesh_.clear();
  mesh_.addConvexFill(outline_, c);
  flushMesh();
}

void SdlCanvas::flushMesh() {
  const auto& vertices = mesh_.vertices();
  const auto& indices = mesh_.indices();
  if (indices.empty()) return;
  SDL_RenderGeometry(renderer_, nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                     static_cast<int>(indices.size()));
}

}  // namespace gn::render
