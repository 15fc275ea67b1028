#pragma once
// The mouse and touch pointer: a tap fires on release over the part that was pressed (press,
// drag off, release: nothing), as buttons do on every desktop; only the primary button taps.
// The control under a mouse pointer is highlighted. Dragging on content that scrolls (a tall
// page) scrolls it, and then the release taps nothing.

#include <memory>
#include <optional>

#include "display/controls.h"
#include "display/display_object.h"

namespace gn {

class Stage;

enum class PointerButton { Primary, Secondary, Middle };

class Pointer {
 public:
  explicit Pointer(Stage& stage) : stage_(stage) {}

  /// A button went down at a stage point (null point: outside the stage).
  void press(Point at, PointerButton button);
  /// The button came up: taps the pressed part if the pointer is still over it. Returns the
  /// part tapped, or null.
  DisplayObject* release(Point at, PointerButton button);
  /// Forgets the part pressed (a press or release outside the stage).
  void cancelPress() { pressed_.reset(); }
  /// Lets go of a press on `object` or inside it (it is being taken away).
  void forget(const DisplayObject& object);
  /// The mouse moved to a stage point.
  void moveTo(Point at);
  /// The mouse left the stage (or the window).
  void leave();

  /// The reachable control under the mouse, or null.
  [[nodiscard]] DisplayObject* hovered();
  /// The place under the mouse of the control it is over.
  [[nodiscard]] std::optional<Control> hoveredControl();

  /// Draws the hover highlight, in stage coordinates.
  void draw(Canvas& canvas);
  /// Whether the last `draw` highlighted a control: the pointer was over one in the frame on
  /// show (a front end sets its cursor by it without a hit test of its own).
  [[nodiscard]] bool highlightDrawn() const { return highlightDrawn_; }

 private:
  Stage& stage_;
  std::weak_ptr<DisplayObject> pressed_;
  bool dragging_ = false;  ///< the press has become a drag that scrolls
  Point pressedAt_{};
  bool over_ = false;
  Point at_{};
  bool highlightDrawn_ = false;
};

}  // namespace gn
