#pragma once
// The ground of a section screen: its title in the section's language, and the headings of
// the launcher grid (exercises 1 to 6 as columns, with time and without time as rows). The
// lesson clips draw their own buttons on top.

#include "common/section_numbering.h"
#include "display/canvas.h"

namespace gn::content {

void drawSectionScreen(Canvas& canvas, Language language, Track track);

}  // namespace gn::content
