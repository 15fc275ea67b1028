#include "exercises/place_marks.h"

#include <algorithm>

#include "build_settings.h"
#include "common/text_layout.h"

namespace gn::content::exercises {
namespace {

// Rounds to the nearest frame, but at least 1, which also keeps `strength` from dividing by zero.
// At 24 frames a second, 0.33 s gives 7.92 + 0.5, cut to 8.
constexpr int framesOf(double seconds) {
  return std::max(1, static_cast<int>(seconds * settings::kFramesPerSecond + 0.5));
}

// The small staff of a missed note: 12 px a space, under a caption line.
constexpr float kCardSpacing = 12;
constexpr float kCardWidth = 220;
constexpr float kCardPadding = 10;
constexpr float kCaptionHeight = 28;
constexpr float kCardGap = 8;  ///< between the card and the rings beside it
constexpr Color kCardEdge{120, 150, 190};
constexpr Color kCaptionInk{24, 48, 78};
constexpr Color kOtherNameCaptionInk{150, 90, 0};

constexpr int kBottomLineStep = music::diatonicStep(music::noteName("E4"));

// Above the bottom line (negative is up), in spaces: the clef reaches about a space over the
// top line, its 8 about three spaces under the bottom one; a flat stands 1.75 spaces over its
// note's centre.
float contentTop(music::NoteName note) {
  const float noteY = -static_cast<float>(music::diatonicStep(note) - kBottomLineStep) / 2;
  return std::min(-5.3F, noteY - 1.9F) * kCardSpacing;
}
constexpr float kContentBottom = 3.0F * kCardSpacing;

bool overlapsAny(Rect card, const std::vector<Rect>& areas) {
  return std::any_of(areas.begin(), areas.end(), [&](const Rect& a) {
    return card.x < a.x + a.w && a.x < card.x + card.w && card.y < a.y + a.h && a.y < card.y + card.h;
  });
}

// Short of the far edges, as `Rect::contains` counts a point inside.
bool inside(Rect inner, Rect outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w < outer.x + outer.w &&
         inner.y + inner.h < outer.y + outer.h;
}

// Where the card may stand in `room`, best first: beside the first ring (right of it, then
// left, level with it as far as the room allows), then the room's corners, then spots spread
// over the whole room.
std::vector<Rect> cardSpots(Rect size, const std::vector<Rect>& rings, Rect room) {
  const float left = room.x + kCardGap;
  const float right = room.x + room.w - size.w - kCardGap;
  const float top = room.y + kCardGap;
  const float bottom = room.y + room.h - size.h - kCardGap;
  std::vector<Rect> spots;
  if (!rings.empty()) {
    const Rect ring = rings.front();
    const float y = std::clamp(ring.center().y - size.h / 2, top, bottom);
    spots.push_back({ring.x + ring.w + kCardGap, y, size.w, size.h});
    spots.push_back({ring.x - kCardGap - size.w, y, size.w, size.h});
  }
  for (const Point corner : {Point{right, top}, Point{left, top}, Point{right, bottom}, Point{left, bottom}})
    spots.push_back({corner.x, corner.y, size.w, size.h});
  constexpr int kColumns = 8;
  constexpr int kRows = 4;
  for (int row = 0; row <= kRows; ++row) {
    for (int column = 0; column <= kColumns; ++column) {
      spots.push_back({left + (right - left) * static_cast<float>(column) / kColumns,
                       top + (bottom - top) * static_cast<float>(row) / kRows, size.w, size.h});
    }
  }
  return spots;
}

// The first spot in `room` that covers none of `answering` (the places of the question on
// show) and none of `rings`; failing that, one that at least leaves `answering` clear. The
// top right corner when nothing does (the drills' ranges always leave room: see the tests).
Rect placeCard(Rect size, const std::vector<Rect>& rings, const std::vector<Rect>& answering, Rect room) {
  const std::vector<Rect> spots = cardSpots(size, rings, room);
  const auto fits = [&](const Rect& spot) { return inside(spot, room) && !overlapsAny(spot, answering); };
  for (const Rect& spot : spots) {
    if (fits(spot) && !overlapsAny(spot, rings)) return spot;
  }
  for (const Rect& spot : spots) {
    if (fits(spot)) return spot;
  }
  return {room.x + room.w - size.w - kCardGap, room.y + kCardGap, size.w, size.h};
}

}  // namespace

// A quarter second to catch the eye, half a second to fade; a no-match mark a third of one.
// A missed note stands a second and a half, long enough to read its staff and its places.
const int PlaceMarks::kRevealHoldFrames = framesOf(0.25);
const int PlaceMarks::kRevealFadeFrames = framesOf(0.5);
const int PlaceMarks::kMissedHoldFrames = framesOf(1.5);
const int PlaceMarks::kNoMatchFrames = framesOf(0.33);
const int PlaceMarks::kOtherNameFrames = framesOf(1.0);

Rect missedCardSize(music::NoteName note) {
  const float staffRoom = kContentBottom - contentTop(note);
  return {0, 0, kCardWidth, kCardPadding + kCaptionHeight + staffRoom + kCardPadding};
}

music::StaffGeometry missedCardStaff(Rect card, music::NoteName note) {
  return {.left = card.x + kCardPadding,
          .width = card.w - 2 * kCardPadding,
          .bottomLineY = card.y + kCardPadding + kCaptionHeight - contentTop(note),
          .spacing = kCardSpacing};
}

void PlaceMarks::revealMissed(std::vector<Rect> areas, music::NoteName note, std::string name,
                              std::string caption, Rect room, long now) {
  dropFinished(now);
  // Until the next question is shown, the missed note's own places are the ones to keep clear.
  const Rect card = placeCard(missedCardSize(note), areas, areas, room);
  missed_ = Missed{{std::move(areas), std::move(name), music::PlaceMark::Reveal, now, std::move(caption), {}},
                   note,
                   room,
                   card};
}

void PlaceMarks::questionShown(music::NoteName note, const std::vector<Rect>& answering) {
  if (!missed_) return;
  // The same pitch under its other name is played at the same places: the rings would show them.
  if (music::writtenPitch(missed_->note) == music::writtenPitch(note)) missed_->mark.areas.clear();
  missed_->card = placeCard(missedCardSize(missed_->note), missed_->mark.areas, answering, missed_->room);
}

void PlaceMarks::reveal(std::vector<Rect> areas, std::string name, long now) {
  // Only reveals go here; no-match marks stay until they have faded.
  std::erase_if(marks_, [](const Mark& m) { return m.look == music::PlaceMark::Reveal; });
  dropFinished(now);
  marks_.push_back({std::move(areas), std::move(name), music::PlaceMark::Reveal, now});
}

void PlaceMarks::markNoMatch(Rect area, long now) {
  dropFinished(now);
  marks_.push_back({{area}, {}, music::PlaceMark::NoMatch, now});
}

void PlaceMarks::markOtherName(Rect area, std::string name, std::string caption, Rect captionBox, long now) {
  std::erase_if(marks_, [](const Mark& m) { return m.look == music::PlaceMark::OtherName; });
  dropFinished(now);
  marks_.push_back(
      {{area}, std::move(name), music::PlaceMark::OtherName, now, std::move(caption), captionBox});
}

float PlaceMarks::strength(const Mark& mark, long now) {
  const auto age = static_cast<float>(now - mark.since);
  switch (mark.look) {
    case music::PlaceMark::Reveal: {
      const bool missed = !mark.caption.empty();
      const auto hold = static_cast<float>(missed ? kMissedHoldFrames : kRevealHoldFrames);
      return age <= hold ? 1.0F : 1.0F - (age - hold) / static_cast<float>(kRevealFadeFrames);
    }
    case music::PlaceMark::OtherName:
      return 1.0F - age / static_cast<float>(kOtherNameFrames);
    case music::PlaceMark::NoMatch:
    case music::PlaceMark::Answer:
      break;
  }
  return 1.0F - age / static_cast<float>(kNoMatchFrames);
}

void PlaceMarks::dropFinished(long now) {
  std::erase_if(marks_, [now](const Mark& m) { return strength(m, now) <= 0; });
  if (missed_ && strength(missed_->mark, now) <= 0) missed_.reset();
}

const PlaceMarks::Missed* PlaceMarks::missedShowing(long now) const {
  return missed_ && strength(missed_->mark, now) > 0 ? &*missed_ : nullptr;
}

std::optional<Rect> PlaceMarks::missedCard(long now) const {
  const Missed* missed = missedShowing(now);
  return missed != nullptr ? std::optional<Rect>(missed->card) : std::nullopt;
}

std::optional<music::NoteName> PlaceMarks::missedNote(long now) const {
  const Missed* missed = missedShowing(now);
  return missed != nullptr ? std::optional<music::NoteName>(missed->note) : std::nullopt;
}

std::size_t PlaceMarks::missedRings(long now) const {
  const Missed* missed = missedShowing(now);
  return missed != nullptr ? missed->mark.areas.size() : 0;
}

bool PlaceMarks::showing(long now) const {
  return missedShowing(now) != nullptr ||
         std::any_of(marks_.begin(), marks_.end(), [now](const Mark& m) { return strength(m, now) > 0; });
}

void PlaceMarks::draw(Canvas& canvas, long now) const {
  for (const Mark& mark : marks_) {
    const float s = strength(mark, now);
    if (s <= 0) continue;
    for (const Rect& area : mark.areas) music::drawPlaceMark(canvas, area, mark.look, mark.name, s);
    if (!mark.caption.empty()) {
      TextStyle style{
          .size = 22, .color = kOtherNameCaptionInk, .font = Font::SansBold, .align = Align::Right};
      look::fitText(canvas, mark.caption, mark.captionBox.w, style, 20);
      canvas.textInBox(mark.caption, mark.captionBox, style);
    }
  }
  const Missed* missed = missedShowing(now);
  if (missed == nullptr) return;
  const float s = strength(missed->mark, now);
  for (const Rect& area : missed->mark.areas)
    music::drawPlaceMark(canvas, area, music::PlaceMark::Reveal, missed->mark.name, s);
  // The card stays whole until the rings have faded: a staff half gone would not read.
  const Rect card = missed->card;
  canvas.fillRoundedRect({card.x - 2, card.y - 2, card.w + 4, card.h + 4}, 12, kCardEdge);
  canvas.fillRoundedRect(card, 10, music::kPaper);
  TextStyle caption{.size = 22, .color = kCaptionInk, .font = Font::SansBold, .align = Align::Center};
  const Rect captionBox{card.x + kCardPadding, card.y + kCardPadding, card.w - 2 * kCardPadding,
                        kCaptionHeight};
  look::fitText(canvas, missed->mark.caption, captionBox.w, caption, 20);
  canvas.textInBox(missed->mark.caption, captionBox, caption);
  const music::StaffGeometry staff = missedCardStaff(card, missed->note);
  music::drawTrebleStaff(canvas, staff);
  music::drawNote(canvas, staff, missed->note, staff.noteX());
}

}  // namespace gn::content::exercises
