#pragma once
// The pictures of the three note sheets: page n teaches range n, string by string, each note
// on a treble staff with its name and its fret, and in track zoom_tab in tablature too. The
// staves are engraved at phone size, two strings a row, and scroll between the page's
// heading and its buttons.

#include <string>

#include "common/section_numbering.h"
#include "display/canvas.h"

namespace gn::content {

/// Where the staves of a page are shown; they scroll inside it.
inline constexpr Rect kSheetViewport{16, 76, 1248, 556};

/// Height of the staves of page `page` (1 to 3), from their top.
[[nodiscard]] float noteSheetHeight(int page, Track track);

/// Draws page `page` over the whole stage, its staves scrolled `scroll` pixels down.
void drawNoteSheetPage(Canvas& canvas, int page, Language language, Track track, float scroll = 0);

}  // namespace gn::content
