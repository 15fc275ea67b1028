#include "display/button.h"

#include <typeinfo>

namespace gn {

Button::Button(std::string label, Rect area) : label_(std::move(label)) { setHitArea(area); }

long Button::ownPictureRevision() const {
  // The engine follows all that draws it (see setLabel, look, setHitArea, setArtwork), unless
  // its artwork draws from more than its areas; a kind
  // of button of its own draws what it likes.
  if (plainKind_ < 0) plainKind_ = typeid(*this) == typeid(Button) ? 1 : 0;
  return plainKind_ == 1 && artworkFollowsAreas() ? 0 : -1;
}

void Button::onDraw(Canvas& canvas) {
  DisplayObject::onDraw(canvas);
  if (look_.transparent) return;
  const Rect area = hitArea();
  canvas.fillRoundedRect(area, look_.cornerRadius, look_.border);
  // Insetting by 2 on each side leaves the border visible: a 100 by 40 area gets a 96 by 36 fill.
  canvas.fillRoundedRect({area.x + 2, area.y + 2, area.w - 4, area.h - 4}, look_.cornerRadius - 2,
                         look_.fill);
  if (!label_.empty()) {
    canvas.textInBox(label_, area, {look_.labelSize, look_.labelColor, Font::Sans, Align::Center});
  }
}

}  // namespace gn
