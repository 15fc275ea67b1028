#include "render/software_canvas.h"

#include <algorithm>
#include <cmath>

namespace gn::render {

SoftwareCanvas::SoftwareCanvas(PixelBuffer& target, TextPainter& text, float scale)
    : target_(target), text_(text), scale_(scale), painter_(target) {}

void SoftwareCanvas::beginFrame() {
  list_.clear();
  recording_ = true;
}

void SoftwareCanvas::endFrame(Color background) {
  recording_ = false;
  bool covered = false;
  const auto& commands = list_.commands();
  const std::size_t first = list_.firstVisible({kStageWidth, kStageHeight}, covered);
  if (!covered) target_.fill(painter_.clip(), {background.r, background.g, background.b, 255});
  for (std::size_t i = first; i < commands.size(); ++i) replay(commands[i]);
}

bool SoftwareCanvas::record(const DrawCommand& command) {
  if (!recording_) return false;
  list_.add(command);
  return true;
}

void SoftwareCanvas::replay(const DrawCommand& c) {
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

Size SoftwareCanvas::measureText(std::string_view utf8, const TextStyle& style) {
  return text_.measure(utf8, style);
}

void SoftwareCanvas::doFillRect(Rect r, Color c) {
  if (record({.op = DrawCommand::Op::FillRect, .box = r, .color = c})) return;
  fillRectNow(r, c);
}

void SoftwareCanvas::fillRectNow(Rect r, Color c) {
  if (r.empty() || c.a == 0) return;
  painter_.fill({.kind = SpanShape::Kind::Box, .box = toPixels(r)}, nullptr, c);
}

void SoftwareCanvas::doFillRoundedRect(Rect r, float radius, Color c) {
  if (record({.op = DrawCommand::Op::FillRoundedRect, .box = r, .amount = radius, .color = c})) return;
  fillRoundedRectNow(r, radius, c);
}

void SoftwareCanvas::fillRoundedRectNow(Rect r, float radius, Color c) {
  if (r.empty()) return;
  painter_.fill({.kind = SpanShape::Kind::RoundedBox, .box = toPixels(r), .radius = radius * scale_}, nullptr,
                c);
}

void SoftwareCanvas::doLine(Point a, Point b, Color c, float width) {
  if (record({.op = DrawCommand::Op::Line, .from = a, .to = b, .amount = width, .color = c})) return;
  lineNow(a, b, c, width);
}

void SoftwareCanvas::lineNow(Point a, Point b, Color c, float width) {
  if (width <= 0) return;
  a = {a.x * scale_, a.y * scale_};
  b = {b.x * scale_, b.y * scale_};
  const float half = width * scale_ / 2;
  // Staff lines, strings and frets run straight across or down: as boxes they take the
  // painter's fast path for every row. Ends are square, reaching half the width past.
  if (a.y == b.y || a.x == b.x) {
    const float left = std::min(a.x, b.x), right = std::max(a.x, b.x);
    const float top = std::min(a.y, b.y), bottom = std::max(a.y, b.y);
    painter_.fill({.kind = SpanShape::Kind::Box,
                   .box = {left - half, top - half, right - left + 2 * half, bottom - top + 2 * half}},
                  nullptr, c);
    return;
  }
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float length = std::sqrt(dx * dx + dy * dy);
  const Point d{dx / length * half, dy / length * half};
  const Point n{-d.y, d.x};
  painter_.fill({.kind = SpanShape::Kind::Quad,
                 .quad = {Point{a.x - d.x + n.x, a.y - d.y + n.y}, Point{b.x + d.x + n.x, b.y + d.y + n.y},
                          Point{b.x + d.x - n.x, b.y + d.y - n.y}, Point{a.x - d.x - n.x, a.y - d.y - n.y}}},
                nullptr, c);
}

void SoftwareCanvas::doFillEllipse(Rect r, Color c) {
  if (record({.op = DrawCommand::Op::FillEllipse, .box = r, .color = c})) return;
  fillEllipseNow(r, c);
}

void SoftwareCanvas::fillEllipseNow(Rect r, Color c) {
  if (r.empty()) return;
  painter_.fill({.kind = SpanShape::Kind::Ellipse, .box = toPixels(r)}, nullptr, c);
}

void SoftwareCanvas::doStrokeEllipse(Rect r, Color c, float width) {
  if (record({.op = DrawCommand::Op::StrokeEllipse, .box = r, .amount = width, .color = c})) return;
  strokeEllipseNow(r, c, width);
}

void SoftwareCanvas::strokeEllipseNow(Rect r, Color c, float width) {
  if (r.empty() || width <= 0) return;
  const float half = width / 2;
  const Rect outer{r.x - half, r.y - half, r.w + width, r.h + width};
  const Rect inner{r.x + half, r.y + half, r.w - width, r.h - width};
  if (inner.empty()) {
    painter_.fill({.kind = SpanShape::Kind::Ellipse, .box = toPixels(outer)}, nullptr, c);
    return;
  }
  const SpanShape hole{.kind = SpanShape::Kind::Ellipse, .box = toPixels(inner)};
  painter_.fill({.kind = SpanShape::Kind::Ellipse, .box = toPixels(outer)}, &hole, c);
}

void SoftwareCanvas::doText(std::string_view utf8, Point at, const TextStyle& style) {
  if (recording_) {
    list_.addText(utf8, at, style);
    return;
  }
  textNow(utf8, at, style);
}

void SoftwareCanvas::textNow(std::string_view utf8, Point at, const TextStyle& style) {
  text_.paint(target_, painter_.clip(), utf8, at, style, scale_);
}

}  // namespace gn::render
