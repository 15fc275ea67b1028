// The exercise screen: intro, start, question binding, scoring to 100, end and close.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "exercise_fixture.h"
#include "exercises/exercise_screen_spec.h"

namespace gn::content::exercises {
namespace {

using testing::ScreenTest;

const PartSpec* partNamed(const ClipSpec& spec, const std::string& name) {
  for (const PartSpec& p : spec.parts) {
    if (p.name == name) return &p;
  }
  return nullptr;
}

TEST_F(ScreenTest, NewScreenRestsOnItsIntroWithScoreZeroAndNoSlot) {
  ExerciseScreen& s = open("mc_ej_esp_con1");
  EXPECT_EQ(s.currentFrame(), 1);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(s.score(), 0.0);
  EXPECT_NE(s.child("btn_cerrar_ej"), nullptr);
  EXPECT_NE(s.child("btn_play_ej_esp_1"), nullptr);
  EXPECT_EQ(s.child("btn_E4"), nullptr);
  // A tap where the last slot will stand reaches only the screen itself.
  const Rect slot = partNamed(exerciseScreenSpec(s.settings()), "btn_Ab6")->place;
  stage.tapAt(slot.center());
  EXPECT_EQ(s.currentFrame(), 1);
  EXPECT_EQ(s.score(), 0.0);
  EXPECT_TRUE(parent->entered == std::vector<int>{1});
}

// For every class: the start sends the parent to 6 and shows question 1, whose note clip
// runs only in timed screens, and only the slot the binding rule names scores.
TEST_F(ScreenTest, StartShowsQuestionOneWithItsOneBoundSlot) {
  for (const ExerciseClass& c : kExerciseClasses) {
    SCOPED_TRACE(std::string(c.className));
    started(std::string(c.className));
    EXPECT_EQ(screen->currentFrame(), 2);
    EXPECT_EQ(parent->entered.back(), 6);
    NoteClip* clip = noteClip(std::string(questionNoteText(c.range, 1)));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->currentFrame(), c.timing == Timing::Timed ? 11 : 1);
    EXPECT_EQ(clip->isPlaying(), c.timing == Timing::Timed);
    const std::string bound = slotName(slotForQuestion(1, c.slotRotation));
    for (int slot = 1; slot <= kQuestionCount; ++slot) {
      if (slotName(slot) != bound) tap(slotName(slot));
    }
    EXPECT_EQ(screen->score(), 0.0);
    tap(bound);
    EXPECT_EQ(screen->score(), 1.0);
    EXPECT_EQ(scoreShown(), "1");
  }
}

TEST_F(ScreenTest, BlackKeyNamesAndRotationBindTheirOwnSlots) {
  struct Case {
    const char* className;
    int question;
    const char* other;  // a slot that must not answer
    const char* bound;
  };
  for (const Case& c :
       {Case{"mc_ej_esp_sin1", 4, "btn_Fs4", "btn_Gb4"}, Case{"mc_ej_esp_sin1", 3, "btn_Gb4", "btn_Fs4"},
        Case{"mc_ej_esp_con3", 1, "btn_G4", "btn_E4"}, Case{"mc_ej_esp_sin3bis", 38, "btn_D6", "btn_E4"},
        Case{"mc_ej_esp_con3bis", 41, "btn_Ab6", "btn_Gb4"}}) {
    SCOPED_TRACE(std::string(c.className) + " q" + std::to_string(c.question));
    started(c.className);
    screen->gotoAndStop(questionFrame(c.question));  // as a draw would
    tap(c.other);
    EXPECT_EQ(screen->score(), 0.0);
    tap(c.bound);
    EXPECT_EQ(screen->score(), 1.0);
  }
}

TEST_F(ScreenTest, NinetyNinthAnswerStaysAndHundredthEnds) {
  started("mc_ej_esp_con1");
  // Each right answer ends its question; every draw lands on question 1 again.
  for (int i = 0; i < 99; ++i) {
    tap("btn_E4");
    if (i < 98) {
      queueDraws({2});
      ticks(NoteClip::kFeedbackDrawFrame - NoteClip::kFeedbackFrame);
    }
  }
  EXPECT_EQ(screen->currentFrame(), 2);
  EXPECT_EQ(scoreShown(), "99");
  EXPECT_EQ(noteClip("E4")->currentFrame(), NoteClip::kFeedbackFrame);
  queueDraws({2});
  ticks(NoteClip::kFeedbackDrawFrame - NoteClip::kFeedbackFrame);
  const std::weak_ptr<DisplayObject> clip = noteClip("E4")->weak_from_this();
  tap("btn_E4");
  EXPECT_EQ(screen->score(), 100.0);
  EXPECT_EQ(screen->currentFrame(), ExerciseScreen::kEndFrame);
  EXPECT_FALSE(screen->isPlaying());
  EXPECT_TRUE(clip.expired() || clip.lock()->removed());
  const std::vector<std::string> sounds = services.soundLog.take();
  ASSERT_FALSE(sounds.empty());
  EXPECT_EQ(sounds.front(), "E4");
  EXPECT_EQ(sounds.back(), "stop");
  // No slot stands on the end frame and no draw moves the screen any more.
  EXPECT_EQ(screen->child("btn_E4"), nullptr);
  ticks(60);
  EXPECT_EQ(screen->currentFrame(), ExerciseScreen::kEndFrame);
  EXPECT_EQ(screen->score(), 100.0);
}

TEST_F(ScreenTest, SlotOfAQuestionLeftEarlierNoLongerScores) {
  started("mc_ej_esp_sin1");
  tap("btn_E4");
  queueDraws({9});  // question 8, A4
  ticks(8);
  ASSERT_EQ(screen->currentFrame(), 9);
  tap("btn_E4");
  EXPECT_EQ(screen->score(), 1.0);
  tap("btn_A4");
  EXPECT_EQ(screen->score(), 2.0);
  EXPECT_EQ(scoreShown(), "2");
}

TEST_F(ScreenTest, CloseSendsParentToTenThenRemovesTheScreen) {
  enum class At { Intro, Question, End };
  for (const At at : {At::Intro, At::Question, At::End}) {
    open("mc_ej_esp_sin2");
    DisplayObject* closeOnIntro = screen->child("btn_cerrar_ej");
    if (at != At::Intro) tap("btn_play_ej_esp_1");
    if (at == At::End) {
      for (int i = 0; i < 100; ++i) tap("btn_A4");
    }
    // One and the same close button on the intro, the questions and the end.
    EXPECT_EQ(screen->child("btn_cerrar_ej"), closeOnIntro);
    parent->entered.clear();
    parent->childrenOnEntry.clear();
    tap("btn_cerrar_ej");
    // The parent reaches frame 10 while it still holds the screen; then the screen goes.
    EXPECT_TRUE(parent->entered == std::vector<int>{ExerciseScreen::kParentClosedFrame});
    EXPECT_TRUE(parent->childrenOnEntry == std::vector<std::size_t>{1});
    EXPECT_TRUE(screen->removed());
    EXPECT_TRUE(parent->children().empty());
  }
}

TEST_F(ScreenTest, UntimedQuestionWaitsWithoutLimit) {
  started("mc_ej_esp_sin3");
  ticks(500);
  EXPECT_EQ(screen->currentFrame(), 2);
  EXPECT_EQ(noteClip("C5")->currentFrame(), 1);
}

TEST_F(ScreenTest, ScoreTextIsAWholeNumber) {
  for (const double score : {0.0, 1.0, 42.0, 99.0, 100.0}) {
    EXPECT_EQ(scoreText(score), std::to_string(static_cast<int>(score)));
  }
}

TEST(ScreenSpecTest, PartsFollowTheCatalogue) {
  const ClipSpec& con1 = exerciseScreenSpec(*findExerciseClass("mc_ej_esp_con1"));
  const ClipSpec& con2 = exerciseScreenSpec(*findExerciseClass("mc_ej_esp_con2"));
  EXPECT_EQ(con1.totalFrames, 55);
  ASSERT_NE(partNamed(con2, "clip_A4"), nullptr);
  EXPECT_EQ(partNamed(con2, "clip_A4")->firstFrame, 2);
  EXPECT_EQ(partNamed(con2, "clip_Db7")->firstFrame, 42);
  EXPECT_EQ(partNamed(con2, "clip_E4"), nullptr);
  EXPECT_NE(partNamed(con2, "btn_E4"), nullptr);
  EXPECT_NE(partNamed(con2, "btn_Ab6"), nullptr);
  EXPECT_NE(partNamed(con2, "btn_error_ej_esp_1"), nullptr);
  EXPECT_EQ(partNamed(exerciseScreenSpec(*findExerciseClass("mc_ej_esp_sin2")), "btn_error_ej_esp_1"),
            nullptr);
  // The variants of one range and kind are the same screen, part for part.
  for (const char* variant : {"mc_ej_esp_con1bis", "mc_ej_esp_con1copy"}) {
    const ClipSpec& other = exerciseScreenSpec(*findExerciseClass(variant));
    ASSERT_EQ(other.parts.size(), con1.parts.size());
    for (std::size_t i = 0; i < con1.parts.size(); ++i) {
      EXPECT_EQ(other.parts[i].name, con1.parts[i].name);
      EXPECT_EQ(other.parts[i].place, con1.parts[i].place) << con1.parts[i].name;
      EXPECT_EQ(other.parts[i].firstFrame, con1.parts[i].firstFrame);
      EXPECT_EQ(other.parts[i].lastFrame, con1.parts[i].lastFrame);
    }
  }
}

}  // namespace
}  // namespace gn::content::exercises
