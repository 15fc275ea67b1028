// The questions of every position and direction, and what answers them, against a scan of
// the whole neck: every place of the position that sounds the note, and no other.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "music/pitch_spelling.h"
#include "practice/practice_questions.h"

namespace gn::content::practice {
namespace {

using music::FretPlace;
using music::NoteName;
using music::noteName;

std::vector<Position> everyPosition() {
  std::vector<Position> positions;
  for (int first = 0; first <= kLastWindowStart; ++first) positions.push_back({.firstFret = first});
  for (int string = 1; string <= 6; ++string) positions.push_back({.oneString = true, .string = string});
  return positions;
}

// The places of the position that sound `pitch`, found by walking every string and fret.
std::vector<FretPlace> scannedPlaces(int pitch, Position position) {
  constexpr std::array<int, 7> kOpen{0, 76, 71, 67, 62, 57, 52};  // E5 B4 G4 D4 A3 E3, written
  std::vector<FretPlace> places;
  for (int string = 1; string <= 6; ++string) {
    for (int fret = 0; fret <= 24; ++fret) {
      const bool inPosition = position.oneString
                                  ? string == position.string
                                  : fret >= position.firstFret && fret < position.firstFret + 5;
      if (inPosition && kOpen[static_cast<std::size_t>(string)] + fret == pitch)
        places.push_back({string, fret});
    }
  }
  return places;
}

std::string describe(Position p, NoteSet notes, Direction d) {
  return (p.oneString ? "string " + std::to_string(p.string) : "frets from " + std::to_string(p.firstFret)) +
         (notes == NoteSet::All ? ", all notes" : ", naturals") +
         (d == Direction::PlaceToName ? ", place to name" : ", staff to place");
}

TEST(PracticeQuestions, EveryPositionAndDirectionAsksItsNotesAndEveryPlaceOfThemAnswers) {
  for (const Position position : everyPosition()) {
    for (const NoteSet notes : {NoteSet::Naturals, NoteSet::All}) {
      for (const Direction direction : {Direction::StaffToPlace, Direction::PlaceToName}) {
        SCOPED_TRACE(describe(position, notes, direction));
        const PracticeChoices choices{.position = position, .notes = notes, .direction = direction};
        const std::vector<PracticeQuestion> questions = questionsFor(choices);
        ASSERT_FALSE(questions.empty());
        std::set<int> pitchesAsked;
        std::set<std::pair<int, int>> placesAsked;
        for (const PracticeQuestion& q : questions) {
          const int pitch = music::writtenPitch(q.note);
          if (notes == NoteSet::Naturals) {
            EXPECT_FALSE(music::isBlackKey(q.note)) << music::toString(q.note);
          }
          if (direction == Direction::StaffToPlace) {
            EXPECT_FALSE(q.shown);
            EXPECT_EQ(answerPlaces(q, position), scannedPlaces(pitch, position)) << music::toString(q.note);
            pitchesAsked.insert(pitch);
            for (const FretPlace place : answerPlaces(q, position)) {
              EXPECT_EQ(
                  judgeTap(q, position, place, music::isBlackKey(q.note) ? Half::Sharp : Half::Whole),
                  q.note.accidental == music::Accidental::Flat ? TapVerdict::OtherHalf : TapVerdict::Right);
            }
          } else {
            ASSERT_TRUE(q.shown);
            EXPECT_TRUE(position.holds(*q.shown));
            EXPECT_EQ(answerPlaces(q, position), std::vector<FretPlace>{*q.shown});
            EXPECT_TRUE(judgeName(q, music::sharpNameOf(pitch).letter, music::sharpNameOf(pitch).accidental));
            EXPECT_TRUE(judgeName(q, music::flatNameOf(pitch).letter, music::flatNameOf(pitch).accidental));
            placesAsked.insert({q.shown->string, q.shown->fret});
          }
        }
        // Nothing of the position is left out: every pitch it plays (of the set chosen) is
        // asked, or every place of it.
        const int places = position.oneString ? 25 : 30;
        int expectedPlaces = 0;
        std::set<int> expectedPitches;
        for (int pitch = 40; pitch < 110; ++pitch) {
          const auto found = scannedPlaces(pitch, position);
          if (found.empty() || (notes == NoteSet::Naturals && music::isBlackKey(music::sharpNameOf(pitch))))
            continue;
          expectedPitches.insert(pitch);
          expectedPlaces += static_cast<int>(found.size());
        }
        if (direction == Direction::StaffToPlace) {
          EXPECT_EQ(pitchesAsked, expectedPitches);
        } else {
          EXPECT_EQ(static_cast<int>(placesAsked.size()), expectedPlaces);
          EXPECT_EQ(placesAsked.size(), questions.size());
          if (notes == NoteSet::All) {
            EXPECT_EQ(expectedPlaces, places);
          }
        }
      }
    }
  }
}

TEST(PracticeQuestions, TheFirstPositionWithItsSharedPitchAndBothNamesOfABlackKey) {
  const Position first{.firstFret = 0};
  const PracticeChoices all{.position = first, .notes = NoteSet::All};
  const std::vector<PracticeQuestion> questions = questionsFor(all);
  // E3 (open low E) to G♯5 / A♭5 (high E, fret 4): 29 pitches, 12 of them black keys.
  EXPECT_EQ(questions.size(), 29U + 12U);
  EXPECT_EQ(questions.front().note, noteName("E3"));
  EXPECT_EQ(questions.back().note, noteName("Ab5"));
  // B4 is the open B string and the G string's fourth fret.
  EXPECT_EQ(answerPlaces({noteName("B4"), {}}, first), (std::vector<FretPlace>{{2, 0}, {3, 4}}));
  // F♯3 and G♭3 are one place, low E fret 2: each name on its own half.
  const PracticeQuestion gFlat{noteName("Gb3"), {}};
  EXPECT_EQ(judgeTap(gFlat, first, {6, 2}, Half::Flat), TapVerdict::Right);
  EXPECT_EQ(judgeTap(gFlat, first, {6, 2}, Half::Sharp), TapVerdict::OtherHalf);
  EXPECT_EQ(judgeTap(gFlat, first, {6, 3}, Half::Whole), TapVerdict::Wrong);
  // A place outside the position does not answer, though it sounds the note.
  EXPECT_EQ(judgeTap({noteName("E4"), {}}, first, {6, 12}, Half::Whole), TapVerdict::Wrong);
  EXPECT_EQ(judgeTap({noteName("E4"), {}}, first, {4, 2}, Half::Whole), TapVerdict::Right);
}

TEST(PracticeQuestions, OneStringRunsFromTheOpenStringToTheLastFret) {
  const Position g{.oneString = true, .string = 3};
  const std::vector<PracticeQuestion> naturals = questionsFor({.position = g});
  EXPECT_EQ(naturals.front().note, noteName("G4"));
  EXPECT_EQ(naturals.back().note, noteName("G6"));
  // Only the G string answers, though the B string plays G4 too at fret 8.
  EXPECT_EQ(answerPlaces({noteName("G5"), {}}, g), (std::vector<FretPlace>{{3, 12}}));
  EXPECT_EQ(judgeTap({noteName("G5"), {}}, g, {2, 8}, Half::Whole), TapVerdict::Wrong);
}

TEST(PracticeQuestions, ANameAnswersOnlyTheNoteOfItsPlace) {
  const PracticeQuestion fSharp{noteName("Fs3"), FretPlace{6, 2}};
  EXPECT_TRUE(judgeName(fSharp, music::Letter::F, music::Accidental::Sharp));
  EXPECT_TRUE(judgeName(fSharp, music::Letter::G, music::Accidental::Flat));
  EXPECT_FALSE(judgeName(fSharp, music::Letter::F, music::Accidental::Natural));
  EXPECT_FALSE(judgeName(fSharp, music::Letter::G, music::Accidental::Natural));
  EXPECT_EQ(nameChoices(NoteSet::Naturals).size(), 7U);
  EXPECT_EQ(nameChoices(NoteSet::All).size(), 17U);
}

TEST(PracticeQuestions, ThePositionStepsWrapWithinTheirKind) {
  EXPECT_EQ(stepped({.firstFret = 0}, -1), (Position{.firstFret = 20}));
  EXPECT_EQ(stepped({.firstFret = 20}, 1), (Position{.firstFret = 0}));
  EXPECT_EQ(stepped({.oneString = true, .string = 6}, 1), (Position{.oneString = true, .string = 1}));
  EXPECT_EQ(stepped({.oneString = true, .string = 1}, -1), (Position{.oneString = true, .string = 6}));
}

}  // namespace
}  // namespace gn::content::practice
