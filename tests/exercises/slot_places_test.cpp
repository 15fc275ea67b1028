// On every screen and question, tapping the fretboard where the question's note is played
// answers it, and tapping anywhere else on the fretboard does not: the slots' names follow
// the binding rule, their places follow the music.

#include <gtest/gtest.h>

#include "exercise_fixture.h"
#include "exercises/exercise_layout.h"

namespace gn::content::exercises {
namespace {

using testing::ScreenTest;

TEST_F(ScreenTest, BoundSlotStandsWhereTheQuestionsNoteIsPlayed) {
  for (const ExerciseClass& c : kExerciseClasses) {
    started(std::string(c.className));
    const music::FretboardGeometry board = layout::fretboardOf(c.range);
    for (int question = 1; question <= kQuestionCount; ++question) {
      SCOPED_TRACE(std::string(c.className) + " question " + std::to_string(question));
      screen->gotoAndStop(questionFrame(question));
      const music::NoteName note = questionNote(c.range, question);
      int placesThatAnswer = 0;
      for (int string = 1; string <= music::kStringCount; ++string) {
        for (int fret = board.window.firstFret; fret <= board.window.lastFret; ++fret) {
          const Rect place = board.placeRect({string, fret});
          const bool samePitch = music::pitchAt({string, fret}) == music::writtenPitch(note);
          int halvesThatAnswer = 0;
          // Left quarter: the sharp name's half; right quarter: the flat name's half.
          for (const bool left : {true, false}) {
            const bool ownHalf = note.accidental == music::Accidental::Natural ||
                                 (note.accidental == music::Accidental::Sharp) == left;
            const double before = screen->score();
            stage.tapAt({place.x + place.w * (left ? 0.25F : 0.75F), place.y + place.h / 2});
            if (screen->score() == before) continue;
            ++halvesThatAnswer;
            EXPECT_TRUE(samePitch && ownHalf)
                << "string " << string << " fret " << fret << (left ? " left" : " right");
          }
          if (halvesThatAnswer == 0) continue;
          ++placesThatAnswer;
          if (note.accidental == music::Accidental::Natural) {
            EXPECT_EQ(halvesThatAnswer, 2);
          }
        }
      }
      EXPECT_EQ(placesThatAnswer, 1);
    }
  }
}

}  // namespace
}  // namespace gn::content::exercises
