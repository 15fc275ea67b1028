#pragma once
// The pictures of the three note sheets: page n teaches range n, string by string, each note
// on a treble staff with its name and its fret, and in track zoom_tab in tablature too. The
// staves are engraved at phone size, two strings a row, and scroll between the page's
// heading and its buttons.

#include <array>
#include <string>

#include "common/section_numbering.h"
#include "display/canvas.h"
#include "display/stage_shape.h"

namespace gn::content {

/// Where the parts of a page stand on one shape of stage.
struct SheetLayout {
  Rect viewport;            ///< where the staves are shown; they scroll inside it
  float right;              ///< the right edge of the heading's texts
  float sharedY, octavesY;  ///< the lines under the staves
  float footerTextWidth;    ///< the room of those lines, between the buttons
  Rect backPlace, forwardPlace;
  /// A narrow stage's page: one string a row, the title and the hint under the shell's
  /// controls, the lines under the staves broken to fit.
  bool narrow = false;
};

inline constexpr std::array<SheetLayout, 3> kSheetLayouts{{
    {{16, 76, 1248, 556}, 1252, 646, 678, 700, {40, 648, 240, 64}, {1000, 648, 240, 64}},
    // A phone held sideways, 1170 × 540.
    {{8, 76, 1154, 338}, 1160, 418, 444, 1150, {8, 473, 244, 61}, {918, 473, 244, 61}},
    // A phone held upright, 540 × 1170.
    {{4, 196, 532, 812}, 528, 1016, 1044, 524, {8, 1096, 256, 66}, {276, 1096, 256, 66}, true},
}};

/// The note sheets' layout on this run's stage.
inline const SheetLayout& sheetLayout() { return forShape(kSheetLayouts); }

/// Height of the staves of page `page` (1 to 3), from their top.
[[nodiscard]] float noteSheetHeight(int page, Track track);

/// Draws page `page` over the whole stage, its staves scrolled `scroll` pixels down; with
/// `keyHints`, what the Esc key does there.
void drawNoteSheetPage(Canvas& canvas, int page, Language language, Track track, float scroll = 0,
                       bool keyHints = true);

}  // namespace gn::content
