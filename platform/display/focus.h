#pragma once
// The keyboard focus: one reachable control at a time, moved in reading order (Tab,
// Shift+Tab) or towards a side (the arrow keys, for the fretboard and the grids), tapped by
// Enter or Space through the same dispatch as a tap, and shown as a ring drawn above
// everything on the stage.

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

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
  /// Lets go of the focus if it is on `object` or inside it (it is being taken away).
  void forget(const DisplayObject& object);

  /// Draws the ring around the focused control, in stage coordinates.
  void draw(Canvas& canvas);

  /// The controls before a tap, to tell afterwards whether the tap changed the screen.
  class Before {
   public:
    /// Empty when the keyboard is not in use (nothing focused, no key's tap): then a
    /// screen change leaves the focus alone.
    [[nodiscard]] bool watching() const { return watching_; }

   private:
    friend class Focus;
    bool watching_ = false;
    std::vector<std::weak_ptr<DisplayObject>> objects_;
    std::vector<Rect> areas_;
    std::weak_ptr<DisplayObject> focused_;
    Rect focusedArea_{};
  };
  /// Takes note of the controls before the outermost tap of a dispatch.
  [[nodiscard]] Before beforeTap();
  /// After that tap: when it changed the screen (the controls are not the same) and took
  /// away or moved the focused control, the focus goes to the first control in reading
  /// order that the change brought, else the first it moved, else the first that stayed;
  /// within each, close and back controls come last (Start on a drill's intro, not its
  /// close button).
  void afterTap(const Before& before);

 private:
  Stage& stage_;
  void set(const Control& control) { set(control.object, control.area); }
  std::weak_ptr<DisplayObject> focused_;
  std::size_t area_ = 0;
  bool keyTap_ = false;  ///< the tap being dispatched comes from Enter, Space or Esc
};

}  // namespace gn
