#pragma once
// Text broken into lines between words, for the shell's own screens.

#include <string_view>

#include "display/canvas.h"

namespace gn::shell {

/// Draws `text` in lines that fit `box.w`, broken between words, from the top of `box` down,
/// each line aligned in the box as the style says. Returns the y under the last line.
float wrappedText(Canvas& canvas, std::string_view text, Rect box, const TextStyle& style);

}  // namespace gn::shell
