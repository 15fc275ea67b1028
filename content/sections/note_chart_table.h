#pragma once
// The note chart's thirty buttons and the segments of its timeline they play. The chart
// shows the first position of the guitar (open string to fret 4): six strings over five
// frets give thirty places but twenty-nine pitches, so two buttons share a segment.

#include <array>
#include <string_view>

#include "music/fretboard.h"

namespace gn::content {

inline constexpr int kChartSegmentCount = 29;
inline constexpr int kChartIdleFrame = 1;
inline constexpr music::FretWindow kChartFrets{0, 4};

/// Segment k occupies a start frame and a stop frame.
constexpr int segmentStartFrame(int segment) { return 5 * segment - 1; }
constexpr int segmentStopFrame(int segment) { return 5 * segment; }
inline constexpr int kChartLastFrame = segmentStopFrame(kChartSegmentCount);

/// The segment a frame belongs to, or 0 for the idle frame and the frames never shown.
constexpr int segmentOfFrame(int frame) {
  const int segment = (frame + 1) / 5;
  const bool inSegment = frame == segmentStartFrame(segment) || frame == segmentStopFrame(segment);
  return segment >= 1 && segment <= kChartSegmentCount && inSegment ? segment : 0;
}

struct ChartButton {
  std::string_view name;
  int segment;
};

/// In the order the idle frame wires them: string by string from the lowest, lowest fret
/// first, so the 20th (G string, fret 4) and the 21st (open B string) play the same pitch.
inline constexpr std::array<ChartButton, 30> kChartButtons{{
    {"button_3", 1},   {"button_4", 2},   {"button_5", 3},   {"button_6", 4},   {"button_9", 5},
    {"button_10", 6},  {"button_11", 7},  {"button_12", 8},  {"button_13", 9},  {"button_14", 10},
    {"button_15", 11}, {"button_16", 12}, {"button_17", 13}, {"button_18", 14}, {"button_19", 15},
    {"button_20", 16}, {"button_21", 17}, {"button_22", 18}, {"button_23", 19}, {"button_24", 20},
    {"button_25", 20}, {"button_26", 21}, {"button_27", 22}, {"button_28", 23}, {"button_29", 24},
    {"button_30", 25}, {"button_31", 26}, {"button_32", 27}, {"button_33", 28}, {"button_34", 29},
}};

/// Where the button at `index` (table order) sits on the neck.
constexpr music::FretPlace chartPlace(std::size_t index) {
  return {6 - static_cast<int>(index / 5), kChartFrets.firstFret + static_cast<int>(index % 5)};
}

/// The written pitch segment k shows: the lowest place is the open low E string.
constexpr int segmentPitch(int segment) { return music::pitchAt({6, kChartFrets.firstFret}) + segment - 1; }

// Each button's segment is the pitch of its place, and every segment has a button.
static_assert([] {
  std::array<bool, kChartSegmentCount + 1> reached{};
  for (std::size_t i = 0; i < kChartButtons.size(); ++i) {
    if (segmentPitch(kChartButtons[i].segment) != music::pitchAt(chartPlace(i))) return false;
    reached[static_cast<std::size_t>(kChartButtons[i].segment)] = true;
  }
  for (int k = 1; k <= kChartSegmentCount; ++k) {
    if (!reached[static_cast<std::size_t>(k)]) return false;
  }
  return true;
}());
static_assert(chartPlace(19) == music::FretPlace{3, 4} && chartPlace(20) == music::FretPlace{2, 0});
static_assert(segmentOfFrame(99) == 20 && segmentOfFrame(100) == 20 && segmentOfFrame(101) == 0);
static_assert(segmentOfFrame(1) == 0 && segmentOfFrame(3) == 0 && kChartLastFrame == 145);

}  // namespace gn::content
