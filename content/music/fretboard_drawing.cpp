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

constexpr bool isSingleDot(int fret) {
  const int f = fret % 12;
  return f == 3 || f == 5 || f == 7 || f == 9;
}
constexpr bool isDoubleDot(int fret) { return fret > 0 && fret % 12 == 0; }

}  // namespace

FretboardGeometry FretboardGeometry::asSet(Rect board, FretWindow window, bool numbersAbove) {
  return {board, window, numbersAbove, run_settings::leftHanded()};
}

Rect FretboardGeometry::fretColumn(int fret) const {
  const float col = static_cast<float>(fret - window.firstFret);
  const float x = mirrored ? board.x + board.w - (col + 1) * columnWidth() : board.x + col * columnWidth();
  return {x, board.y, columnWidth(), board.h};
}

float FretboardGeometry::wireX(int fret) const {
  const Rect column = fretColumn(fret);
  return mirrored ? column.x : column.x + column.w;
}

Rect FretboardGeometry::placeRect(FretPlace place) const {
  const Rect column = fretColumn(place.fret);
  const float row = static_cast<float>(place.string - 1);
  return {column.x, board.y + row * rowHeight(), column.w, rowHeight()};
}

float FretboardGeometry::stringY(int string) const {
  return board.y + (static_cast<float>(string) - 0.5F) * rowHeight();
}

Rect sharpHalf(Rect place) { return {place.x, place.y, place.w / 2, place.h}; }
Rect flatHalf(Rect place) { return {place.x + place.w / 2, place.y, place.w / 2, place.h}; }

void drawFretboard(Canvas& canvas, const FretboardGeometry& g) {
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
  const TextStyle style{.size = 22, .color = kFretNumber, .font = Font::SansBold, .align = Align::Right};
  for (int string = 1; string <= kStringCount; ++string) {
    canvas.textInBox(letterName(kOpenStrings[static_cast<std::size_t>(string)].letter, language),
                     {g.board.x - 64, g.stringY(string) - 12, 52, 24}, style);
  }
}

long fretboardPlacesRevision() { return run_settings::revision(); }

}  // namespace gn::music
