#pragma once
// The keyboard's walk mirrored on the page for assistive technology: one DOM button (or
// switch) per control Tab reaches, in the walk's order, named as the part names itself and
// laid over the control where the stage draws it (web/site/mirror.js keeps the elements). A
// press of one taps its control as Return on the focused control does; the page's focus
// follows the stage's; what the stage announces goes to a live region; the page's title
// names the screen on show.
//
// The walk is asked for again only after input or when the tree's shape changed, and the
// page hears only what differs from what it shows.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "display/geometry.h"
#include "display/spoken.h"

namespace gn {
class DisplayObject;
class Stage;
}  // namespace gn

namespace gn::web {

class ControlMirror {
 public:
  explicit ControlMirror(Stage& stage);
  ~ControlMirror();
  ControlMirror(const ControlMirror&) = delete;
  ControlMirror& operator=(const ControlMirror&) = delete;

  /// Brings the page in step with the stage, shown in `stageOnPage` (CSS px). `changed`: input
  /// or a new layout may have changed the walk, so it is asked for whatever the tree's shape.
  void refresh(Rect stageOnPage, bool changed);
  /// The page's button `index` was pressed: focuses its control and taps it as Return does.
  /// False when that button no longer stands for a control on show.
  bool press(int index);
  /// The page's focus went to button `index`: the stage's focus goes to its control.
  bool focused(int index);

 private:
  struct Item {
    const DisplayObject* object = nullptr;  ///< compared, never followed: it may be gone
    std::size_t area = 0;
    SpokenControl spoken;
    Rect onPage{};
    friend bool operator==(const Item&, const Item&) = default;
  };
  /// The control button `index` stands for, if it is still on show with that name: then
  /// the stage's focus is put on it.
  bool focusItem(int index);
  /// Puts the page's focus on the button of the focused control when that changed, or
  /// `again` (after input, which may have put the page's focus elsewhere).
  void followFocus(bool again);

  Stage& stage_;
  std::vector<Item> items_;
  std::uint64_t shape_ = 0;
  bool shown_ = false;
  std::string title_;
  int focusIndex_ = -1;
  std::string announced_;  ///< what the stage announced since the last refresh
};

}  // namespace gn::web
