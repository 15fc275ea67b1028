#pragma once
// Where things stand on an exercise screen (full stage, 1280 × 720; the banner is hidden
// while an exercise is open), and where each note is answered on the fretboard.

#include <array>
#include <vector>

#include "display/geometry.h"
#include "display/stage_shape.h"
#include "exercises/note_catalogue.h"
#include "music/fretboard_drawing.h"
#include "music/staff_drawing.h"
#include "music/tab_drawing.h"

namespace gn::content::exercises::layout {

/// Where each thing of an exercise screen stands, for one shape of stage.
struct DrillLayout {
  // The title keeps clear of the shell's own controls in the top left corner.
  Rect title, scoreWord, scoreField, closeButton;
  /// The card the staff is printed on, and the staff on it (room for six ledger lines above
  /// and the clef's 8 below).
  Rect staffCard;
  music::StaffGeometry staff;
  /// In track zoom_tab the staff is smaller (room for E7 above) and the tablature stands
  /// under it on the card.
  music::StaffGeometry staffOverTab;
  music::TabGeometry tab;
  /// The line over the fretboard naming its frets and the notes of the range.
  Rect overFretboard;
  /// Where "right place, other name" is said, at the right end of that line.
  Rect otherNameCaption;
  /// The wood of the fretboard: five fret columns, six string rows.
  Rect fretboard;
  /// The countdown of a timed question, under the fretboard.
  Rect countdown;
  /// The "skip this note" control of untimed screens, and the timed mark of timed ones.
  Rect bottomLeftControl;
  /// The intro's start control; the intro's and the end's lines stand from `introTop` down,
  /// `introStep` apart.
  Rect startControl;
  float introTop, introStep;
  /// The neck stands upright (strings as columns, the nut at the top), each black key's place
  /// split into a sharp half over a flat one; the intro's lines break to fit the stage.
  bool uprightNeck = false;
};

// A phone held sideways, 1170 × 540: the staff card and the skip control on the left,
// the neck right of them; each half of a black key's place 67 × 62.
inline constexpr DrillLayout kSidewaysDrill{
    .title = {180, 12, 500, 60},
    .scoreWord = {690, 12, 200, 60},
    .scoreField = {900, 12, 130, 60},
    .closeButton = {1070, 8, 84, 66},
    .staffCard = {24, 88, 372, 366},
    .staff = {.left = 40, .width = 340, .bottomLineY = 386, .spacing = 23},
    .staffOverTab = {.left = 40, .width = 340, .bottomLineY = 290, .spacing = 16},
    .tab = {.left = 40, .width = 340, .topLineY = 346, .spacing = 17},
    .overFretboard = {470, 84, 676, 30},
    .otherNameCaption = {800, 84, 346, 30},
    .fretboard = {470, 120, 676, 372},
    .countdown = {470, 528, 676, 10},
    .bottomLeftControl = {24, 462, 372, 70},
    .startControl = {435, 428, 300, 96},
    .introTop = 64,
    .introStep = 34};

// A phone held upright, 540 × 1170: skip (or the timed mark) and close in the top row
// beside the shell's controls, the title under them; the staff card across the stage with
// the score right of the staff; the line naming the frets and the countdown under it; the
// neck under them, upright, five frets of 122 px down and six strings of 76 px across, so
// that each half of a black key's place is 76 × 61; "other name" is said under the neck.
inline constexpr DrillLayout kUprightDrill{
    .title = {16, 76, 508, 34},
    .scoreWord = {380, 120, 136, 30},
    .scoreField = {380, 150, 136, 56},
    .closeButton = {448, 8, 84, 66},
    .staffCard = {16, 114, 508, 336},
    .staff = {.left = 36, .width = 340, .bottomLineY = 375, .spacing = 19},
    .staffOverTab = {.left = 36, .width = 340, .bottomLineY = 300, .spacing = 16},
    .tab = {.left = 36, .width = 340, .topLineY = 358, .spacing = 14},
    .overFretboard = {16, 454, 508, 26},
    .otherNameCaption = {16, 1148, 508, 22},
    .fretboard = {68, 530, 456, 610},
    .countdown = {16, 484, 508, 6},
    .bottomLeftControl = {176, 8, 262, 66},
    .startControl = {120, 960, 300, 96},
    .introTop = 110,
    .introStep = 40,
    .uprightNeck = true};

inline constexpr std::array<DrillLayout, 3> kDrillLayouts{{
    // The wide stage, 1280 × 720.
    {.title = {232, 22, 568, 60},
     .scoreWord = {800, 22, 200, 60},
     .scoreField = {1010, 22, 130, 60},
     .closeButton = {1170, 16, 84, 72},
     .staffCard = {40, 106, 400, 494},
     .staff = {.left = 60, .width = 360, .bottomLineY = 506, .spacing = 32},
     .staffOverTab = {.left = 60, .width = 360, .bottomLineY = 384, .spacing = 22},
     .tab = {.left = 60, .width = 360, .topLineY = 474, .spacing = 18},
     .overFretboard = {500, 118, 740, 36},
     .otherNameCaption = {860, 118, 380, 36},
     .fretboard = {500, 170, 740, 390},
     .countdown = {500, 636, 740, 24},
     .bottomLeftControl = {40, 620, 400, 72},
     .startControl = {490, 500, 300, 100},
     .introTop = 100,
     .introStep = 40},
    kSidewaysDrill,
    kUprightDrill,
}};

/// The exercise screen's layout on this run's stage.
inline const DrillLayout& drill() { return forShape(kDrillLayouts); }

inline const music::StaffGeometry& staffOf(bool withTab) {
  return withTab ? drill().staffOverTab : drill().staff;
}

/// The whole stage, which an open exercise covers.
inline Rect fullScreenArea() { return stageRect(); }

/// The fretboard of a range as this run shows it (mirrored for a left-handed player).
inline music::FretboardGeometry fretboardOf(int range) {
  return music::FretboardGeometry::asSet(drill().fretboard, kRangeFrets[static_cast<std::size_t>(range - 1)],
                                         false, drill().uprightNeck, drill().uprightNeck);
}

/// Every place of a range's frets where a note is played (two for the pitch that the G and
/// B strings share, one for every other note of the range).
std::vector<music::FretPlace> answerPlaces(music::NoteName note, int range);

/// Where a note is answered at one of its places: the whole place, or the half of it that
/// belongs to its name when the place is a black key's (sharp left, flat right; sharp over
/// flat on an upright neck). Every area
/// of the drill's fretboard comes from here.
Rect answerArea(music::NoteName note, int range, music::FretPlace place);

/// The areas of all the note's places, in the order of `answerPlaces`.
std::vector<Rect> answerAreas(music::NoteName note, int range);

}  // namespace gn::content::exercises::layout
