// On every screen and question, a click on any place of the fretboard that plays the
// question's note answers it (the pitch the G and B strings share answers in both places),
// and a click on any other place does not: the slots' names follow the binding rule, their
// places follow the music. With the left-handed neck every place stands mirrored (nut on
// the right, frets rising to the left) and answers there.

#include <gtest/gtest.h>

#include "exercise_fixture.h"
#include "exercises/exercise_layout.h"
#include "music/pitch_spelling.h"
#include "settings/run_settings.h"

namespace gn::content::exercises {
namespace {

using testing::ScreenTest;

/// Run once for each hand's neck.
class SlotPlacesTest : public ScreenTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override { run_settings::setLeftHanded(GetParam()); }
  void TearDown() override {
    run_settings::reset();
    ScreenTest::TearDown();
  }
};

TEST_P(SlotPlacesTest, EveryPlaceOfTheQuestionsPitchAnswersItAndNoOtherPlaceDoes) {
  const bool leftHanded = GetParam();
  for (const ExerciseClass& c : kExerciseClasses) {
    started(std::string(c.className));
    // The right-handed board; a left-handed player's is its mirror image, the two halves of
    // a black key's place still sharp left and flat right.
    const music::FretboardGeometry board{layout::drill().fretboard,
                                         kRangeFrets[static_cast<std::size_t>(c.range - 1)]};
    const auto drawnAt = [&](music::FretPlace at) {
      Rect r = board.placeRect(at);
      if (leftHanded) r.x = board.board.x + board.board.w - (r.x - board.board.x) - r.w;
      return r;
    };
    for (int question = 1; question <= kQuestionCount; ++question) {
      SCOPED_TRACE(std::string(c.className) + " question " + std::to_string(question) +
                   (leftHanded ? " left-handed" : ""));
      screen->gotoAndStop(questionFrame(question));
      const music::NoteName note = questionNote(c.range, question);
      int placesThatAnswer = 0;
      for (int string = 1; string <= music::kStringCount; ++string) {
        for (int fret = board.window.firstFret; fret <= board.window.lastFret; ++fret) {
          const Rect place = drawnAt({string, fret});
          const bool samePitch = music::pitchAt({string, fret}) == music::writtenPitch(note);
          const bool blackKey =
              music::sharpNameOf(music::pitchAt({string, fret})).accidental != music::Accidental::Natural;
          // A white key's place is one area; a black key's, two halves: sharp left, flat right.
          std::vector<std::pair<Point, bool>> centres;  // centre, and whether it should answer
          if (blackKey) {
            centres.push_back(
                {music::sharpHalf(place).center(), samePitch && note.accidental == music::Accidental::Sharp});
            centres.push_back(
                {music::flatHalf(place).center(), samePitch && note.accidental == music::Accidental::Flat});
          } else {
            centres.push_back({place.center(), samePitch});
          }
          for (const auto& [centre, answers] : centres) {
            // Each tap on the question afresh, as a draw of it would show it: a question scores once.
            screen->showDrawnQuestion(questionFrame(question));
            const double before = screen->score();
            stage.tapAt(centre);
            EXPECT_EQ(screen->score(), before + (answers ? 1 : 0))
                << "string " << string << " fret " << fret << " at x " << centre.x;
            if (answers) ++placesThatAnswer;
          }
        }
      }
      const bool shared = music::writtenPitch(note) == music::pitchAt({2, board.window.firstFret});
      EXPECT_EQ(placesThatAnswer, shared ? 2 : 1);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(BothHands, SlotPlacesTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& hand) {
                           return hand.param ? "Left" : "Right";
                         });

}  // namespace
}  // namespace gn::content::exercises
