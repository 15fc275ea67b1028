#pragma once
// One switch row of the settings panel: its label on the left, the switch on the right. A
// label too long for one line is set in two, at the size of the others.

#include <string_view>

#include "display/canvas.h"

namespace gn::shell {

/// The size every switch label is drawn at, when it fits in its row in one or two lines.
inline constexpr float kSwitchLabelSize = 30;

/// Draws the row `row`: `label`, with `note` under it in one line when there is one (the
/// label then has the upper half), and the switch, on or off.
void drawSwitchRow(Canvas& canvas, Rect row, std::string_view label, std::string_view note, bool on);

}  // namespace gn::shell
