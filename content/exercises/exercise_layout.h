#pragma once
// Where things stand on an exercise screen (full stage, 1280 × 720; the banner is hidden
// while an exercise is open), and where each note is answered on the fretboard.

#include <vector>

#include "display/geometry.h"
#include "exercises/note_catalogue.h"
#include "music/fretboard_drawing.h"
#include "music/staff_drawing.h"
#include "music/tab_drawing.h"

namespace gn::content::exercises::layout {

// The title keeps clear of the shell's own controls in the top left corner.
inline constexpr Rect kTitle{232, 22, 568, 60};
inline constexpr Rect kScoreWord{800, 22, 200, 60};
inline constexpr Rect kScoreField{1010, 22, 130, 60};
inline constexpr Rect kCloseButton{1170, 16, 84, 72};

/// The card the staff is printed on, and the staff on it (room for six ledger lines above
/// and the clef's 8 below).
inline constexpr Rect kStaffCard{40, 106, 400, 494};
inline constexpr music::StaffGeometry kStaff{.left = 60, .width = 360, .bottomLineY = 506, .spacing = 32};
/// In track zoom_tab the staff is smaller (still 22 px a space, room for E7 above) and the
/// tablature stands under it on the card, its lines 18 px apart so its numbers read at 26 px.
inline constexpr music::StaffGeometry kStaffOverTab{
    .left = 60, .width = 360, .bottomLineY = 384, .spacing = 22};
inline constexpr music::TabGeometry kTab{.left = 60, .width = 360, .topLineY = 474, .spacing = 18};

constexpr const music::StaffGeometry& staffOf(bool withTab) { return withTab ? kStaffOverTab : kStaff; }

/// The line over the fretboard naming its frets and the notes of the range.
inline constexpr Rect kOverFretboard{500, 118, 740, 36};
/// Where "right place, other name" is said, at the right end of that line.
inline constexpr Rect kOtherNameCaption{860, 118, 380, 36};
/// The wood of the fretboard: five fret columns, six string rows.
inline constexpr Rect kFretboard{500, 170, 740, 390};

/// The countdown of a timed question, under the fretboard.
inline constexpr Rect kCountdown{500, 636, 740, 24};
/// The "skip this note" control of untimed screens, and the timed mark of timed ones.
inline constexpr Rect kBottomLeftControl{40, 620, 400, 72};

/// The whole stage, which an open exercise covers.
inline constexpr Rect kFullScreenArea{0, 0, kStageWidth, kStageHeight};

/// The intro's start control and the lines of text above it.
inline constexpr Rect kStartControl{490, 500, 300, 100};

/// The fretboard of a range as this run shows it (mirrored for a left-handed player).
inline music::FretboardGeometry fretboardOf(int range) {
  return music::FretboardGeometry::asSet(kFretboard, kRangeFrets[static_cast<std::size_t>(range - 1)]);
}

/// Every place of a range's frets where a note is played (two for the pitch that the G and
/// B strings share, one for every other note of the range).
std::vector<music::FretPlace> answerPlaces(music::NoteName note, int range);

/// Where a note is answered at one of its places: the whole place, or the half of it that
/// belongs to its name when the place is a black key's (sharp left, flat right). Every area
/// of the drill's fretboard comes from here.
Rect answerArea(music::NoteName note, int range, music::FretPlace place);

/// The areas of all the note's places, in the order of `answerPlaces`.
std::vector<Rect> answerAreas(music::NoteName note, int range);

}  // namespace gn::content::exercises::layout
