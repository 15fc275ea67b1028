#include "music/place_marker.h"

#include <algorithm>
#include <cstdint>

#include "common/text_layout.h"
#include "music/note_labels.h"

namespace gn::music {
namespace {

constexpr Color kAnswerPlate{255, 196, 40};
constexpr Color kAnswerText{40, 30, 0};
// The reveal is cool and hollow where an answer is warm and solid.
constexpr Color kRevealInk{190, 230, 255};
constexpr Color kRevealFill{24, 48, 78, 200};
constexpr Color kNoMatchShade{20, 12, 6, 110};
constexpr Color kNoMatchCross{235, 225, 210, 190};
// Warm like an answer, but hollow: the place is right, the name is not.
constexpr Color kOtherNameInk{255, 190, 60};
constexpr Color kOtherNameFill{80, 50, 0, 170};
// Opaque enough to stand out from the wood at 3:1, as a cue to tap must.
constexpr Color kCueRing{250, 240, 215, 150};
constexpr Color kCueSign{250, 240, 215};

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
      canvas.textInBox(name, area, labelStyle(canvas, name, ring.w - 12, faded(kRevealInk, strength)));
      return;
    }
    case PlaceMark::OtherName: {
      const Rect frame = inset(area, 3);
      canvas.fillRoundedRect(frame, 10, faded(kOtherNameFill, strength));
      canvas.strokeRect(frame, faded(kOtherNameInk, strength), 4);
      canvas.textInBox(name, area, labelStyle(canvas, name, area.w - 12, faded(kOtherNameInk, strength)));
      return;
    }
    case PlaceMark::NoMatch: {
      canvas.fillRoundedRect(inset(area, 4), 8, faded(kNoMatchShade, strength));
      const float half = std::min(area.w, area.h) * 0.16F;
      const Point c = area.center();
      canvas.line({c.x - half, c.y - half}, {c.x + half, c.y + half}, faded(kNoMatchCross, strength), 3);
      canvas.line({c.x - half, c.y + half}, {c.x + half, c.y - half}, faded(kNoMatchCross, strength), 3);
      return;
    }
  }
}

void drawPlaceCue(Canvas& canvas, Rect r, Accidental accidental, bool stacked) {
  if (accidental == Accidental::Natural) {
    const float d = std::min(r.w, r.h) * 0.56F;
    canvas.strokeEllipse({r.x + (r.w - d) / 2, r.y + (r.h - d) / 2, d, d}, kCueRing, 2);
    return;
  }
  const bool sharp = accidental == Accidental::Sharp;
  if (stacked) {
    // The edge between the halves runs across the place; each sign stands in its half's middle.
    const float edge = sharp ? r.y + r.h : r.y;
    canvas.line({r.x + r.w * 0.18F, edge}, {r.x + r.w * 0.82F, edge}, kCueRing, 2);
    const TextStyle sign{.size = r.h * 0.5F, .color = kCueSign, .font = Font::Serif, .align = Align::Center};
    canvas.textInBox(sharp ? kSharpSign : kFlatSign, {r.x, r.y, r.w, r.h}, sign);
    return;
  }
  const float edge = sharp ? r.x + r.w : r.x;
  canvas.line({edge, r.y + r.h * 0.18F}, {edge, r.y + r.h * 0.82F}, kCueRing, 2);
  const TextStyle sign{.size = r.h * 0.4F, .color = kCueSign, .font = Font::Serif, .align = Align::Center};
  canvas.textInBox(sharp ? kSharpSign : kFlatSign, {r.x, r.y + 1, r.w, r.h * 0.42F}, sign);
}

}  // namespace gn::music
