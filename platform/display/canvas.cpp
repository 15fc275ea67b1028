/*
 * Composes outlines and boxed text from the canvas's own line and text calls; those add the
 * origin, so coordinates here must stay local.
 */
#include "display/canvas.h"

namespace gn {

void Canvas::strokeRect(Rect r, Color c, float width) {
  line({r.x, r.y}, {r.x + r.w, r.y}, c, width);
  line({r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, c, width);
  line({r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}, c, width);
  line({r.x, r.y + r.h}, {r.x, r.y}, c, width);
}

void Canvas::textInBox(std::string_view utf8, Rect box, const TextStyle& style) {
  const Size size = measureText(utf8, style);
  float x = box.x;
  if (style.align == Align::Center) x = box.x + box.w / 2;
  if (style.align == Align::Right) x = box.x + box.w;
  // Text 20 high in a box 50 high starts 15 below the box's top.
  text(utf8, {x, box.y + (box.h - size.h) / 2}, style);
}

}  // namespace gn
