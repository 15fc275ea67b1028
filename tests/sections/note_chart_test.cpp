// The note chart: each of its thirty buttons plays its segment (start frame, then the stop
// frame one display frame later, where the chart rests) and sounds the segment's note; taps
// interrupt, repeat and share segments as the timeline says, and nothing outside moves.

#include "sections/note_chart.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/clip_registry.h"
#include "sections/note_chart_drawing.h"
#include "sections/note_chart_table.h"
#include "settings/run_settings.h"
#include "sound/sound.h"
#include "stand_in_root.h"

namespace gn::content {
namespace {

// Records every frame the chart shows.
class RecordingChart : public NoteChart {
 public:
  // Frames in the order they were entered, repeats included, until a test clears the list.
  std::vector<int> shown;

 protected:
  void onFrameEntered(int frame) override { shown.push_back(frame); }
};

class NoteChartTest : public ::testing::Test {
 protected:
  // Adding the chart to the world may itself enter frames or log sounds, so both records are
  // emptied here. Each test then sees only what its own taps cause.
  NoteChartTest() {
    world.add(chart);
    world.services.soundLog.take();
    chart->shown.clear();
  }
  // Only taps; no display frame passes until the test calls tick, so the chart can be examined
  // while it still stands on a start frame.
  void tap(std::string_view button) {
    DisplayObject* part = chart->child(button);
    ASSERT_NE(part, nullptr) << button;
    world.stage.tap(*part);
  }

