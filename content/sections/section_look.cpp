/*
 * Draws the section screens' shared buttons and cards as rounded boxes laid one on another, and
 * builds the part specs of page buttons, with small helpers that take a spec and hand it back
 * changed, so that calls can be nested.
 */
#include "sections/section_look.h"

#include <string>
#include <utility>

namespace gn::content::look {
namespace {

constexpr Color kNavFill{34, 110, 118};

}  // namespace

void drawNavButton(Canvas& canvas, Rect area, std::string_view label, bool forward) {
  const TextStyle style{
      .size = 24, .color = forward ? kWhite : kNavFill, .font = Font::SansBold, .align = Align::Center};
  canvas.fillRoundedRect(area, 12, kNavFill);
  // Covering all but a 3 pixel rim makes the outline: a 240 by 64 button gets an inner box of 234
  // by 58.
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

PartSpec pageButton(const char* name, int page, const std::function<Rect()>& placeNow, Artwork art) {
  PartSpec part = pageButton(name, page, placeNow(), std::move(art));
  // `placeNow` is copied into the lambda, as the parameter is a reference that may end with the
  // call.
  part.placesNow = [placeNow] { return std::vector<Rect>{placeNow()}; };
  return part;
}

PartSpec named(PartSpec part, SpokenName spoken) {
  part.spoken = std::move(spoken);
  return part;
}

PartSpec backControl(PartSpec part) {
  part.backControl = true;
  return part;
}

}  // namespace gn::content::look
