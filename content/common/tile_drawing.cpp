/*
 * Draws a tile back to front: shadow, fill, then the title alone or over a second line.
 */
#include "common/tile_drawing.h"

#include "common/text_layout.h"

namespace gn::content::look {
namespace {

constexpr Color kShadow{0, 0, 0, 40};

}  // namespace

void drawTile(Canvas& canvas, Rect area, std::string_view title, std::string_view subtitle, Color fill,
              Color ink) {
  canvas.fillRoundedRect({area.x + 2, area.y + 4, area.w, area.h}, 14, kShadow);
  canvas.fillRoundedRect(area, 14, fill);
  // A long word ("Entraînement") is set smaller to stay on the tile.
  TextStyle titleStyle{.size = 26, .color = ink, .font = Font::SansBold, .align = Align::Center};
  // Fitted before the branch, so both layouts use the reduced size; 16 leaves 8 px free on each
  // side.
  fitText(canvas, title, area.w - 16, titleStyle);
  if (subtitle.empty()) {
    canvas.textInBox(title, area, titleStyle);
    return;
  }
  const TextStyle subtitleStyle{
      .size = kSmallestText, .color = ink, .font = Font::Sans, .align = Align::Center};
  // On a tile 61 high the title box takes 35.38; the subtitle box starts 6 px above its lower end
  // and so stops 6 px above the tile's foot.
  const float titleHeight = area.h * 0.58F;
  canvas.textInBox(title, {area.x, area.y + 2, area.w, titleHeight}, titleStyle);
  canvas.textInBox(subtitle, {area.x, area.y + titleHeight - 6, area.w, area.h - titleHeight}, subtitleStyle);
}

}  // namespace gn::content::look
