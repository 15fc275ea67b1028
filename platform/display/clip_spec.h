#pragma once
// What every instance of one clip class shares: its linkage name, its frame count, the
// parts placed on its frames and its picture. One static spec, many instances.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "display/button.h"
#include "display/display_object.h"

namespace gn {

class Clip;
using ClipPtrFactoryResult = std::shared_ptr<Clip>;

enum class PartKind {
  Button,     ///< a `Button`
  TextField,  ///< a `TextField`
  Clip,       ///< a child clip: of the class named `className`, or a plain clip when empty
};

/// One placement of a named part on a span of frames. A placement that spans several frames
/// is one part for the whole span (same instance, same handlers); two placements with the
/// same name on separate spans are two parts.
struct PartSpec {
  PartKind kind = PartKind::Button;
  std::string name;
  int firstFrame = 1;
  int lastFrame = 1;
  /// Position (x, y) in the clip, and the size of the area that takes taps (w, h). For
  /// text fields, the box the text is laid out in.
  Rect place{};
  /// Further areas of the same part that take taps, in the clip's coordinates as `place`
  /// is (a part that answers in several places). The part's own coordinates start at
  /// `place`'s corner, so its hit areas are `place`'s size and these, moved by that corner.
  std::vector<Rect> morePlaces;
  /// When set, where the part stands now, in place of `place` and `morePlaces` (the first
  /// area is its place, any others its further areas): asked when the part is made and again
  /// whenever the stage's shape or what the clip's `placesFollow` counts changes (the
  /// content's left-handed neck mirrors the places of a fretboard), so that the part is hit
  /// where it is drawn.
  std::function<std::vector<Rect>()> placesNow;
  std::string className;  ///< kind Clip only
  /// kind Clip only: builds the child instead of the registry (for one class that stands in
  /// several places with a different layout in each). The result keeps its own class name.
  std::function<ClipPtrFactoryResult()> make;
  std::string label;      ///< button label or initial text of a text field
  ButtonLook look{};      ///< kind Button only
  TextStyle textStyle{};  ///< kind TextField only
  Artwork art;            ///< optional picture replacing the default look
  /// The art draws from the part's own areas and the stage's shape only (and what it holds
  /// itself): its picture is kept from frame to frame while they stay.
  bool artFromAreasOnly = false;
  bool backControl = false;  ///< the screen's close or back control, tapped by the Esc key
  bool backdrop = false;     ///< takes taps only to keep them from what lies below
  SpokenName spoken;         ///< how a screen reader names it (a button: its label by default)

  [[nodiscard]] bool standsOn(int frame) const { return frame >= firstFrame && frame <= lastFrame; }
};

struct ClipSpec {
  std::string className;
  int totalFrames = 1;
  std::vector<PartSpec> parts;
  Artwork art;  ///< optional picture of the clip itself, drawn below its children
  /// Optional: a count that goes up whenever something the parts' `placesNow` read changes
  /// (the content's own settings); the parts are placed again after each change, as after a
  /// change of the stage's shape. The engine reads nothing else of what they depend on.
  std::function<long()> placesFollow;
};

}  // namespace gn
