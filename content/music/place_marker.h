#pragma once
// Marks drawn on a place of the fretboard, each in a look of its own so that none can be
// taken for another: a right answer, where a missed note is played, a tap that found no
// answer. Any screen with a fretboard can use them (a heard note can take the reveal look).

#include <string_view>

#include "display/canvas.h"

namespace gn::music {

enum class PlaceMark {
  Answer,   ///< a right answer: a solid gold plate with the note's name
  Reveal,   ///< where a missed note is played: a pale hollow ring with the note's name
  NoMatch,  ///< a tap on a place that does not answer: a faint shade with a thin cross
};

/// Draws `mark` over `area` (canvas coordinates) with the note's `name` (may be empty);
/// `strength` from 0 (gone) to 1 (full) lets a mark fade out.
void drawPlaceMark(Canvas& canvas, Rect area, PlaceMark mark, std::string_view name, float strength = 1);

}  // namespace gn::music
