#pragma once
// The tile that opens a page from a section's screen: a rounded, shadowed button with a bold
// title and, if given, a smaller second line under it.

#include <string_view>

#include "display/canvas.h"

namespace gn::content::look {

inline constexpr Color kTileInk{255, 255, 255};

/// A rounded tile with a bold title and, if given, a smaller second line under it.
void drawTile(Canvas& canvas, Rect area, std::string_view title, std::string_view subtitle, Color fill,
              Color ink = kTileInk);

}  // namespace gn::content::look
