// On every screen and question, a click on any place of the fretboard that plays the
// question's note answers it (the pitch the G and B strings share answers in both places),
// and a click on any other place does not: the slots' names follow the binding rule, their
// places follow the music. With the left-handed neck every place stands mirrored (nut on
// the right, frets rising to the left) and answers there. On a phone held upright the neck
// stands upright, and every place answers where that neck draws it.

#include <gtest/gtest.h>

#include <functional>

#include "display/stage_shape.h"
#include "exercise_fixture.h"
#include "exercises/exercise_layout.h"
#include "music/pitch_spelling.h"
#include "settings/run_settings.h"

namespace gn::content::exercises {
namespace {

using testing::ScreenTest;

/// Where a place of a range's board is drawn, and the halves of a black key's place.
struct BoardDrawing {
  std::function<Rect(const music::FretboardGeometry&, music::FretPlace)> place;
  std::function<Rect(Rect)> sharpHalf, flatHalf;
};

/// Run once for each hand's neck.
class SlotPlacesTest : public ScreenTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override { run_settings::setLeftHanded(GetParam()); }
  void TearDown() override {
    setStageShape(StageShape::Wide);
    ScreenTest::TearDown();
  }

  // Taps every half and place of every question of every drill where `drawing` says it is.
  void everyPlaceAnswersWhereDrawn(bool leftHanded, const BoardDrawing& drawing) {
    for (const ExerciseClass& c : kExerciseClasses) {
      started(std::string(c.className));
      const music::FretboardGeometry board{layout::drill().fretboard,
                                           kRangeFrets[static_cast<std::size_t>(c.range - 1)]};
      for (int question = 1; question <= kQuestionCount; ++question) {
        SCOPED_TRACE(std::string(c.className) + " question " + std::to_string(question) +
                     (leftHanded ? " left-handed" : ""));
        screen->gotoAndStop(questionFrame(question));
        const music::NoteName note = questionNote(c.range, question);
        int placesThatAnswer = 0;
        for (int string = 1; string <= music::kStringCount; ++string) {
          for (int fret = board.window.firstFret; fret <= board.window.lastFret; ++fret) {
            const Rect place = drawing.place(board, {string, fret});
            const bool samePitch = music::pitchAt({string, fret}) == music::writtenPitch(note);
            const bool blackKey =
                music::sharpNameOf(music::pitchAt({string, fret})).accidental != music::Accidental::Natural;
            // A white key's place is one area; a black key's, two halves.
            std::vector<std::pair<Point, bool>> centres;  // centre, and whether it should answer
            if (blackKey) {
              centres.push_back({drawing.sharpHalf(place).center(),
                                 samePitch && note.accidental == music::Accidental::Sharp});
              centres.push_back({drawing.flatHalf(place).center(),
                                 samePitch && note.accidental == music::Accidental::Flat});
            } else {
              centres.push_back({place.center(), samePitch});
            }
            for (const auto& [centre, answers] : centres) {
              // Each tap on the question afresh, as a draw of it would show it: a question scores once.
              screen->showDrawnQuestion(questionFrame(question));
              const double before = screen->score();
              stage.tapAt(centre);
              EXPECT_EQ(screen->score(), before + (answers ? 1 : 0))
                  << "string " << string << " fret " << fret << " at " << centre.x << ", " << centre.y;
              if (answers) ++placesThatAnswer;
            }
          }
        }
        const bool shared = music::writtenPitch(note) == music::pitchAt({2, board.window.firstFret});
        EXPECT_EQ(placesThatAnswer, shared ? 2 : 1);
      }
    }
  }
};

TEST_P(SlotPlacesTest, EveryPlaceOfTheQuestionsPitchAnswersItAndNoOtherPlaceDoes) {
  const bool leftHanded = GetParam();
  // The right-handed board; a left-handed player's is its mirror image, the two halves of
  // a black key's place still sharp left and flat right.
  everyPlaceAnswersWhereDrawn(leftHanded,
                              {.place =
                                   [leftHanded](const music::FretboardGeometry& board, music::FretPlace at) {
                                     Rect r = board.placeRect(at);
                                     if (leftHanded)
                                       r.x = board.board.x + board.board.w - (r.x - board.board.x) - r.w;
                                     return r;
                                   },
                               .sharpHalf = [](Rect r) { return music::sharpHalf(r); },
                               .flatHalf = [](Rect r) { return music::flatHalf(r); }});
}

// On a phone held upright the neck stands as a chord box is read: the strings as columns
// from the low E on the left (on the right for a left-handed player), the frets rows from
// the top, each black key's place a sharp half over a flat one.
TEST_P(SlotPlacesTest, OnAnUprightPhoneEveryPlaceAnswersWhereTheUprightNeckDrawsIt) {
  const bool leftHanded = GetParam();
  setStageShape(StageShape::Tall);
  everyPlaceAnswersWhereDrawn(
      leftHanded, {.place =
                       [leftHanded](const music::FretboardGeometry& board, music::FretPlace at) {
                         const float column = board.board.w / 6;
                         const float row = board.board.h / static_cast<float>(board.window.fretCount());
                         const int fromLeft = leftHanded ? at.string - 1 : 6 - at.string;
                         return Rect{
                             board.board.x + static_cast<float>(fromLeft) * column,
                             board.board.y + static_cast<float>(at.fret - board.window.firstFret) * row,
                             column, row};
                       },
                   .sharpHalf =
                       [](Rect r) {
                         return Rect{r.x, r.y, r.w, r.h / 2};
                       },
                   .flatHalf =
                       [](Rect r) {
                         return Rect{r.x, r.y + r.h / 2, r.w, r.h / 2};
                       }});
  setStageShape(StageShape::Wide);
}

INSTANTIATE_TEST_SUITE_P(BothHands, SlotPlacesTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& hand) {
                           return hand.param ? "Left" : "Right";
                         });

}  // namespace
}  // namespace gn::content::exercises