  testing::StandInWorld world;
  std::shared_ptr<RecordingChart> chart = Clip::create<RecordingChart>();
};

using Frames = std::vector<int>;
using Notes = std::vector<std::string>;

TEST_F(NoteChartTest, StandsIdleOnFrameOneWithItsThirtyButtonsWiredInTableOrder) {
  EXPECT_EQ(chart->currentFrame(), 1);
  EXPECT_FALSE(chart->isPlaying());
  // 145 is 29 segments of five frames. Thirty buttons need only 29 segments because button_24 and
  // button_25 share one.
  EXPECT_EQ(chart->totalFrames(), 145);
  ASSERT_EQ(chart->children().size(), kChartButtons.size());
  // Other tests use the table index to find a place on the neck, so the children must stand in the
  // same order as the table.
  for (std::size_t i = 0; i < kChartButtons.size(); ++i) {
    EXPECT_EQ(chart->children()[i]->name(), kChartButtons[i].name);
    EXPECT_EQ(chart->children()[i]->tapHandlerCount(), 1U);
  }
  EXPECT_TRUE(ClipRegistry::instance().contains("CLIPNOTASESP1_8"));
}

TEST_F(NoteChartTest, EveryButtonShowsItsStartFrameThenRestsOnItsStopFrame) {
  for (const ChartButton& button : kChartButtons) {
    SCOPED_TRACE(std::string(button.name));
    chart->shown.clear();
    tap(button.name);
    // Segment s starts on frame 5s - 1 and stops on 5s: segment 20 shows 99 and then 100.
    EXPECT_EQ(chart->currentFrame(), 5 * button.segment - 1);
    EXPECT_TRUE(chart->isPlaying());
    world.stage.tick();
    EXPECT_EQ(chart->currentFrame(), 5 * button.segment);
    EXPECT_FALSE(chart->isPlaying());
    // A second display frame must add nothing to the list below, which shows that the chart really
    // rests and does not run on into the next segment.
    world.stage.tick();
    EXPECT_EQ(chart->shown, (Frames{5 * button.segment - 1, 5 * button.segment}));
    EXPECT_EQ(world.services.soundLog.take().size(), 1U);
  }
}

TEST_F(NoteChartTest, EachPlaceSoundsTheNoteAGuitaristPlaysThere) {
  // Written pitch: the open low E string is E3, the first string's fourth fret G♯5.
  const std::vector<std::pair<std::string_view, std::string>> places{
      {"button_3", "E3"},  {"button_9", "Gs3"}, {"button_10", "A3"},
      {"button_15", "D4"}, {"button_24", "B4"}, {"button_25", "B4"},
      {"button_26", "C5"}, {"button_30", "E5"}, {"button_34", "Gs5"},
  };
  for (const auto& [button, note] : places) {
    tap(button);
    world.stage.tick();
    EXPECT_EQ(world.services.soundLog.take(), (Notes{note})) << button;
  }
}

TEST_F(NoteChartTest, EveryPlaceAnswersWhereEitherHandsNeckDrawsIt) {
  const music::FretboardGeometry rightHanded = chartFretboard();
  for (const bool leftHanded : {false, true}) {
    // The hand is switched while the chart already exists, so its tap areas must follow the
    // setting without the chart being made anew.
    run_settings::setLeftHanded(leftHanded);
    for (std::size_t i = 0; i < kChartButtons.size(); ++i) {
      SCOPED_TRACE(std::string(kChartButtons[i].name) + (leftHanded ? " left-handed" : ""));
      const Rect r = rightHanded.placeRect(chartPlace(i));
      const Rect& b = rightHanded.board;
      // Left-handed, the centre is mirrored within the board. With a board from 100 to 1100 and a
      // place at 150 that is 60 wide, the centre moves from 180 to 1020: 80 from the left edge
      // becomes 80 from the right. The height stays the same.
      const float x = leftHanded ? b.x + b.w - (r.x - b.x) - r.w / 2 : r.x + r.w / 2;
      const Point at = chart->stagePosition() + Point{x, r.y + r.h / 2};
      // Taps a point instead of a named button, so the stage has to find the button there by
      // itself.
      world.stage.tapAt(at);
      EXPECT_EQ(chart->currentFrame(), segmentStartFrame(kChartButtons[i].segment));
      world.stage.tick();
    }
  }
}

TEST_F(NoteChartTest, TapOnAStartFrameGoesStraightToTheNewSegment) {
  tap("button_3");
  ASSERT_EQ(chart->currentFrame(), 4);
  tap("button_10");
  EXPECT_EQ(chart->currentFrame(), 29);
  // No display frame passes between the taps, so stop frame 5 of the first segment is never shown,
  // yet its note has already sounded.
  world.stage.tick();
  world.stage.tick();
  EXPECT_EQ(chart->shown, (Frames{4, 29, 30}));
  EXPECT_EQ(world.services.soundLog.take(), (Notes{"E3", "A3"}));
}

TEST_F(NoteChartTest, SecondTapOnTheSameButtonPlaysItsSegmentAgain) {
  tap("button_12");
  world.stage.tick();
  tap("button_12");
  // The chart rests on 40 and must go back to 39; staying on 40 would leave the second tap without
  // a visible answer.
  EXPECT_EQ(chart->currentFrame(), 39);
  world.stage.tick();
  EXPECT_EQ(chart->shown, (Frames{39, 40, 39, 40}));
  EXPECT_EQ(world.services.soundLog.take(), (Notes{"B3", "B3"}));
}

TEST_F(NoteChartTest, GStringFourthFretAndOpenBStringShareSegmentTwenty) {
  for (const char* button : {"button_24", "button_25"}) {
    chart->shown.clear();
    tap(button);
    world.stage.tick();
    EXPECT_EQ(chart->shown, (Frames{99, 100})) << button;
  }
}

TEST_F(NoteChartTest, RestsOnlyOnMultiplesOfFiveAndShowsNoFrameOutsideASegment) {
  // A fixed walk of taps and display frames, some taps landing on start frames.
  for (int step = 0; step < 200; ++step) {
    // 7 and 30 have no common factor, so any thirty steps in a row tap each button once: 0, 7, 14,
    // 21, 28, 5 and so on.
    const ChartButton& button = kChartButtons[static_cast<std::size_t>((step * 7) % 30)];
    tap(button.name);
    // Together the two conditions give no, one or two display frames per step: step 3 gives none,
    // step 1 one and step 5 two. After none, the next tap lands on a start frame.
    if (step % 3 != 0) world.stage.tick();
    if (step % 5 == 0) world.stage.tick();
    // After a step without a display frame the chart is still playing on a start frame such as 29,
    // which is no multiple of five, so the check is skipped.
    if (!chart->isPlaying()) {
      EXPECT_EQ(chart->currentFrame() % 5, 0);
      EXPECT_GE(chart->currentFrame(), 5);
      EXPECT_LE(chart->currentFrame(), 145);
    }
  }
  for (const int frame : chart->shown) EXPECT_NE(segmentOfFrame(frame), 0) << frame;
}

TEST_F(NoteChartTest, TapsMoveNothingOutsideTheChart) {
  tap("button_20");
  world.stage.tick();
  tap("button_31");
  world.stage.tick();
  // The list would also catch a move away and back, which the current frame alone would not show.
  EXPECT_TRUE(world.root->entered.empty());
  EXPECT_EQ(world.root->currentFrame(), 5);
}

}  // namespace
}  // namespace gn::content
