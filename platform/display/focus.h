#pragma once
// The keyboard focus: one reachable control at a time, moved in reading order (Tab,
// Shift+Tab) or towards a side (the arrow keys, for the fretboard and the grids), tapped by
// Enter or Space through the same dispatch as a tap, and shown as a ring drawn above
// everything on the stage.

#include <cstddef>
#include <memory>
#include <optional>

#include "display/controls.h"
#include "display/display_object.h"

namespace gn {

class Stage;

enum class FocusMove { Next, Previous, Left, Right, Up, Down };

class Focus {
 public:
  explicit Focus(Stage& stage) : stage_(stage) {}

  /// The focused part, or null when none is (or the one that was can no longer be reached).
  [[nodiscard]] DisplayObject* current();
  /// The focused part with the place of it that has the focus.
  [[nodiscard]] std::optional<Control> currentControl();
  /// Moves the focus; with none, Next and the arrows go to the first control, Previous to the
  /// last. Returns false when the focus did not move (nothing to focus, or nothing on that
  /// side).
  bool move(FocusMove move);
  /// Taps the focused control as a tap on it would. False when none is focused.
  bool activate();
  /// Taps the topmost reachable close or back control. False when the screen has none.
  bool back();
  /// Focuses area `area` of `object` (null: none).
  void set(DisplayObject* object, std::size_t area = 0);
  void clear() { focused_.reset(); }

  /// Draws the ring around the focused control, in stage coordinates.
  void draw(Canvas& canvas);

 private:
  Stage& stage_;
  void set(const Control& control) { set(control.object, control.area); }
  std::weak_ptr<DisplayObject> focused_;
  std::size_t area_ = 0;
};

}  // namespace gn
