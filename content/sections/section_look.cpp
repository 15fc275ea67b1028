/*
 * Draws the shared pieces of the section screens from layered rounded rectangles and text, and
 * makes the part specs of page buttons. Nothing is kept between calls. Later fills cover earlier
 * ones, so the order of the canvas calls is part of the picture.
 */
#include "sections/section_look.h"

#include <string>
#include <utility>

namespace gn::content::look {
namespace {

constexpr Color kShadow{0, 0, 0, 40};
constexpr Color kNavFill{34, 110, 118};

}  // namespace

void drawTile(Canvas& canvas, Rect area, std::string_view title, std::string_view subtitle, Color fill,
              Color ink) {
  canvas.fillRoundedRect({area.x + 2, area.y + 4, area.w, area.h}, 14, kShadow);
  canvas.fillRoundedRect(area, 14, fill);
  const TextStyle titleStyle{.size = 26, .color = ink, .font = Font::SansBold, .align = Align::Center};
  if (subtitle.empty()) {
    canvas.textInBox(title, area, titleStyle);
    return;
  }
  const TextStyle subtitleStyle{
      .size = kSmallestText, .color = ink, .font = Font::Sans, .align = Align::Center};
  // The two boxes overlap to pull the lines together: in a tile 100 high the title box covers 2 to
  // 60 and the subtitle box 52 to 94.
  const float titleHeight = area.h * 0.58F;
  canvas.textInBox(title, {area.x, area.y + 2, area.w, titleHeight}, titleStyle);
  canvas.textInBox(subtitle, {area.x, area.y + titleHeight - 6, area.w, area.h - titleHeight}, subtitleStyle);
}

void drawNavButton(Canvas& canvas, Rect area, std::string_view label, bool forward) {
  const TextStyle style{
      .size = 24, .color = forward ? kWhite : kNavFill, .font = Font::SansBold, .align = Align::Center};
  canvas.fillRoundedRect(area, 12, kNavFill);
  // Covering all but a rim 3 wide turns the filled shape into an outline, which is why the label
  // then takes the fill colour instead of white.
  if (!forward) canvas.fillRoundedRect({area.x + 3, area.y + 3, area.w - 6, area.h - 6}, 10, kCard);
  canvas.textInBox(label, area, style);
}

void drawCard(Canvas& canvas, Rect area) {
  canvas.fillRoundedRect(area, 12, kCardBorder);
  canvas.fillRoundedRect({area.x + 1.5F, area.y + 1.5F, area.w - 3, area.h - 3}, 11, kCard);
}

PartSpec pageButton(const char* name, int page, Rect place, Artwork art) {
  return {.kind = PartKind::Button,
          .name = name,
          .firstFrame = page,
          .lastFrame = page,
          .place = place,
          .look = {.transparent = true},  // the artwork is the whole picture
          .art = std::move(art)};
}

// Takes the part by value, so it can wrap a pageButton call directly and hand back the marked
// part.
PartSpec backControl(PartSpec part) {
  part.backControl = true;
  return part;
}

}  // namespace gn::content::look
