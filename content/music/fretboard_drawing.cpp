/*
 * Works out where frets, strings and places lie on a fretboard and paints the neck from those same
 * rectangles. FretboardGeometry carries the whole layout: fretColumn places a fret, placeRect cuts
 * one string's share out of it, and the drawing functions ask these rather than repeat the sums,
 * so a change of hand or direction is made in one place. The neck lies across or stands upright,
 * and each painting function branches on that first. Painting goes from back to front: wood, dots,
 * wires, nut, strings, then numbers.
 */
#include "music/fretboard_drawing.h"

#include <algorithm>
#include <string>

#include "settings/run_settings.h"

namespace gn::music {
namespace {

constexpr Color kWood{96, 62, 38};
constexpr Color kFretWire{205, 205, 200};
constexpr Color kNut{240, 235, 220};
constexpr Color kString{225, 215, 190};
// Small and only a little lighter than the wood, so that no dot looks like a place to tap.
constexpr Color kInlay{150, 112, 80};
constexpr Color kFretNumber{60, 60, 70};

// The pattern repeats every twelve frets: 15 gives 3 and has a dot, 12 gives 0 and is left to
// isDoubleDot.
constexpr bool isSingleDot(int fret) {
  const int f = fret % 12;
  return f == 3 || f == 5 || f == 7 || f == 9;
}
// Fret 0 also divides by 12, so without the first test the open strings' column would get two
// dots.
constexpr bool isDoubleDot(int fret) { return fret > 0 && fret % 12 == 0; }

}  // namespace

FretboardGeometry FretboardGeometry::asSet(Rect board, FretWindow window, bool numbersAbove, bool upright,
                                           bool stackedHalves) {
  // The values go in by position, with the left-handed setting fourth; two bools swapped here
  // would still compile. The setting is read now, so a geometry already made keeps its old hand.
  return {board, window, numbersAbove, run_settings::leftHanded(), upright, stackedHalves};
}

Rect FretboardGeometry::fretColumn(int fret) const {
  const float col = static_cast<float>(fret - window.firstFret);
  // Upright, the nut stands at the top for either hand: the mirror swaps the strings.
  if (upright) return {board.x, board.y + col * fretSpacing(), board.w, fretSpacing()};
  // With frets 12 to 16, fret 12 is column 0: it starts at the board's left edge, or mirrored ends
  // at its right edge, and higher frets run leftwards.
  const float x = mirrored ? board.x + board.w - (col + 1) * columnWidth() : board.x + col * columnWidth();
  return {x, board.y, columnWidth(), board.h};
}

// The wire on the side of the higher frets, which is the column's left edge when mirrored. It
// gives an x only, so it tells frets apart just on a neck lying across.
float FretboardGeometry::wireX(int fret) const {
  const Rect column = fretColumn(fret);
  return mirrored ? column.x : column.x + column.w;
}

Rect FretboardGeometry::placeRect(FretPlace place) const {
  const Rect column = fretColumn(place.fret);
  if (upright) {
    // Upright, string 6 takes the leftmost strip and string 1 the sixth; mirrored, string 1 is
    // leftmost.
    const float col = static_cast<float>(mirrored ? place.string - 1 : kStringCount - place.string);
    return {board.x + col * stringSpacing(), column.y, stringSpacing(), column.h};
  }
  // Lying across, string 1 is the top row for either hand, as the mirror has already turned the
  // columns.
  const float row = static_cast<float>(place.string - 1);
  return {column.x, board.y + row * rowHeight(), column.w, rowHeight()};
}

float FretboardGeometry::stringY(int string) const {
  return board.y + (static_cast<float>(string) - 0.5F) * rowHeight();
}

// Taken through placeRect so that the strings swap with the mirror; upright, any fret of the
// window would give the same x.
float FretboardGeometry::stringX(int string) const {
  return placeRect({string, window.firstFret}).center().x;
}

Rect FretboardGeometry::sharpHalfOf(Rect place) const { return sharpHalf(place, stackedHalves); }
Rect FretboardGeometry::flatHalfOf(Rect place) const { return flatHalf(place, stackedHalves); }

// The sharp half is the left or, stacked, the upper one, and flatHalf takes the rest, so the two
// meet without overlapping. A place at x 100, 60 wide, splits at 130. The hand plays no part:
// mirrored boards keep sharp on the left.
Rect sharpHalf(Rect place, bool stacked) {
  if (stacked) return {place.x, place.y, place.w, place.h / 2};
  return {place.x, place.y, place.w / 2, place.h};
}
Rect flatHalf(Rect place, bool stacked) {
  if (stacked) return {place.x, place.y + place.h / 2, place.w, place.h / 2};
  return {place.x + place.w / 2, place.y, place.w / 2, place.h};
}

namespace {

// The upright neck: the frets run across, the strings down, the numbers on the left.
void drawUprightFretboard(Canvas& canvas, const FretboardGeometry& g) {
  const Rect b = g.board;
  canvas.fillRoundedRect({b.x - 4, b.y - 6, b.w + 8, b.h + 12}, 6, kWood);
  const float midX = b.x + b.w / 2;
  // About a quarter of the string spacing, capped at 14: a spacing of 50 gives 12, one of 60 gives
  // 14.
  const float dot = std::min(g.stringSpacing() * 0.24F, 14.0F);
  for (int fret = g.window.firstFret; fret <= g.window.lastFret; ++fret) {
    const float cy = g.fretColumn(fret).center().y;
    if (isSingleDot(fret)) canvas.fillEllipse({midX - dot / 2, cy - dot / 2, dot, dot}, kInlay);
    if (isDoubleDot(fret)) {
      // String centres lie at half spacings, so 2 and 4 spacings fall between two strings, not
      // under one.
      for (const float x : {b.x + 2 * g.stringSpacing(), b.x + 4 * g.stringSpacing()}) {
        canvas.fillEllipse({x - dot / 2, cy - dot / 2, dot, dot}, kInlay);
      }
    }
  }
  const auto wire = [&](float y, Color color, float width) {
    canvas.line({b.x - 4, y}, {b.x + b.w + 4, y}, color, width);
  };
  for (int fret = g.window.firstFret; fret <= g.window.lastFret; ++fret) {
    const Rect band = g.fretColumn(fret);
    wire(band.y, kFretWire, 4);
    wire(band.y + band.h, kFretWire, 4);
  }
  // The nut needs both fret 0 and fret 1 in the window. It is drawn after the wires, and at width
  // 9 covers the one of width 4 on that edge.
  if (g.window.firstFret == 0 && g.window.lastFret >= 1) {
    const Rect open = g.fretColumn(0);
    wire(open.y + open.h, kNut, 9);
  }
  for (int string = 1; string <= kStringCount; ++string) {
    const float x = g.stringX(string);
    // Widths grow from 1.5 for string 1 to 4 for string 6.
    canvas.line({x, b.y - 6}, {x, b.y + b.h + 6}, kString, 1.0F + 0.5F * static_cast<float>(string));
  }
  const TextStyle numberStyle{
      .size = 22, .color = kFretNumber, .font = Font::SansBold, .align = Align::Right};
  for (int fret = g.window.firstFret; fret <= g.window.lastFret; ++fret) {
    const float cy = g.fretColumn(fret).center().y;
    // The box ends 12 short of the board and is centred on the fret's band.
    canvas.textInBox(std::to_string(fret), {b.x - 60, cy - 14, 48, 28}, numberStyle);
  }
}

}  // namespace

void drawFretboard(Canvas& canvas, const FretboardGeometry& g) {
  if (g.upright) {
    drawUprightFretboard(canvas, g);
    return;
  }
  const Rect b = g.board;
  canvas.fillRoundedRect({b.x - 6, b.y - 4, b.w + 12, b.h + 8}, 6, kWood);

  const float midY = b.y + b.h / 2;
  const float dot = std::min(g.rowHeight() * 0.24F, 14.0F);
  for (int fret = g.window.firstFret; fret <= g.window.lastFret; ++fret) {
    const float cx = g.columnCentreX(fret);
    if (isSingleDot(fret)) canvas.fillEllipse({cx - dot / 2, midY - dot / 2, dot, dot}, kInlay);
    if (isDoubleDot(fret)) {
      for (const float y : {b.y + 2 * g.rowHeight(), b.y + 4 * g.rowHeight()}) {
        canvas.fillEllipse({cx - dot / 2, y - dot / 2, dot, dot}, kInlay);
      }
    }
  }
  // A fret wire stands at both edges of every column; where the open strings' column meets
  // fret 1 the nut stands instead, over it.
  const auto wire = [&](float x, Color color, float width) {
    canvas.line({x, b.y - 4}, {x, b.y + b.h + 4}, color, width);
  };
  for (int fret = g.window.firstFret; fret <= g.window.lastFret; ++fret) {
    const Rect column = g.fretColumn(fret);
    wire(column.x, kFretWire, 4);
    wire(column.x + column.w, kFretWire, 4);
  }
  if (g.window.firstFret == 0 && g.window.lastFret >= 1) {
    const Rect open = g.fretColumn(0);
    const Rect first = g.fretColumn(1);
    // Mirrored, fret 1 lies to the left of the open column, so the edge they share is that
    // column's left one.
    wire(first.x >= open.x ? open.x + open.w : open.x, kNut, 9);
  }
  for (int string = 1; string <= kStringCount; ++string) {
    const float y = g.stringY(string);
    canvas.line({b.x - 6, y}, {b.x + b.w + 6, y}, kString, 1.0F + 0.5F * static_cast<float>(string));
  }
  const TextStyle numberStyle{
      .size = 22, .color = kFretNumber, .font = Font::SansBold, .align = Align::Center};
  for (int fret = g.window.firstFret; fret <= g.window.lastFret; ++fret) {
    canvas.text(std::to_string(fret), {g.columnCentreX(fret), g.numbersAbove ? b.y - 32 : b.y + b.h + 12},
                numberStyle);
  }
}

void drawStringNames(Canvas& canvas, const FretboardGeometry& g, Language language) {
  if (g.upright) {
    const TextStyle style{.size = 22, .color = kFretNumber, .font = Font::SansBold, .align = Align::Center};
    for (int string = 1; string <= kStringCount; ++string) {
      const float x = g.stringX(string);
      // The string number indexes kOpenStrings directly, as its entry 0 is a filler. Only the
      // letter is shown, so strings 1 and 6 read the same.
      canvas.textInBox(letterName(kOpenStrings[static_cast<std::size_t>(string)].letter, language),
                       {x - g.stringSpacing() / 2, g.board.y - 40, g.stringSpacing(), 28}, style);
    }
    return;
  }
  const TextStyle style{.size = 22, .color = kFretNumber, .font = Font::SansBold, .align = Align::Right};
  for (int string = 1; string <= kStringCount; ++string) {
    canvas.textInBox(letterName(kOpenStrings[static_cast<std::size_t>(string)].letter, language),
                     {g.board.x - 64, g.stringY(string) - 12, 52, 24}, style);
  }
}

// Passes on the run settings' revision, because asSet takes the hand, and with it the position of
// every place, from those settings.
long fretboardPlacesRevision() { return run_settings::revision(); }

}  // namespace gn::music
