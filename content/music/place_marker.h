#pragma once
// Marks drawn on a place of the fretboard, each in a look of its own so that none can be
// taken for another: a right answer, where a missed note is played, a tap that found no
// answer, the right place tapped under its other name. Any screen with a fretboard can use them (a heard note
// can take the reveal look).

#include <string_view>

#include "display/canvas.h"
#include "music/note_name.h"

namespace gn::music {

enum class PlaceMark {
  Answer,   ///< a right answer: a solid gold plate with the note's name
  Reveal,   ///< where a missed note is played: a pale hollow ring with the note's name
  NoMatch,  ///< a tap on a place that does not answer: a faint shade with a thin cross
  /// the right place tapped on the half of its other name: an amber frame with that name
  OtherName,
};

/// Draws `mark` over `area` (canvas coordinates) with the note's `name` (may be empty);
/// `strength` from 0 (gone) to 1 (full) lets a mark fade out.
void drawPlaceMark(Canvas& canvas, Rect area, PlaceMark mark, std::string_view name, float strength = 1);

/// Shows that `area` can be tapped without telling its note: a faint ring on the string for
/// a natural note, the half's sign (and its edge in the place's middle) for one name of a
/// black key (`stacked`: the sharp's half over the flat's, the edge between them across).
void drawPlaceCue(Canvas& canvas, Rect area, Accidental accidental, bool stacked = false);

}  // namespace gn::music
