#pragma once
// The stage as assistive technology reads it: the keyboard's walk with each control's spoken
// name, the title of the screen on show, and a cheap fingerprint of what could change them,
// so that a front end asks for the walk again only when the screen has changed.

#include <cstdint>
#include <string>
#include <vector>

#include "display/controls.h"
#include "display/spoken.h"

namespace gn {

class Stage;

struct SpokenItem {
  Control control;
  SpokenControl spoken;
};

/// Every control the Tab key reaches, in its order, with the name its part gives.
[[nodiscard]] std::vector<SpokenItem> spokenWalk(Stage& stage);

/// The title of the screen on show: that of the topmost visible object that gives one (the
/// last drawn), or empty.
[[nodiscard]] std::string screenTitleOf(Stage& stage);

/// A fingerprint of the tree's shape: which objects stand visible, where, on which frame, with
/// which hit areas. The walk, its names and the title change only with a tap, a key or a change
/// of this (a frame that moves to the next question by itself).
[[nodiscard]] std::uint64_t treeFingerprint(const Stage& stage);

}  // namespace gn
