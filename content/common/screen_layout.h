#pragma once
// Where things stand on a section's screen (logical 1280 × 720 stage). Every lesson clip
// has its origin at the stage origin and draws its own button at the place given here, so
// that the last tapped one, and the full-screen page it opens, lies above the others.

#include "common/drill_kind.h"
#include "display/geometry.h"
#include "display/stage_shape.h"

namespace gn::content::layout {

/// The banner strip at the top of the stage: no control stands here on screens that show it.
inline constexpr Rect kBannerStrip{0, 0, 1280, 80};

/// The shell's "Exit" and settings controls stand over the top-left corner of every content
/// screen; texts and controls of full-screen pages begin right of them.
inline constexpr Rect kShellControl{6, 8, 154, 64};
inline constexpr float kRightOfShellControl = kShellControl.x + kShellControl.w + 24;

inline constexpr Rect kSectionTitle{40, 82, 1020, 36};

/// The twelve launchers: columns are exercises 1 to 6, rows the timings. Every control is
/// at least 64 px tall, so that it can be hit on a phone.
inline constexpr float kLauncherGridX = 232;
inline constexpr float kLauncherGridY = 146;
inline constexpr float kLauncherWidth = 132;
inline constexpr float kLauncherHeight = 64;
inline constexpr float kLauncherGap = 8;
inline constexpr float kLauncherRowGap = 6;

/// The top of the row of launchers of a timing: the rows stand in the order of `kTimings`.
constexpr float launcherRowTop(Timing timing) {
  float top = kLauncherGridY;
  for (const Timing t : kTimings) {
    if (t == timing) break;
    top += kLauncherHeight + kLauncherRowGap;
  }
  return top;
}

/// Row labels ("with time" / "without time") stand left of the grid, column headings (the
/// frets each column drills) above it, after the word for frets in the row labels' column.
constexpr Rect rowLabel(Timing timing) { return {40, launcherRowTop(timing), 186, kLauncherHeight}; }
inline constexpr Rect kColumnHeadings{40, 118, 1024, 26};

/// Place of the button of exercise `exercise` (1 to 6) in the row of its timing.
constexpr Rect launcherButton(int exercise, Timing timing) {
  return {kLauncherGridX + static_cast<float>(exercise - 1) * (kLauncherWidth + kLauncherGap),
          launcherRowTop(timing), kLauncherWidth, kLauncherHeight};
}

/// The notes panel's button and the More screen's opener, right of the grid.
inline constexpr Rect kNotesPanelButton{1076, kLauncherGridY, 164, kLauncherHeight};
inline constexpr Rect kMoreButton{1076, kLauncherGridY + kLauncherHeight + kLauncherRowGap, 164,
                                  kLauncherHeight};

/// The note chart, across the lower part of the screen.
inline constexpr Rect kNoteChart{40, 288, 1200, 428};

/// The practice drill's opener, in the chart card's bottom right corner, where the chart
/// leaves room under the names of its note in both tracks.
inline constexpr Rect kPracticeButton{1056, 616, 176, 88};

/// Full-screen pages (exercises, note sheets, More pages) cover the whole stage.
inline Rect fullScreen() { return stageRect(); }

}  // namespace gn::content::layout
