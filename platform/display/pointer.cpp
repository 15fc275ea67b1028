#include "display/pointer.h"

#include <cmath>

#include "display/controls.h"
#include "display/stage.h"

namespace gn {
namespace {

// A light wash and a blue edge with a white line inside it: seen on the pale pages and on
// the dark wood alike.
constexpr Color kHoverWash{255, 255, 255, 32};
constexpr Color kHoverTint{30, 110, 230, 20};
constexpr Color kHoverEdge{30, 110, 230, 200};
constexpr Color kHoverInner{255, 255, 255, 170};

}  // namespace

void Pointer::press(Point at, PointerButton button) {
  moveTo(at);
  if (button != PointerButton::Primary) return;
  stage_.focus().clear();  // the pointer took over from the keyboard
  dragging_ = false;
  pressedAt_ = at;
  DisplayObject* hit = stage_.hitAt(at);
  pressed_ = hit != nullptr ? hit->weak_from_this() : std::weak_ptr<DisplayObject>{};
}

DisplayObject* Pointer::release(Point at, PointerButton button) {
  moveTo(at);
  if (button != PointerButton::Primary) return nullptr;
  const DisplayObjectPtr pressed = pressed_.lock();
  pressed_.reset();
  if (dragging_ || !pressed || pressed->removed() || stage_.hitAt(at) != pressed.get()) return nullptr;
  stage_.tap(*pressed, at);
  return pressed.get();
}

void Pointer::forget(const DisplayObject& object) {
  if (const DisplayObjectPtr pressed = pressed_.lock(); pressed && pressed->isWithin(object))
    pressed_.reset();
}

void Pointer::moveTo(Point at) {
  const Point from = at_;
  at_ = at;
  over_ = true;
  const DisplayObjectPtr pressed = pressed_.lock();
  if (!pressed || pressed->removed()) return;
  // A press becomes a drag once it has moved a little way up or down, if what it pressed
  // scrolls; from then on it follows the pointer.
  constexpr float kDragStart = 12;
  if (!dragging_ && std::abs(at.y - pressedAt_.y) < kDragStart) return;
  const float dy = dragging_ ? from.y - at.y : pressedAt_.y - at.y;
  if (Stage::scrollFrom(*pressed, dy)) dragging_ = true;
}

void Pointer::leave() { over_ = false; }

std::optional<Control> Pointer::hoveredControl() {
  if (!over_) return std::nullopt;
  DisplayObject* hit = stage_.hitAt(at_);
  if (hit == nullptr) return std::nullopt;
  for (std::size_t area = 0; area < hit->hitAreas().size(); ++area) {
    if (stageHitArea(*hit, area).contains(at_)) return reachableControl(stage_, *hit, area);
  }
  return std::nullopt;
}

DisplayObject* Pointer::hovered() {
  const std::optional<Control> control = hoveredControl();
  return control ? control->object : nullptr;
}

void Pointer::draw(Canvas& canvas) {
  const std::optional<Control> hover = hoveredControl();
  highlightDrawn_ = hover && hover->object != nullptr;
  if (!hover) return;
  const Rect r = hover->stageArea;
  canvas.fillRect(r, kHoverWash);
  canvas.fillRect(r, kHoverTint);
  canvas.strokeRect(r, kHoverEdge, 2);
  canvas.strokeRect({r.x + 2, r.y + 2, r.w - 4, r.h - 4}, kHoverInner, 1);
}

}  // namespace gn
