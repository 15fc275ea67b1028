#pragma once
// A fretboard of a window of frets seen as tablature is read: string 1 (high E) on top,
// frets rising to the right, fret numbers below, position dots on the wood. For a
// left-handed player the neck is mirrored: the nut on the right, frets rising to the left.
// On a phone held upright the neck can stand as a chord box is read instead: the strings
// as columns (the low E on the left; on the right for a left-handed player), the frets
// rising downwards from the nut at the top, fret numbers on the left.

#include "display/canvas.h"
#include "music/fretboard.h"
#include "music/note_labels.h"

namespace gn::music {

struct FretboardGeometry {
  Rect board;  ///< the wood: one column per fret of the window, one row per string
  FretWindow window;
  bool numbersAbove = false;  ///< fret numbers over the board instead of under it
  bool mirrored = false;      ///< drawn for a left-handed player
  bool upright = false;       ///< strings as columns, frets as rows (see above)
  /// A black key's place split into a sharp half over a flat one, instead of side by side.
  bool stackedHalves = false;

  /// The neck on `board` as this run shows it: mirrored when the left-handed neck is on.
  static FretboardGeometry asSet(Rect board, FretWindow window, bool numbersAbove = false,
                                 bool upright = false, bool stackedHalves = false);

  /// How far apart the frets stand, and the strings.
  [[nodiscard]] float fretSpacing() const {
    return (upright ? board.h : board.w) / static_cast<float>(window.fretCount());
  }
  [[nodiscard]] float stringSpacing() const { return (upright ? board.w : board.h) / kStringCount; }
  [[nodiscard]] float columnWidth() const { return fretSpacing(); }
  [[nodiscard]] float rowHeight() const { return stringSpacing(); }
  /// The band of one fret of the window across the whole board: a column, or a row of an
  /// upright neck. Every place along the neck (places, frets, dots, numbers) is taken from
  /// here, so a mirrored neck is hit where it is drawn.
  [[nodiscard]] Rect fretColumn(int fret) const;
  [[nodiscard]] float columnCentreX(int fret) const { return fretColumn(fret).center().x; }
  /// The fret wire on the body's side of a fret's column (of the column before the window:
  /// the wire, or the nut, on the head's side of the window).
  [[nodiscard]] float wireX(int fret) const;
  /// The area of one place: its fret's band on its string's.
  [[nodiscard]] Rect placeRect(FretPlace place) const;
  /// Height of a string's line (across an upright neck: see `stringX`).
  [[nodiscard]] float stringY(int string) const;
  /// Where a string's line stands on an upright neck.
  [[nodiscard]] float stringX(int string) const;
  /// The halves of a black key's place, as this neck splits them.
  [[nodiscard]] Rect sharpHalfOf(Rect place) const;
  [[nodiscard]] Rect flatHalfOf(Rect place) const;
};

/// For `ClipSpec::placesFollow` of a clip whose parts stand on places of a fretboard: goes up
/// whenever the neck's hand may have changed, so that they move where the neck is drawn now.
[[nodiscard]] long fretboardPlacesRevision();

/// The two halves of a black key's place: the sharp name on the left, the flat on the right
/// (`stacked`: the sharp's over the flat's).
Rect sharpHalf(Rect place, bool stacked = false);
Rect flatHalf(Rect place, bool stacked = false);

/// Wood, frets, strings (thicker towards the bass), position dots and fret numbers.
void drawFretboard(Canvas& canvas, const FretboardGeometry& geometry);

/// The open strings' names in `language`, right-aligned just left of the board (over the
/// strings of an upright one).
void drawStringNames(Canvas& canvas, const FretboardGeometry& geometry, Language language);

}  // namespace gn::music
