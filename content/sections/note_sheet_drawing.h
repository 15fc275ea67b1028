#pragma once
// The pictures of the three note sheets: page n teaches range n, string by string, each note
// on a treble staff with its name and its fret, and in track zoom_tab in tablature too.

#include <string>

#include "display/canvas.h"
#include "navigation/section_numbering.h"

namespace gn::content {

/// Draws page `page` (1 to 3) over the whole stage.
void drawNoteSheetPage(Canvas& canvas, int page, Language language, Track track);

}  // namespace gn::content
