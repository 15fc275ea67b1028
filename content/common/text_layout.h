#pragma once
// Text that stays readable on a phone: never under the smallest size, broken into lines
// where it is too long for its place.

#include <string_view>

#include "display/canvas.h"

namespace gn::content::look {

/// The smallest text a learner must read, in pixels of font height.
inline constexpr float kSmallestText = 20;

/// Makes `style` smaller, down to `smallest`, until `text` fits `width`.
void fitText(Canvas& canvas, std::string_view text, float width, TextStyle& style,
             float smallest = kSmallestText);

/// Draws `text` in lines that fit `box.w`, breaking between words, from `box.y` down and
/// aligned in the box as the style says. Returns the y under the last line.
float drawWrapped(Canvas& canvas, std::string_view text, Rect box, const TextStyle& style, float lineHeight);

}  // namespace gn::content::look
