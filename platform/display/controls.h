#pragma once
// The controls a user can reach now: each area in which a part takes taps and where a tap on
// the stage would hit that part (not covered by a full-screen page, a dialog or another part),
// for the keyboard focus and the hover highlight. A part that takes taps in several places
// (a note played in two places of the fretboard) is one control per place.

#include <cstddef>
#include <optional>
#include <vector>

#include "display/display_object.h"

namespace gn {

class Stage;

struct Control {
  DisplayObject* object = nullptr;
  std::size_t area = 0;  ///< index into the object's hit areas
  Rect stageArea{};      ///< that area in stage coordinates
  Point reached{};       ///< a stage point of the area where a tap reaches the object
};

/// Hit area `area` of `object` in stage coordinates (empty when there is no such area).
[[nodiscard]] Rect stageHitArea(const DisplayObject& object, std::size_t area = 0);

/// The control for area `area` of `object` when a tap can reach the object there (it takes
/// taps of its own, is no backdrop, still stands, and some point of the area is not covered).
[[nodiscard]] std::optional<Control> reachableControl(Stage& stage, DisplayObject& object, std::size_t area);

/// Every reachable control, bottom to top (the tree, then the overlays).
[[nodiscard]] std::vector<Control> reachableControls(Stage& stage);

/// Sorts controls as a page is read: rows from top to bottom, each row from left to right.
void sortInReadingOrder(std::vector<Control>& controls);

}  // namespace gn
