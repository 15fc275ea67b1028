#pragma once
// A fretboard of a window of frets seen as tablature is read: string 1 (high E) on top,
// frets rising to the right, fret numbers below, position dots on the wood. For a
// left-handed player the neck is mirrored: the nut on the right, frets rising to the left.

#include "display/canvas.h"
#include "music/fretboard.h"
#include "music/note_labels.h"

namespace gn::music {

struct FretboardGeometry {
  Rect board;  ///< the wood: one column per fret of the window, one row per string
  FretWindow window;
  bool numbersAbove = false;  ///< fret numbers over the board instead of under it
  bool mirrored = false;      ///< drawn for a left-handed player

  /// The neck on `board` as this run shows it: mirrored when the left-handed neck is on.
  static FretboardGeometry asSet(Rect board, FretWindow window, bool numbersAbove = false);

  [[nodiscard]] float columnWidth() const { return board.w / static_cast<float>(window.fretCount()); }
  [[nodiscard]] float rowHeight() const { return board.h / kStringCount; }
  /// The column of one fret of the window across the whole board. Every horizontal place
  /// on the fretboard (places, frets, dots, numbers) is taken from here, so a mirrored
  /// neck is hit where it is drawn.
  [[nodiscard]] Rect fretColumn(int fret) const;
  [[nodiscard]] float columnCentreX(int fret) const { return fretColumn(fret).center().x; }
  /// The fret wire on the body's side of a fret's column (of the column before the window:
  /// the wire, or the nut, on the head's side of the window).
  [[nodiscard]] float wireX(int fret) const;
  /// The area of one place: its fret's column on its string's row.
  [[nodiscard]] Rect placeRect(FretPlace place) const;
  /// Height of a string's line.
  [[nodiscard]] float stringY(int string) const;
};

/// For `ClipSpec::placesFollow` of a clip whose parts stand on places of a fretboard: goes up
/// whenever the neck's hand may have changed, so that they move where the neck is drawn now.
[[nodiscard]] long fretboardPlacesRevision();

/// The two halves of a black key's place: the sharp name on the left, the flat on the right.
Rect sharpHalf(Rect place);
Rect flatHalf(Rect place);

/// Wood, frets, strings (thicker towards the bass), position dots and fret numbers.
void drawFretboard(Canvas& canvas, const FretboardGeometry& geometry);

/// The open strings' names in `language`, right-aligned just left of the board.
void drawStringNames(Canvas& canvas, const FretboardGeometry& geometry, Language language);

}  // namespace gn::music
