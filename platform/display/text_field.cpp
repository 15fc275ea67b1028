/*
 * Draws one styled string inside a box fixed at construction.
 */
#include "display/text_field.h"

namespace gn {

TextField::TextField(std::string text, Rect box, TextStyle style)
    : text_(std::move(text)), box_(box), style_(style) {}

void TextField::onDraw(Canvas& canvas) {
  // The base paints first, so the text lands on top.
  DisplayObject::onDraw(canvas);
  if (!text_.empty()) canvas.textInBox(text_, box_, style_);
}

}  // namespace gn
