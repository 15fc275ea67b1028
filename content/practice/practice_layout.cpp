#include "practice/practice_layout.h"

#include <algorithm>

#include "music/pitch_spelling.h"

namespace gn::content::practice::layout {
namespace {

// A window: the staff card and the fretboard where the drills have theirs. The staff has
// room for the guitar's whole written range, E3 (three ledger lines below) to E7 (six above).
// One string: a narrower card, four boards with a fret column as wide as each half of a
// black key's must be to take taps.
constexpr std::array<music::FretWindow, 4> kStringBoards{{{0, 6}, {7, 12}, {13, 18}, {19, 24}}};

music::StaffGeometry staffIn(Rect card, bool withTab, Position position) {
  const float left = card.x + 20;
  const float width = card.w - 40;
  // With tablature under it the staff stands high enough for E7, 21 steps (half spaces)
  // above its bottom line, whatever the position.
  if (withTab) {
    const float over = places().staffOverTabSpacing;
    return {left, width, card.y + places().staffOverTabTop + 21 * over / 2, over};
  }
  // On its own it is centred on the notes of the position, keeping the clef's 8 and the
  // highest note on the card.
  const float kSpace = places().staffSpacing;
  const PitchSpan span = pitchSpan(position);
  const int low = music::diatonicStep(music::sharpNameOf(span.lowest));
  const int high = music::diatonicStep(music::flatNameOf(span.highest));
  const int bottomStep = music::diatonicStep(music::noteName("E4"));
  const float middle = card.y + card.h / 2 + (static_cast<float>(low + high) / 2 - bottomStep) * kSpace / 2;
  // The staff's own middle line when the notes lie on it.
  const float centred = std::max(middle, card.y + card.h / 2 + 2 * kSpace);
  const float lowest = card.y + card.h - 2.8F * kSpace;
  const float highest = card.y + 24 + static_cast<float>(high - bottomStep) * kSpace / 2;
  return {left, width, std::clamp(centred, highest, lowest), kSpace};
}

}  // namespace

ScreenLayout screenLayout(Position position, bool withTab) {
  const PracticeLayout& l = places();
  ScreenLayout layout;
  layout.card = position.oneString ? l.stringCard : l.windowCard;
  layout.staff = staffIn(layout.card, withTab, position);
  layout.tab = {layout.staff.left, layout.staff.width, layout.card.y + l.tabBelowCardTop, l.tabSpacing};
  layout.bottomLeft = l.skipUnderCard ? Rect{layout.card.x, l.skip.y, layout.card.w, l.skip.h} : l.skip;
  if (!position.oneString) {
    layout.boards.push_back(
        music::FretboardGeometry::asSet(l.windowBoard, position.frets(), false, l.upright, l.upright));
    layout.overBoards = l.windowOverBoard;
    layout.countdown = l.windowCountdown;
    return layout;
  }
  for (std::size_t i = 0; i < kStringBoards.size(); ++i) {
    const music::FretWindow frets = kStringBoards[i];
    const Rect wood{l.stringBoardsX, l.stringBoardsTop + static_cast<float>(i) * l.stringBoardPitch,
                    l.stringColumn * static_cast<float>(frets.fretCount()), l.stringBoardHeight};
    layout.boards.push_back(music::FretboardGeometry::asSet(wood, frets, false, false, l.upright));
  }
  layout.overBoards = l.stringOverBoard;
  layout.countdown = l.stringCountdown;
  layout.wholeColumns = true;
  return layout;
}

Rect placeArea(const ScreenLayout& layout, music::FretPlace place) {
  for (const music::FretboardGeometry& board : layout.boards) {
    if (!board.window.holds(place)) continue;
    return layout.wholeColumns ? board.fretColumn(place.fret) : board.placeRect(place);
  }
  return {};
}

Rect halfArea(Rect place, Half half) {
  switch (half) {
    case Half::Sharp:
      return music::sharpHalf(place, places().upright);
    case Half::Flat:
      return music::flatHalf(place, places().upright);
    case Half::Whole:
      break;
  }
  return place;
}

Rect noteArea(const ScreenLayout& layout, music::NoteName note, music::FretPlace place) {
  const Rect whole = placeArea(layout, place);
  switch (note.accidental) {
    case music::Accidental::Sharp:
      return halfArea(whole, Half::Sharp);
    case music::Accidental::Flat:
      return halfArea(whole, Half::Flat);
    case music::Accidental::Natural:
      break;
  }
  return whole;
}

namespace {

// The pad across an upright stage: the naturals in a row, as on a keyboard, under a row of
// sharps and a row of flats, each black key's two names on the edge between its naturals.
Rect nameButtonAcross(Rect pad, music::NoteName name, NoteSet notes) {
  constexpr float kGap = 8;
  constexpr float kApart = 6;
  const float column = (pad.w - 2 * kGap) / 7;
  const float row = places().nameRow;
  const float height = places().nameHeight;
  const int rows = notes == NoteSet::Naturals ? 1 : 3;
  const float top = pad.y + (pad.h - (static_cast<float>(rows - 1) * row + height)) / 2;
  const int letter = music::letterIndex(name.letter);
  float centre = static_cast<float>(letter) + 0.5F;
  int line = rows - 1;  // the naturals' row, at the bottom
  if (name.accidental == music::Accidental::Sharp) {
    centre += 0.5F;
    line = 0;
  } else if (name.accidental == music::Accidental::Flat) {
    centre -= 0.5F;
    line = 1;
  }
  return {pad.x + kGap + centre * column - (column - kApart) / 2, top + static_cast<float>(line) * row,
          column - kApart, height};
}

}  // namespace

Rect nameButton(Rect pad, music::NoteName name, NoteSet notes) {
  if (places().upright) return nameButtonAcross(pad, name, notes);
  const float row = places().nameRow;
  const float height = places().nameHeight;
  constexpr float kGap = 8;
  const float top = pad.y + (pad.h - (6 * row + height)) / 2;
  const int letter = music::letterIndex(name.letter);
  if (notes == NoteSet::Naturals) {
    return {pad.x + kGap, top + static_cast<float>(letter) * row, pad.w - 2 * kGap, height};
  }
  const float naturalWidth = (pad.w - 4 * kGap) * 0.4F;
  const float blackWidth = (pad.w - 4 * kGap) * 0.3F;
  if (name.accidental == music::Accidental::Natural) {
    return {pad.x + kGap, top + static_cast<float>(letter) * row, naturalWidth, height};
  }
  // A sharp lies below its letter's row, a flat above its letter's: both on the boundary.
  const float boundary =
      top + static_cast<float>(name.accidental == music::Accidental::Sharp ? letter + 1 : letter) * row -
      (row - height) / 2;
  const float x = pad.x + 2 * kGap + naturalWidth +
                  (name.accidental == music::Accidental::Sharp ? 0.0F : blackWidth + kGap);
  return {x, boundary - height / 2, blackWidth, height};
}

}  // namespace gn::content::practice::layout
