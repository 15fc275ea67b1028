#pragma once
// The picture of the note chart: the first position of the neck with every note named, the
// tapped note lit on the neck and written on a staff (and in tablature in track zoom_tab).

#include "common/section_numbering.h"
#include "display/canvas.h"
#include "music/fretboard_drawing.h"

namespace gn::content {

/// The neck of the chart on the stage; the chart's buttons take its places.
music::FretboardGeometry chartFretboard();

/// Draws the chart showing `segment` (0: none yet); track zoom_tab writes it in tablature too.
void drawNoteChart(Canvas& canvas, int segment, Language language, Track track);

}  // namespace gn::content
