#pragma once
// Where things stand on the practice screen (full stage, 1280 × 720; the banner is hidden
// while it is open). A window of five frets is drawn as the drills draw theirs; one string
// along the whole neck is drawn as four boards of six or seven frets, one under the other,
// on which a place answers over its whole fret column, so that it is as easy to hit as a
// place of a window.

#include <vector>

#include "display/geometry.h"
#include "music/fretboard_drawing.h"
#include "music/staff_drawing.h"
#include "music/tab_drawing.h"
#include "practice/practice_questions.h"

namespace gn::content::practice::layout {

inline constexpr Rect kTitle{232, 22, 560, 60};
inline constexpr Rect kQuestionCount{800, 22, 340, 60};
inline constexpr Rect kCloseButton{1170, 16, 84, 72};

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
/// One half of a place's area: the sharp name's on the left, the flat's on the right.
Rect halfArea(Rect place, Half half);
/// Where a note is answered at one of its places: its half when it is a black key's name.
Rect noteArea(const ScreenLayout& layout, music::NoteName note, music::FretPlace place);

/// The button of a name on the pad: naturals in a column from the top, each black key's two
/// names beside them, between the two naturals they lie between.
Rect nameButton(Rect pad, music::NoteName name, NoteSet notes);

// The choices screen: a heading per row left, the row's buttons right of it.
inline constexpr float kChoiceLeft = 330;
inline constexpr float kChoiceHeight = 72;
inline constexpr Rect kChoicesTitle{232, 22, 900, 60};
/// Row 0 position, 1 notes, 2 time, 3 direction.
constexpr float choiceRowY(int row) { return 120 + static_cast<float>(row) * 118; }
constexpr Rect choiceHeading(int row) { return {40, choiceRowY(row), kChoiceLeft - 56, kChoiceHeight}; }
/// Button `index` of a row whose buttons are `width` wide, 12 px apart.
constexpr Rect choiceButton(int row, int index, float width) {
  return {kChoiceLeft + static_cast<float>(index) * (width + 12), choiceRowY(row), width, kChoiceHeight};
}
/// The position row: the two kinds, then back, the position's name, and on.
inline constexpr Rect kFiveFrets = choiceButton(0, 0, 210);
inline constexpr Rect kOneString = choiceButton(0, 1, 210);
inline constexpr Rect kPositionBack{786, choiceRowY(0), 80, kChoiceHeight};
inline constexpr Rect kPositionName{874, choiceRowY(0), 278, kChoiceHeight};
inline constexpr Rect kPositionOn{1160, choiceRowY(0), 80, kChoiceHeight};
inline constexpr Rect kStart{490, 600, 300, 96};

// The end screen.
inline constexpr Rect kAgain{330, 600, 280, 80};
inline constexpr Rect kChangeChoices{670, 600, 280, 80};

}  // namespace gn::content::practice::layout
