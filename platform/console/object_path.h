#pragma once
// Finding objects of the display tree by the console's paths.
//
// A path is a list of segments separated by '/', walked from a starting clip (ShellRoot).
// A segment is a child's instance name (the topmost child if several share it) or "@Class",
// the first descendant of that class, searched depth first, children bottom to top. The
// empty path is the starting clip itself.

#include <string>
#include <string_view>

#include "display/clip.h"
#include "display/stage.h"

namespace gn::console {

/// The object at `path` from `start`, or null when no object matches.
[[nodiscard]] DisplayObject* findByPath(Clip& start, std::string_view path);

/// The object at `path` on the stage: from its root, else on an overlay (topmost first), the
/// path then starting with the overlay's own name (or "@Class"), as `pathOf` gives it.
[[nodiscard]] DisplayObject* findOnStage(Stage& stage, std::string_view path);

/// The path from `start` that finds `object`: instance names, "@Class" for an unnamed clip.
/// For an object outside `start`'s tree (an overlay's part), the path from its overlay.
[[nodiscard]] std::string pathOf(const Clip& start, const DisplayObject& object);

/// The kind of an object as the console names it: "Button", "TextField", or a clip's class
/// name ("Clip" for a plain clip without one).
[[nodiscard]] std::string kindName(const DisplayObject& object);

/// The console's `children` answer: "name:Kind" for each child, bottom to top, separated by
/// spaces, with "-" for a child without an instance name.
[[nodiscard]] std::string describeChildren(const Clip& clip);

/// The console's `bounds` answer: "x y w h" for each area of the object that takes taps, in
/// stage coordinates, separated by "; " (empty when it takes none of its own).
[[nodiscard]] std::string describeBounds(const DisplayObject& object);

}  // namespace gn::console
