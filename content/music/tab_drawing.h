#pragma once
// Tablature: six lines, one per string with the high E string on top, and the fret to
// stop written on the string's line.

#include "display/canvas.h"
#include "music/fretboard.h"

namespace gn::music {

struct TabGeometry {
  float left = 0;      ///< left end of the lines
  float width = 300;   ///< length of the lines
  float topLineY = 0;  ///< the line of string 1 (high E)
  float spacing = 10;  ///< distance between two lines

  [[nodiscard]] float lineY(int string) const { return topLineY + static_cast<float>(string - 1) * spacing; }
  [[nodiscard]] float bottomLineY() const { return lineY(kStringCount); }
};

/// The six lines and the letters T, A, B stacked at their left end on a patch of `paper`.
void drawTabStaff(Canvas& canvas, const TabGeometry& tab, Color lineInk, Color letterInk, Color paper);

/// The fret of `place` on its string's line at horizontal centre `x`, on a patch of
/// `paper` so that the line does not run through the number.
void drawTabFret(Canvas& canvas, const TabGeometry& tab, FretPlace place, float x, Color ink, Color paper);

}  // namespace gn::music
