// The note catalogue against an independent derivation: each range is a chromatic run of
// 29 pitches from the sixth string at its first fret, every black key named sharp then flat.

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

#include "exercises/note_catalogue.h"
#include "music/fretboard.h"

namespace gn::content::exercises {
namespace {

// The twelve pitch classes from C, with the names the app gives them.
const std::array<std::vector<std::string>, 12> kPitchClassNames{{{"C"},
                                                                 {"Cs", "Db"},
                                                                 {"D"},
                                                                 {"Ds", "Eb"},
                                                                 {"E"},
                                                                 {"F"},
                                                                 {"Fs", "Gb"},
                                                                 {"G"},
                                                                 {"Gs", "Ab"},
                                                                 {"A"},
                                                                 {"As", "Bb"},
                                                                 {"B"}}};

// Walks up one semitone at a time, both ends included, so 28 semitones cover 29 pitches. A black
// key adds two entries, sharp before flat, which makes the list longer than the pitch count: 64 to
// 92 holds 12 black keys and gives 29 + 12 = 41 names.
std::vector<std::string> chromaticRun(int lowestPitch, int semitones) {
  std::vector<std::string> names;
  for (int pitch = lowestPitch; pitch <= lowestPitch + semitones; ++pitch) {
    // Octaves change at C and pitch 60 is C4: pitch 64 gives 64 / 12 - 1 = 4 and class 64 % 12 =
    // 4, hence "E4".
    const int octave = pitch / 12 - 1;
    for (const std::string& name : kPitchClassNames[static_cast<std::size_t>(pitch % 12)]) {
      names.push_back(name + std::to_string(octave));
    }
  }
  return names;
}

TEST(CatalogueTest, RangesAreChromaticRunsWithBothNamesOfEachBlackKey) {
  const char* ends[][2] = {{"E4", "Ab6"}, {"A4", "Db7"}, {"C5", "E7"}};
  for (int range = 1; range <= kRangeCount; ++range) {
    // Ranges count from 1, the table from 0.
    const music::FretWindow frets = kRangeFrets[static_cast<std::size_t>(range - 1)];
    const std::vector<std::string> expected = chromaticRun(music::pitchAt({6, frets.firstFret}), 28);
    // Must stop the test on a mismatch, because the loop below indexes the list up to
    // kQuestionCount - 1.
    ASSERT_EQ(expected.size(), static_cast<std::size_t>(kQuestionCount));
    for (int k = 1; k <= kQuestionCount; ++k) {
      EXPECT_EQ(questionNoteText(range, k), expected[static_cast<std::size_t>(k - 1)])
          << "range " << range << " q" << k;
    }
    // The literal ends do not come from pitchAt, so they also catch a shift that the expected list
    // would share with the catalogue.
    EXPECT_EQ(questionNoteText(range, 1), ends[range - 1][0]);
    EXPECT_EQ(questionNoteText(range, kQuestionCount), ends[range - 1][1]);
    // The range is exactly what its frets reach.
    EXPECT_EQ(music::writtenPitch(questionNote(range, kQuestionCount)), frets.highestPitch());
  }
}

// Question k stands on frame k + 1. The sweep runs to 55, the screen's last frame, so frames on
// both sides of the question block are checked too; questionOnFrame is asked only about frames
// inside it.
TEST(CatalogueTest, QuestionFrames) {
  EXPECT_EQ(questionFrame(1), 2);
  EXPECT_EQ(questionFrame(41), 42);
  for (int f = 1; f <= 55; ++f) {
    EXPECT_EQ(isQuestionFrame(f), f >= 2 && f <= 42) << f;
    if (isQuestionFrame(f)) {
      EXPECT_EQ(questionFrame(questionOnFrame(f)), f);
    }
  }
}

TEST(CatalogueTest, BindingIsOneToOneForBothRotations) {
  for (const int rotation : {0, 4}) {
    std::set<int> slots;
    for (int k = 1; k <= kQuestionCount; ++k) {
      const int slot = slotForQuestion(k, rotation);
      // The bounds and the set size below work together: 41 distinct slots, all within 1 to 41,
      // leave no slot unused or shared.
      ASSERT_GE(slot, 1);
      ASSERT_LE(slot, kQuestionCount);
      slots.insert(slot);
      EXPECT_EQ(questionForSlot(slot, rotation), k);
    }
    EXPECT_EQ(slots.size(), static_cast<std::size_t>(kQuestionCount)) << rotation;
  }
  struct Case {
    int question, rotation;
    const char* slot;
  };
  // Slots carry the note names of range 1 whatever the rotation. With rotation 4, question 1 takes
  // slot 5, G4; question 37 takes the last slot, 41; question 38 wraps round to slot 1, E4.
  for (const Case& c :
       {Case{3, 0, "btn_Fs4"}, Case{4, 0, "btn_Gb4"}, Case{41, 0, "btn_Ab6"}, Case{1, 4, "btn_G4"},
        Case{37, 4, "btn_Ab6"}, Case{38, 4, "btn_E4"}, Case{41, 4, "btn_Gb4"}}) {
    EXPECT_EQ(slotName(slotForQuestion(c.question, c.rotation)), c.slot) << c.question << "/" << c.rotation;
  }
}

TEST(CatalogueTest, ClassTableFollowsItsNames) {
  std::set<std::string_view> names;
  for (const ExerciseClass& c : kExerciseClasses) {
    names.insert(c.className);
    const std::string kind = c.timing == Timing::Timed ? "con" : "sin";
    // The bare neck is tested first, so a bare class is "bis" whatever its tablature setting.
    const std::string variant = c.neck == Neck::Bare ? "bis" : c.tablature == Tablature::Always ? "copy" : "";
    EXPECT_EQ(c.className, "mc_ej_esp_" + kind + std::to_string(c.range) + variant);
    EXPECT_EQ(c.slotRotation, c.range == 3 && c.neck == Neck::Bare ? 4 : 0) << c.className;
    // Compares addresses: the lookup has to return the table's own entry, not an equal one.
    EXPECT_EQ(findExerciseClass(c.className), &c);
  }
  // Three ranges, two timings and three variants make 18.
  EXPECT_EQ(names.size(), 18U);
  EXPECT_EQ(findExerciseClass("mc_ej_esp_con4"), nullptr);
  // Bare-neck classes number on after the marked ones: range 3 becomes exercise 3 + 3 = 6, while a
  // copy keeps its range number.
  EXPECT_EQ(exerciseNumber(*findExerciseClass("mc_ej_esp_sin3bis")), 6);
  EXPECT_EQ(exerciseNumber(*findExerciseClass("mc_ej_esp_con2copy")), 2);
}

}  // namespace
}  // namespace gn::content::exercises
