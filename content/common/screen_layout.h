#pragma once
// Where things stand on a section's screen, for each shape of stage (display/stage_shape.h).
// Every lesson clip has its origin at the stage origin and draws its own button at the place
// given here, so that the last tapped one, and the full-screen page it opens, lies above the
// others.

#include <array>

#include "common/drill_kind.h"
#include "display/geometry.h"
#include "display/stage_shape.h"

namespace gn::content::layout {

/// The shell's "Exit" and settings controls stand over the top-left corner of every content
/// screen; texts and controls of full-screen pages begin right of them.
inline constexpr Rect kShellControl{4, 8, 156, 64};
inline constexpr float kRightOfShellControl = kShellControl.x + kShellControl.w + 24;

struct SectionLayout {
  /// The banner strip at the top of the stage: no control stands here on screens that show it.
  Rect bannerStrip;
  Rect sectionTitle;
  /// The twelve launchers: on the wide stage, columns are exercises 1 to 6 and rows the two
  /// kinds; on a phone's, columns are the three ranges and rows the kinds of exercises 1–3
  /// over those of 4–6. Every control is at least 61 px (44 CSS px on a phone) on each side.
  float launcherGridX, launcherGridY, launcherWidth, launcherHeight, launcherGap, launcherRowGap;
  /// Row labels ("with time" / "without time") stand left of the grid, column headings (the
  /// notes each column drills) above it.
  float rowLabelX, rowLabelWidth;
  Rect columnHeadings;
  /// The notes panel's button and the More screen's opener.
  Rect notesPanelButton, moreButton;
  /// The note chart.
  Rect noteChart;
  /// The practice drill's opener and the "My progress" control (on the home screen, and on
  /// a section's).
  Rect practiceButton, homeProgressControl, progressControl;
  /// Full-screen pages with a card (the More pages) keep it in this area.
  Rect pageCard;
};

// A phone held sideways, 1170 × 540: the grid and the other controls on the left, the
// chart on the right, from under the banner to the foot of the stage.
inline constexpr SectionLayout kSidewaysSection{.bannerStrip = {0, 0, 1170, 80},
                                                .sectionTitle = {12, 80, 1146, 32},
                                                .launcherGridX = 122,
                                                .launcherGridY = 138,
                                                .launcherWidth = 112,
                                                .launcherHeight = 61,
                                                .launcherGap = 6,
                                                .launcherRowGap = 6,
                                                .rowLabelX = 12,
                                                .rowLabelWidth = 104,
                                                .columnHeadings = {12, 114, 468, 22},
                                                .notesPanelButton = {12, 406, 226, 61},
                                                .moreButton = {244, 406, 226, 61},
                                                .noteChart = {480, 114, 682, 422},
                                                .practiceButton = {12, 473, 226, 61},
                                                .homeProgressControl = {932, 86, 226, 61},
                                                .progressControl = {244, 473, 226, 61},
                                                .pageCard = {12, 86, 1146, 448}};

inline constexpr std::array<SectionLayout, 3> kSectionLayouts{{
    // The wide stage, 1280 × 720: the grid across the top, the chart across the lower part;
    // the practice drill's opener in the chart card's bottom right corner, where the chart
    // leaves room under the names of its note in both tracks.
    {.bannerStrip = {0, 0, 1280, 80},
     .sectionTitle = {40, 82, 1020, 36},
     .launcherGridX = 232,
     .launcherGridY = 146,
     .launcherWidth = 132,
     .launcherHeight = 64,
     .launcherGap = 8,
     .launcherRowGap = 6,
     .rowLabelX = 40,
     .rowLabelWidth = 186,
     .columnHeadings = {40, 118, 1024, 26},
     .notesPanelButton = {1076, 146, 164, 64},
     .moreButton = {1076, 216, 164, 64},
     .noteChart = {40, 288, 1200, 428},
     .practiceButton = {1056, 616, 176, 88},
     .homeProgressControl = {832, 634, 208, 64},
     .progressControl = {832, 634, 208, 64},
     .pageCard = {40, 92, 1200, 612}},
    kSidewaysSection,
    // A phone held upright, 540 × 1170: the title over two lines, the grid and the other
    // controls across the stage under it, the chart under them down to the foot.
    {.bannerStrip = {0, 0, 540, 80},
     .sectionTitle = {12, 80, 516, 60},
     .launcherGridX = 130,
     .launcherGridY = 170,
     .launcherWidth = 127,
     .launcherHeight = 64,
     .launcherGap = 8,
     .launcherRowGap = 8,
     .rowLabelX = 8,
     .rowLabelWidth = 118,
     .columnHeadings = {12, 144, 516, 24},
     .notesPanelButton = {12, 464, 254, 68},
     .moreButton = {274, 464, 254, 68},
     .noteChart = {8, 616, 524, 546},
     .practiceButton = {12, 540, 254, 68},
     .homeProgressControl = {165, 1098, 210, 64},
     .progressControl = {274, 540, 254, 68},
     .pageCard = {12, 86, 516, 1076}},
}};

/// The section screen's layout on this run's stage.
inline const SectionLayout& section() { return forShape(kSectionLayouts); }

/// Whether the grid's columns are the three ranges (a phone's stage) rather than exercises.
inline bool gridByRange() { return stageShape() != StageShape::Wide; }

/// The row of the launchers of exercise `exercise` (1 to 6) with `timing`: the rows stand in
/// the order of `kTimings`, those of exercises 4–6 under those of 1–3 on a phone's stage.
inline int launcherRow(int exercise, Timing timing) {
  int row = 0;
  for (const Timing t : kTimings) {
    if (t == timing) break;
    ++row;
  }
  return row + (gridByRange() && exercise > 3 ? static_cast<int>(kTimings.size()) : 0);
}

/// Place of the button of exercise `exercise` (1 to 6) in the row of its timing.
inline Rect launcherButton(int exercise, Timing timing) {
  const SectionLayout& s = section();
  const int column = gridByRange() ? (exercise - 1) % 3 : exercise - 1;
  return {s.launcherGridX + static_cast<float>(column) * (s.launcherWidth + s.launcherGap),
          s.launcherGridY +
              static_cast<float>(launcherRow(exercise, timing)) * (s.launcherHeight + s.launcherRowGap),
          s.launcherWidth, s.launcherHeight};
}

/// How many rows of launchers there are.
inline int launcherRows() { return static_cast<int>(kTimings.size()) * (gridByRange() ? 2 : 1); }
/// The timing of the launchers of row `row` (0 is the first).
inline Timing rowTiming(int row) { return kTimings[static_cast<std::size_t>(row) % kTimings.size()]; }

/// The label of one row of launchers ("with time" / "without time"), left of the grid.
inline Rect rowLabel(int row) {
  const SectionLayout& s = section();
  return {s.rowLabelX, s.launcherGridY + static_cast<float>(row) * (s.launcherHeight + s.launcherRowGap),
          s.rowLabelWidth, s.launcherHeight};
}
/// The label of the (first) row of a timing.
inline Rect rowLabel(Timing timing) { return rowLabel(launcherRow(1, timing)); }

/// Full-screen pages (exercises, note sheets, More pages) cover the whole stage.
inline Rect fullScreen() { return stageRect(); }

}  // namespace gn::content::layout
