/*
 * Paints one mark over a fretboard place, its shapes chosen by the kind of mark. drawPlaceMark
 * shrinks the area for the shape, scales each colour's alpha by the strength and has the name
 * fitted to the room inside. Nothing is kept between calls, so a fade needs a call with a lower
 * strength each time.
 */
#include "music/place_marker.h"

#include <algorithm>
#include <cstdint>

#include "common/text_layout.h"

namespace gn::music {
namespace {

constexpr Color kAnswerPlate{255, 196, 40};
constexpr Color kAnswerText{40, 30, 0};
// The reveal is cool and hollow where an answer is warm and solid.
constexpr Color kRevealInk{190, 230, 255};
constexpr Color kRevealFill{24, 48, 78, 200};
constexpr Color kNoMatchShade{20, 12, 6, 110};
constexpr Color kNoMatchCross{235, 225, 210, 190};

// Scales the colour's own alpha, so kRevealFill with alpha 200 gets 100 at strength 0.5; the clamp
// keeps the product within 8 bits.
Color faded(Color c, float strength) {
  c.a = static_cast<std::uint8_t>(static_cast<float>(c.a) * std::clamp(strength, 0.0F, 1.0F));
  return c;
}

Rect inset(Rect r, float by) { return {r.x + by, r.y + by, r.w - 2 * by, r.h - 2 * by}; }

// The note's name as large as fits the mark: a half place is narrow for "Sol♭".
TextStyle labelStyle(Canvas& canvas, std::string_view name, float room, Color color) {
  TextStyle style{.size = 26, .color = color, .font = Font::SansBold, .align = Align::Center};
  content::look::fitText(canvas, name, room, style);
  return style;
}

}  // namespace

void drawPlaceMark(Canvas& canvas, Rect area, PlaceMark mark, std::string_view name, float strength) {
  if (strength <= 0) return;
  switch (mark) {
    case PlaceMark::Answer:
      canvas.fillRoundedRect(inset(area, 3), 10, faded(kAnswerPlate, strength));
      canvas.textInBox(name, area, labelStyle(canvas, name, area.w - 10, faded(kAnswerText, strength)));
      return;
    case PlaceMark::Reveal: {
      const Rect ring = inset(area, 5);
      canvas.fillEllipse(ring, faded(kRevealFill, strength));
      canvas.strokeEllipse(ring, faded(kRevealInk, strength), 4);
      // Room is measured from the ring, not the area: 60 wide gives a ring of 50 and 38 for the
      // text.
      canvas.textInBox(name, area, labelStyle(canvas, name, ring.w - 12, faded(kRevealInk, strength)));
      return;
    }
    case PlaceMark::NoMatch: {
      canvas.fillRoundedRect(inset(area, 4), 8, faded(kNoMatchShade, strength));
      // Taken from the shorter side, so the cross stays square: 50 by 80 gives 8 each way.
      const float half = std::min(area.w, area.h) * 0.16F;
      const Point c = area.center();
      canvas.line({c.x - half, c.y - half}, {c.x + half, c.y + half}, faded(kNoMatchCross, strength), 3);
      canvas.line({c.x - half, c.y + half}, {c.x + half, c.y - half}, faded(kNoMatchCross, strength), 3);
      return;
    }
  }
}

}  // namespace gn::music
