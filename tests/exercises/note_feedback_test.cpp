// Note clips and the error clip: the next-question draw, its timings and what happens when
// it lands on the question shown.

#include <gtest/gtest.h>

#include <array>

#include "exercise_fixture.h"
#include "exercises/error_clip.h"
#include "exercises/exercise_screen_spec.h"
#include "exercises/next_question_draw.h"

namespace gn::content::exercises {
namespace {

using testing::ScreenTest;

// The bands are counted in 84ths: 0 to 5 gives frame 2, each frame from 3 to 41 takes the next
// two, and the last 84th gives frame 42. So 5/84 already belongs to frame 3.
TEST(NextQuestionDrawTest, Boundaries) {
  struct Case {
    double u;
    int frame;
  };
  for (const Case& c :
       {Case{0.0, 2}, Case{4.0 / 84, 2}, Case{4.99 / 84, 2}, Case{5.0 / 84, 3}, Case{7.0 / 84, 4},
        Case{81.99 / 84, 41}, Case{82.0 / 84, 41}, Case{83.0 / 84, 42}, Case{0.9999999, 42}}) {
    EXPECT_EQ(drawnQuestionFrame(c.u), c.frame) << c.u;
  }
}

TEST(NextQuestionDrawTest, DistributionOverManyDraws) {
  gn::random::seed(20240611);
  // 168000 / 84 = 2000 draws for each 84th, so about 10000 are expected for frame 2, 4000 for each
  // middle frame and 2000 for frame 42. The tolerances are over five standard deviations wide, and
  // the fixed seed makes the run repeatable.
  constexpr int kDraws = 168000;
  std::array<int, 44> count{};
  for (int i = 0; i < kDraws; ++i) {
    const int f = drawnQuestionFrame(gn::random::uniform());
    // These must be fatal, since f indexes the array on the next step.
    ASSERT_GE(f, 2);
    ASSERT_LE(f, 42);
    ++count[static_cast<std::size_t>(f)];
  }
  const auto share = [&](int f) { return static_cast<double>(count[static_cast<std::size_t>(f)]) / kDraws; };
  EXPECT_NEAR(share(2), 5.0 / 84, 0.05 * 5.0 / 84);
  for (int f = 3; f <= 41; ++f) EXPECT_NEAR(share(f), 1.0 / 42, 0.09 / 42) << f;
  EXPECT_NEAR(share(42), 1.0 / 84, 0.12 / 84);
}

TEST_F(ScreenTest, RightAnswerDrawsEightFramesLater) {
  started("mc_ej_esp_sin1");
  tap("btn_E4");
  EXPECT_EQ(gn::sound::takeLog(), std::vector<std::string>{"E4"});
  // The value is queued before the ticks because the draw is made on the eighth of them, not at
  // the tap.
  queueDraws({20});
  ticks(7);
  EXPECT_EQ(screen->currentFrame(), 2);
  ticks(1);
  EXPECT_EQ(screen->currentFrame(), 20);
}

TEST_F(ScreenTest, TwoTapsInTheFeedbackScoreTwiceAndDrawAfterTheSecond) {
  started("mc_ej_esp_sin1");
  tap("btn_E4");
  ticks(3);
  tap("btn_E4");
  EXPECT_EQ(scoreShown(), "2");
  // The second tap restarts the eight frames. The first run would have drawn five ticks from here,
  // so seven quiet ticks show that it was dropped.
  queueDraws({7});
  ticks(7);
  EXPECT_EQ(screen->currentFrame(), 2);
  ticks(1);
  EXPECT_EQ(screen->currentFrame(), 7);
  EXPECT_EQ(screen->score(), 2.0);
}

TEST_F(ScreenTest, TimedQuestionRunsOutAfterThirtySixFrames) {
  started("mc_ej_esp_con2");
  queueDraws({15});
  ticks(35);
  EXPECT_EQ(screen->currentFrame(), 2);
  ticks(1);
  EXPECT_EQ(screen->currentFrame(), 15);
  EXPECT_EQ(screen->score(), 0.0);
  // The new question runs in its turn.
  NoteClip* next = noteClip(std::string(questionNoteText(2, 14)));
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->currentFrame(), NoteClip::kRunningFrame);
  EXPECT_TRUE(next->isPlaying());
}

TEST_F(ScreenTest, RightAnswerReplacesTheTimeOut) {
  started("mc_ej_esp_con1");
  ticks(30);
  tap("btn_E4");
  queueDraws({12});
  ticks(8);
  EXPECT_EQ(screen->currentFrame(), 12);
  // Thirty also stays below the 36 frames of the new question, whose own time-out would otherwise
  // move the screen.
  ticks(30);  // the old question's time-out would have come by now
  EXPECT_EQ(screen->currentFrame(), 12);
}

TEST_F(ScreenTest, DrawOnTheQuestionShownAfterAnAnswerKeepsItScoring) {
  started("mc_ej_esp_sin1");
  tap("btn_E4");
  // Landing on the frame already shown does not rebuild the note clip: it rests where it drew, and
  // its slot stays bound for another answer.
  queueDraws({2});
  ticks(8);
  EXPECT_EQ(screen->currentFrame(), 2);
  EXPECT_EQ(noteClip("E4")->currentFrame(), NoteClip::kFeedbackDrawFrame);
  EXPECT_FALSE(noteClip("E4")->isPlaying());
  tap("btn_E4");
  EXPECT_EQ(screen->score(), 2.0);
  EXPECT_EQ(noteClip("E4")->currentFrame(), NoteClip::kFeedbackFrame);
}

TEST_F(ScreenTest, TimeOutOnTheQuestionShownIsNotTimedAgain) {
  started("mc_ej_esp_con1");
  queueDraws({2});
  ticks(36);
  EXPECT_EQ(screen->currentFrame(), 2);
  ticks(NoteClip::kFrameCount);  // the tail plays out and the clip rests idle
  EXPECT_EQ(noteClip("E4")->currentFrame(), 1);
  EXPECT_FALSE(noteClip("E4")->isPlaying());
  // Far more than the 36 frames of a timed run, so a restarted countdown would have drawn by now.
  ticks(200);
  EXPECT_EQ(screen->currentFrame(), 2);
  tap("btn_E4");
  EXPECT_EQ(screen->score(), 1.0);
}

TEST_F(ScreenTest, ErrorClipDrawsFiveFramesAfterTheLastTapWithoutScoring) {
  started("mc_ej_esp_sin2");
  auto* error = screen->childAs<ErrorClip>(std::string(kErrorClipName));
  ASSERT_NE(error, nullptr);
  stage.tap(*error->child("btn_play"));
  ticks(2);
  stage.tap(*error->child("btn_play"));  // starts the run again
  queueDraws({30});
  // The first run would have drawn on the third of these ticks, so four without a move prove the
  // restart.
  ticks(4);
  EXPECT_EQ(screen->currentFrame(), 2);
  ticks(1);
  EXPECT_EQ(screen->currentFrame(), 30);
  EXPECT_EQ(screen->score(), 0.0);
}

TEST_F(ScreenTest, ErrorRunOnTheQuestionShownLeavesItAsItWas) {
  started("mc_ej_esp_sin1");
  auto* error = screen->childAs<ErrorClip>(std::string(kErrorClipName));
  stage.tap(*error->child("btn_play"));
  // Draws take queued values in order: 2 keeps the question for the first run, and 25 waits for
  // the second tap.
  queueDraws({2, 25});
  ticks(5);
  EXPECT_EQ(screen->currentFrame(), 2);
  EXPECT_FALSE(error->removed());
  ticks(ErrorClip::kFrameCount);  // tail, then idle and wired again
  EXPECT_EQ(error->currentFrame(), 1);
  EXPECT_FALSE(error->isPlaying());
  tap("btn_E4");
  EXPECT_EQ(screen->score(), 1.0);
  // One tap, one run: the next draw comes five frames after it (before the answer's eight).
  stage.tap(*error->child("btn_play"));
  ticks(5);
  EXPECT_EQ(screen->currentFrame(), 25);
}

TEST_F(ScreenTest, SkipBelongsToItsQuestionOnly) {
  started("mc_ej_esp_sin1");
  tap("btn_E4");
  ticks(4);
  stage.tap(*screen->child(std::string(kErrorClipName))->asClip()->child("btn_play"));
  // The answer draws on tick 8 and the skip would on tick 9. Had the skip outlived its question,
  // it would take the 30 and move the screen again; the question is untimed, so nothing else
  // draws.
  queueDraws({20, 30});
  ticks(4);  // the answer's draw comes first and leaves the question with its skip
  EXPECT_EQ(screen->currentFrame(), 20);
  ticks(20);
  EXPECT_EQ(screen->currentFrame(), 20);
}

}  // namespace
}  // namespace gn::content::exercises
