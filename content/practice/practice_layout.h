#pragma once
// Where things stand on the practice screen, for each shape of stage (it covers the whole
// stage; the banner is hidden while it is open). A window of five frets is drawn as the drills draw theirs;
// one string along the whole neck is drawn as four boards of six or seven frets, one under the other, on
// which a place answers over its whole fret column, so that it is as easy to hit as a place of a window.

#include <array>
#include <vector>

#include "display/geometry.h"
#include "display/stage_shape.h"
#include "music/fretboard_drawing.h"
#include "music/staff_drawing.h"
#include "music/tab_drawing.h"
#include "practice/practice_questions.h"

namespace gn::content::practice::layout {

/// Where the practice screen's things stand, for one shape of stage.
struct PracticeLayout {
  Rect title, questionCount, closeButton;
  // The drill. A window of five frets: its staff card (or pad of names) and its fretboard.
  Rect windowCard, windowBoard, windowOverBoard, windowCountdown;
  // One string: a narrower card and four boards, one under the other.
  Rect stringCard;
  float stringBoardsX, stringColumn, stringBoardsTop, stringBoardHeight, stringBoardPitch;
  Rect stringOverBoard, stringCountdown;
  /// Skip, or next after a miss: under the card, as wide as it is, from `skip`'s y and with its
  /// height (`skipUnderCard`), or at `skip` itself.
  Rect skip;
  bool skipUnderCard;
  /// The tablature's top line, below the card's top.
  float tabBelowCardTop;
  /// The pad of names: a row every `nameRow` px, each button `nameHeight` high.
  float nameRow, nameHeight;
  // The choices: a heading per row left, the row's buttons right of it.
  Rect choicesTitle;
  float choiceHeadingX, choiceLeft, choiceTop, choicePitch, choiceHeight;
  float positionKindWidth;
  Rect positionBack, positionName, positionOn;
  /// The position's name and, under it, the notes it spans: the heights of their lines.
  float positionNameLine, positionSpanLine;
  Rect start;
  // The end: its lines, centred on `endCentreX`, and its buttons.
  float endCentreX, doneY, firstTryY, medianY, workOnY;
  Rect workOnList;
  Rect again, changeChoices;
  /// The widths of the notes' and the direction's buttons, and of the time's.
  float choiceWideWidth = 300, choiceTimeWidth = 168;
  /// How much lower than one pitch apart the rows under the position's stand (its steppers
  /// may take a line of their own).
  float positionRowExtra = 0;
  /// The spaces of the staff on its own, over tablature, and of the tablature.
  float staffSpacing = 24, staffOverTabSpacing = 18, tabSpacing = 18;
  /// How far under the card's top the highest note over tablature, E7, stands.
  float staffOverTabTop = 30;
  /// An upright stage: the window's neck upright (strings as columns, the nut at the top),
  /// each black key's place split into a sharp half over a flat one, the pad's names in a
  /// row of naturals under rows of sharps and flats, each choice's heading over its buttons.
  bool upright = false;
};

// A phone held sideways, 1170 × 540: the title, the count, skip (or next) and close in
// a row right of the shell's controls; the card (or the pad of names) under them on the
// left, as high as the stage leaves; the boards right of it. Every control 61 px or more,
// the names of the pad 5.8 px apart (4.2 CSS px).
inline constexpr PracticeLayout kSidewaysPractice{.title = {176, 8, 404, 64},
                                                  .questionCount = {584, 8, 120, 64},
                                                  .closeButton = {1070, 8, 84, 64},
                                                  .windowCard = {24, 78, 372, 462},
                                                  .windowBoard = {470, 120, 676, 372},
                                                  .windowOverBoard = {470, 82, 676, 32},
                                                  .windowCountdown = {470, 520, 676, 12},
                                                  .stringCard = {24, 78, 264, 462},
                                                  .stringBoardsX = 300,
                                                  .stringColumn = 122,
                                                  .stringBoardsTop = 116,
                                                  .stringBoardHeight = 64,
                                                  .stringBoardPitch = 102,
                                                  .stringOverBoard = {300, 80, 854, 32},
                                                  .stringCountdown = {300, 526, 854, 10},
                                                  .skip = {720, 8, 330, 64},
                                                  .skipUnderCard = false,
                                                  .tabBelowCardTop = 336,
                                                  .nameRow = 66.8F,
                                                  .nameHeight = 61,
                                                  .choicesTitle = {176, 8, 880, 64},
                                                  .choiceHeadingX = 16,
                                                  .choiceLeft = 262,
                                                  .choiceTop = 84,
                                                  .choicePitch = 84,
                                                  .choiceHeight = 66,
                                                  .positionKindWidth = 200,
                                                  .positionBack = {686, 84, 76, 66},
                                                  .positionName = {770, 84, 296, 66},
                                                  .positionOn = {1074, 84, 76, 66},
                                                  .positionNameLine = 36,
                                                  .positionSpanLine = 28,
                                                  .start = {435, 430, 300, 90},
                                                  .endCentreX = 585,
                                                  .doneY = 60,
                                                  .firstTryY = 130,
                                                  .medianY = 176,
                                                  .workOnY = 238,
                                                  .workOnList = {85, 278, 1000, 0},
                                                  .again = {275, 440, 280, 80},
                                                  .changeChoices = {615, 440, 280, 80}};

// A phone held upright, 540 × 1170: skip (or next) and close in the top row beside the
// shell's controls, the title and the count under them, the card (or the pad of names)
// across the stage, the neck under it: a window upright with places of 76 × 122 (halves
// 76 × 61), one string as four boards of 70 px frets and 122 px high (halves 70 × 61). The
// choices each under their heading, the position's steppers on a line of their own.
inline constexpr PracticeLayout kUprightPractice{.title = {16, 74, 400, 36},
                                                 .questionCount = {420, 74, 104, 36},
                                                 .closeButton = {448, 8, 84, 64},
                                                 .windowCard = {16, 114, 508, 346},
                                                 .windowBoard = {68, 540, 456, 610},
                                                 .windowOverBoard = {16, 464, 508, 28},
                                                 .windowCountdown = {16, 494, 508, 6},
                                                 .stringCard = {16, 114, 508, 346},
                                                 .stringBoardsX = 24,
                                                 .stringColumn = 70,
                                                 .stringBoardsTop = 528,
                                                 .stringBoardHeight = 122,
                                                 .stringBoardPitch = 160,
                                                 .stringOverBoard = {16, 464, 508, 28},
                                                 .stringCountdown = {16, 494, 508, 6},
                                                 .skip = {176, 8, 262, 64},
                                                 .skipUnderCard = false,
                                                 .tabBelowCardTop = 264,
                                                 .nameRow = 86,
                                                 .nameHeight = 80,
                                                 .choicesTitle = {176, 8, 264, 64},
                                                 .choiceHeadingX = 16,
                                                 .choiceLeft = 16,
                                                 .choiceTop = 124,
                                                 .choicePitch = 118,
                                                 .choiceHeight = 66,
                                                 .positionKindWidth = 248,
                                                 .positionBack = {16, 198, 76, 66},
                                                 .positionName = {100, 198, 340, 66},
                                                 .positionOn = {448, 198, 76, 66},
                                                 .positionNameLine = 36,
                                                 .positionSpanLine = 28,
                                                 .start = {120, 720, 300, 96},
                                                 .endCentreX = 270,
                                                 .doneY = 120,
                                                 .firstTryY = 230,
                                                 .medianY = 286,
                                                 .workOnY = 380,
                                                 .workOnList = {24, 432, 492, 0},
                                                 .again = {16, 1000, 248, 80},
                                                 .changeChoices = {276, 1000, 248, 80},
                                                 .choiceWideWidth = 248,
                                                 .choiceTimeWidth = 92,
                                                 .positionRowExtra = 78,
                                                 .staffSpacing = 20,
                                                 .staffOverTabSpacing = 16,
                                                 .tabSpacing = 14,
                                                 .staffOverTabTop = 22,
                                                 .upright = true};

inline constexpr std::array<PracticeLayout, 3> kPracticeLayouts{{
    // The wide stage, 1280 × 720.
    {.title = {232, 22, 560, 60},
     .questionCount = {800, 22, 340, 60},
     .closeButton = {1170, 16, 84, 72},
     .windowCard = {40, 120, 400, 480},
     .windowBoard = {500, 170, 740, 390},
     .windowOverBoard = {500, 118, 740, 36},
     .windowCountdown = {500, 636, 740, 24},
     .stringCard = {40, 120, 250, 480},
     .stringBoardsX = 320,
     .stringColumn = 131,
     .stringBoardsTop = 132,
     .stringBoardHeight = 96,
     .stringBoardPitch = 142,
     .stringOverBoard = {320, 88, 920, 36},
     .stringCountdown = {320, 696, 920, 16},
     .skip = {0, 620, 0, 72},
     .skipUnderCard = true,
     .tabBelowCardTop = 336,
     .nameRow = 69,
     .nameHeight = 64,
     .choicesTitle = {232, 22, 900, 60},
     .choiceHeadingX = 40,
     .choiceLeft = 330,
     .choiceTop = 120,
     .choicePitch = 118,
     .choiceHeight = 72,
     .positionKindWidth = 210,
     .positionBack = {786, 120, 80, 72},
     .positionName = {874, 120, 278, 72},
     .positionOn = {1160, 120, 80, 72},
     .positionNameLine = 40,
     .positionSpanLine = 30,
     .start = {490, 600, 300, 96},
     .endCentreX = 640,
     .doneY = 110,
     .firstTryY = 200,
     .medianY = 252,
     .workOnY = 330,
     .workOnList = {140, 380, 1000, 0},
     .again = {330, 600, 280, 80},
     .changeChoices = {670, 600, 280, 80}},
    kSidewaysPractice,
    kUprightPractice,
}};

/// The practice screen's layout on this run's stage.
inline const PracticeLayout& places() { return forShape(kPracticeLayouts); }

struct ScreenLayout {
  Rect card;  ///< the staff card, or the pad of names (place → name)
  music::StaffGeometry staff;
  music::TabGeometry tab;  ///< track zoom_tab only
  std::vector<music::FretboardGeometry> boards;
  Rect overBoards;            ///< the line over the boards: the position, or what an answer did
  Rect countdown;             ///< the bar of a timed note
  Rect bottomLeft;            ///< skip, or next after a miss
  bool wholeColumns = false;  ///< one string: a place answers over its fret's whole column
};

/// The layout of a drill of `position`, with or without tablature, as this run shows it (the
/// boards mirrored for a left-handed player).
ScreenLayout screenLayout(Position position, bool withTab);

/// The area of a place that answers (the whole place, or its column on one string).
Rect placeArea(const ScreenLayout& layout, music::FretPlace place);
/// One half of a place's area: the sharp name's on the left, the flat's on the right (over
/// and under on an upright stage).
Rect halfArea(Rect place, Half half);
/// Where a note is answered at one of its places: its half when it is a black key's name.
Rect noteArea(const ScreenLayout& layout, music::NoteName note, music::FretPlace place);

/// The button of a name on the pad: naturals in a column from the top, each black key's two
/// names beside them, between the two naturals they lie between.
Rect nameButton(Rect pad, music::NoteName name, NoteSet notes);

// The choices screen. Row 0 position, 1 notes, 2 time, 3 direction.
inline float choiceRowY(int row) {
  return places().choiceTop + static_cast<float>(row) * places().choicePitch +
         (row > 0 ? places().positionRowExtra : 0.0F);
}
/// A row's heading: left of its buttons, or over them on an upright stage.
inline Rect choiceHeading(int row) {
  const PracticeLayout& l = places();
  if (l.upright) return {l.choiceHeadingX, choiceRowY(row) - 38, stageSize().w - 2 * l.choiceHeadingX, 34};
  return {l.choiceHeadingX, choiceRowY(row), l.choiceLeft - 16 - l.choiceHeadingX, l.choiceHeight};
}
/// Button `index` of a row whose buttons are `width` wide, 12 px apart.
inline Rect choiceButton(int row, int index, float width) {
  return {places().choiceLeft + static_cast<float>(index) * (width + 12), choiceRowY(row), width,
          places().choiceHeight};
}
/// The position row: the two kinds, then back, the position's name, and on.
inline Rect fiveFrets() { return choiceButton(0, 0, places().positionKindWidth); }
inline Rect oneString() { return choiceButton(0, 1, places().positionKindWidth); }

}  // namespace gn::content::practice::layout
