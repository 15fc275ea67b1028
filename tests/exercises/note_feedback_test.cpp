// Note clips and the error clip: the next-question draw, its timings and what happens when
// it lands on the question shown.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "exercise_fixture.h"
#include "exercises/error_clip.h"
#include "exercises/exercise_layout.h"
#include "exercises/exercise_screen_spec.h"
#include "exercises/next_question_draw.h"
#include "exercises/place_marks.h"
#include "settings/run_settings.h"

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
  gn::random::Source source;
  source.seed(20240611);
  constexpr int kDraws = 168000;
  std::array<int, 44> count{};
  for (int i = 0; i < kDraws; ++i) {
    const int f = drawnQuestionFrame(source.uniform());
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
  EXPECT_EQ(services.soundLog.take(), std::vector<std::string>{"E4"});
  queueDraws({20});
  ticks(7);
  EXPECT_EQ(screen->currentFrame(), 2);
  ticks(1);
  EXPECT_EQ(screen->currentFrame(), 20);
}

TEST_F(ScreenTest, FurtherTapsOnAnAnsweredQuestionDoNothing) {
  started("mc_ej_esp_sin1");
  tap("btn_E4");
  ticks(3);
  tap("btn_E4");  // a double tap, or a learner tapping on during the feedback
  EXPECT_EQ(scoreShown(), "1");
  EXPECT_EQ(services.soundLog.take(), std::vector<std::string>{"E4"});
  EXPECT_EQ(noteClip("E4")->currentFrame(), NoteClip::kFeedbackFrame + 3);  // not restarted
  queueDraws({7, 30});
  ticks(5);  // the draw comes eight frames after the first tap, and only one
  EXPECT_EQ(screen->currentFrame(), 7);
  ticks(20);
  EXPECT_EQ(screen->currentFrame(), 7);
  EXPECT_EQ(screen->score(), 1.0);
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

// A draw that lands on the question shown enters it afresh, whatever ended it.
TEST_F(ScreenTest, QuestionDrawnAgainAfterAnAnswerIsANewQuestion) {
  started("mc_ej_esp_sin1");
  tap("btn_E4");
  queueDraws({2});
  ticks(8);
  EXPECT_EQ(screen->currentFrame(), 2);
  // The feedback is gone: nothing is lit, the note clip rests idle.
  EXPECT_EQ(noteClip("E4")->currentFrame(), 1);
  EXPECT_FALSE(noteClip("E4")->isPlaying());
  tap("btn_E4");
  tap("btn_E4");
  EXPECT_EQ(screen->score(), 2.0);
  EXPECT_EQ(noteClip("E4")->currentFrame(), NoteClip::kFeedbackFrame);
}

TEST_F(ScreenTest, TimedQuestionDrawnAgainRunsOutAgain) {
  for (const bool answered : {true, false}) {
    SCOPED_TRACE(answered ? "after a right answer" : "after its time-out");
    started("mc_ej_esp_con1");
    queueDraws({2, 14});
    if (answered) {
      tap("btn_E4");
      ticks(8);
    } else {
      ticks(36);
    }
    ASSERT_EQ(screen->currentFrame(), 2);
    EXPECT_EQ(noteClip("E4")->currentFrame(), NoteClip::kRunningFrame);
    EXPECT_TRUE(noteClip("E4")->isPlaying());
    const double score = screen->score();
    ticks(35);
    EXPECT_EQ(screen->currentFrame(), 2);
    ticks(1);  // its time runs out again, 36 frames after it was drawn
    EXPECT_EQ(screen->currentFrame(), 14);
    EXPECT_EQ(screen->score(), score);
  }
}

// The reveal of a missed note shows the note on a staff of its own; drawn again at once, the
// question keeps that staff but not the rings, which would give its answer away.
TEST_F(ScreenTest, MissedNoteIsShownOnItsOwnStaffAndDrawnAgainWithoutItsPlaces) {
  started("mc_ej_esp_sin1");
  stage.tap(*screen->child(std::string(kErrorClipName))->asClip()->child("btn_play"));
  queueDraws({2, 20});
  ticks(5);
  ASSERT_EQ(screen->currentFrame(), 2);
  const long now = stage.frameCount();
  ASSERT_TRUE(screen->marks().missedNote(now).has_value());
  EXPECT_EQ(music::toString(*screen->marks().missedNote(now)), "E4");
  EXPECT_EQ(screen->marks().missedRings(now), 0U);
  // Nor does the small staff hide the place still to be found.
  const Rect card = *screen->marks().missedCard(now);
  for (const Rect& place : layout::answerAreas(music::noteName("E4"), 1)) {
    EXPECT_FALSE(card.x < place.x + place.w && place.x < card.x + card.w && card.y < place.y + place.h &&
                 place.y < card.y + card.h);
  }
  // A new question: it scores once, and its own skip reveals it with its place.
  tap("btn_E4");
  tap("btn_E4");
  EXPECT_EQ(screen->score(), 1.0);
  ticks(8);
  ASSERT_EQ(screen->currentFrame(), 20);  // F5
  stage.tap(*screen->child(std::string(kErrorClipName))->asClip()->child("btn_play"));
  queueDraws({30});
  ticks(5);
  const long later = stage.frameCount();
  EXPECT_EQ(music::toString(*screen->marks().missedNote(later)), "F5");
  EXPECT_EQ(screen->marks().missedRings(later), 1U);
  // Still showing a second and a half on, gone once it has faded.
  ticks(PlaceMarks::kMissedHoldFrames);
  EXPECT_TRUE(screen->marks().missedCard(stage.frameCount()).has_value());
  ticks(PlaceMarks::kRevealFadeFrames);
  EXPECT_FALSE(screen->marks().missedCard(stage.frameCount()).has_value());
}

bool overlap(Rect a, Rect b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
bool overlapsAny(Rect card, const std::vector<Rect>& areas) {
  return std::any_of(areas.begin(), areas.end(), [&](const Rect& a) { return overlap(card, a); });
}

// Every miss followed by every question, in every range, on the wide stage and a phone's,
// for either hand: the card of the missed note stands on the neck and covers no place that
// answers the question now shown. A tap on such a place during the reveal scores, where the
// card stood before that question came and under the missed note's rings alike.
TEST_F(ScreenTest, MissedNoteCardNeverCoversTheNextQuestionsPlaces) {
  for (const StageShape shape : {StageShape::Wide, StageShape::Low, StageShape::Tall}) {
    setStageShape(shape);
    for (const bool left : {false, true}) {
      run_settings::setLeftHanded(left);
      for (const char* className : {"mc_ej_esp_sin1", "mc_ej_esp_sin2", "mc_ej_esp_sin3bis"}) {
        SCOPED_TRACE(std::string(className) + (left ? " left-handed" : "") + " shape " +
                     std::to_string(static_cast<int>(shape)));
        started(className);
        const int range = screen->settings().range;
        const auto areasOf = [range](int question) {
          return layout::answerAreas(questionNote(range, question), range);
        };
        for (int missed = 1; missed <= kQuestionCount; ++missed) {
          screen->showDrawnQuestion(questionFrame(missed));
          screen->revealQuestionShown();
          const long now = stage.frameCount();
          ASSERT_TRUE(screen->marks().missedCard(now).has_value());
          // Where the card stands before the next question is known, and the rings.
          const Rect before = *screen->marks().missedCard(now);
          const std::vector<Rect> rings = areasOf(missed);
          int underCard = 0;
          int underRing = 0;
          bool cleared = false;
          // The missed question itself comes last: drawn again, it drops the rings for good (as
          // its other name does, wherever that comes).
          std::vector<int> nexts;
          for (int next = 1; next <= kQuestionCount; ++next) {
            if (next != missed) nexts.push_back(next);
          }
          nexts.push_back(missed);
          for (const int next : nexts) {
            screen->showDrawnQuestion(questionFrame(next));
            const Rect card = *screen->marks().missedCard(now);
            ASSERT_TRUE(layout::drill().fretboard.contains({card.x, card.y}) &&
                        layout::drill().fretboard.contains({card.x + card.w, card.y + card.h}));
            ASSERT_FALSE(overlapsAny(card, areasOf(next)))
                << "missed " << questionNoteText(range, missed) << ", next " << questionNoteText(range, next);
            // The missed pitch again, under either name, drops the rings for good.
            cleared = cleared || music::writtenPitch(questionNote(range, next)) ==
                                     music::writtenPitch(questionNote(range, missed));
            if (cleared) {
              EXPECT_EQ(screen->marks().missedRings(now), 0U);
            } else {
              EXPECT_EQ(screen->marks().missedRings(now), rings.size());
              if (underCard == 0 && overlapsAny(before, areasOf(next))) underCard = next;
              if (underRing == 0 && overlapsAny(areasOf(next).front(), rings)) underRing = next;
            }
          }
          for (const int next : {underCard, underRing}) {
            if (next == 0) continue;
            screen->showDrawnQuestion(questionFrame(next));
            const double score = screen->score();
            stage.tapAt(screen->stagePosition() + areasOf(next).front().center());
            EXPECT_EQ(screen->score(), score + 1) << "missed " << questionNoteText(range, missed)
                                                  << ", tapped " << questionNoteText(range, next);
          }
        }
      }
    }
  }
  run_settings::setLeftHanded(false);
  setStageShape(StageShape::Wide);
}

TEST_F(ScreenTest, AFadingMarkKeepsFramesComingUntilItHasGone) {
  // An untimed question waits for its answer: nothing changes until the learner acts.
  started("mc_ej_esp_sin1");
  ticks(3);
  EXPECT_GT(stage.idleFrames(), 0);
  stage.tap(*screen->child(std::string(kErrorClipName))->asClip()->child("btn_play"));
  queueDraws({2});
  ticks(5);
  ASSERT_TRUE(screen->marks().missedCard(stage.frameCount()).has_value());
  // The missed note stands, then fades, with no clip playing: the screen animates meanwhile.
  EXPECT_TRUE(screen->animates());
  EXPECT_EQ(stage.idleFrames(), 0);
  ticks(PlaceMarks::kMissedHoldFrames + PlaceMarks::kRevealFadeFrames);
  EXPECT_FALSE(screen->marks().missedCard(stage.frameCount()).has_value());
  EXPECT_FALSE(screen->animates());
  EXPECT_GT(stage.idleFrames(), 0);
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

// The rings of a missed note go as soon as a question of the same pitch is shown, whichever
// name it has; they stay over a question of another pitch.
TEST(PlaceMarksTest, RingsGoForTheMissedPitchUnderEitherName) {
  const std::vector<Rect> rings{{400, 300, 60, 50}, {700, 250, 60, 50}};
  const Rect room{100, 150, 1000, 400};
  struct Case {
    music::NoteName next;
    std::size_t ringsLeft;
  };
  for (const Case& c : {Case{music::noteName("Fs4"), 0}, Case{music::noteName("Gb4"), 0},
                        Case{music::noteName("G4"), 2}, Case{music::noteName("Fs5"), 2}}) {
    PlaceMarks marks;
    marks.revealMissed(rings, music::noteName("Fs4"), "Fa#", "Missed: F#4", room, 0);
    marks.questionShown(c.next, {{900, 400, 60, 50}});
    EXPECT_EQ(marks.missedRings(1), c.ringsLeft) << music::writtenPitch(c.next);
    EXPECT_TRUE(marks.missedCard(1).has_value());
  }
}

}  // namespace
}  // namespace gn::content::exercises
