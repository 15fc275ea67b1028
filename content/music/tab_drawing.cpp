#include "music/tab_drawing.h"

#include <string>
#include <string_view>

namespace gn::music {
namespace {

// Numbers and letters scale with the line spacing so that a number fills about a space
// and a half, as engraved tablature does.
float numberSize(const TabGeometry& tab) { return tab.spacing * 1.45F; }

}  // namespace

void drawTabStaff(Canvas& canvas, const TabGeometry& tab, Color lineInk, Color letterInk, Color paper) {
  for (int string = 1; string <= kStringCount; ++string) {
    const float y = tab.lineY(string);
    canvas.line({tab.left, y}, {tab.left + tab.width, y}, lineInk, 1.5F);
  }
  // T, A and B share the height of the six lines, each centred on its third of it.
  const float third = (tab.bottomLineY() - tab.topLineY) / 3;
  const TextStyle letter{
      .size = third * 1.05F, .color = letterInk, .font = Font::SansBold, .align = Align::Center};
  const float x = tab.left + third * 0.9F;
  canvas.fillRect({x - third * 0.45F, tab.topLineY + 2, third * 0.9F, 3 * third - 4}, paper);
  int row = 0;
  for (const std::string_view l : {"T", "A", "B"}) {
    canvas.textInBox(l, {x - third, tab.topLineY + static_cast<float>(row) * third, 2 * third, third},
                     letter);
    ++row;
  }
}

void drawTabFret(Canvas& canvas, const TabGeometry& tab, FretPlace place, float x, Color ink, Color paper) {
  const std::string fret = std::to_string(place.fret);
  const TextStyle style{
      .size = numberSize(tab), .color = ink, .font = Font::SansBold, .align = Align::Center};
  const Size size = canvas.measureText(fret, style);
  const float y = tab.lineY(place.string);
  const float h = tab.spacing * 1.1F;
  canvas.fillRect({x - size.w / 2 - 2, y - h / 2, size.w + 4, h}, paper);
  canvas.textInBox(fret, {x - size.w, y - h / 2, 2 * size.w, h}, style);
}

}  // namespace gn::music
