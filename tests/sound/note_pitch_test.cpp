// NoteNames to MIDI keys.

#include "sound/note_pitch.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace gn::sound {
namespace {

// Checks by table how a note name becomes a key: a capital letter, an optional s or b and one
// octave digit give a key from 0 to 127, or no value. The guitar's key is the written one less 12,
// so a valid written name can still be refused.
TEST(WrittenMidi, NamesTheKeyOfTheWrittenPitch) {
  struct Row {
    std::string_view name;
    int key;
  };
  constexpr Row rows[] = {
      {"C4", 60},  {"E4", 64},  {"Fs4", 66}, {"Gb4", 66}, {"B4", 71},  {"C5", 72},
      {"Bb4", 70}, {"As4", 70}, {"Ab6", 92}, {"Db7", 97}, {"E7", 100}, {"Cb5", 71},
  };
  // Cb5 counts down from its own octave's C: 72 - 1 = 71, the same key as B4.
  for (const Row& row : rows) EXPECT_EQ(writtenMidi(row.name), row.key) << row.name;
}

TEST(WrittenMidi, RefusesWhatIsNotANoteName) {
  constexpr std::string_view bad[] = {"",   "E",  "4",   "H4",   "e4",  "Fx4", "F#4", "E44",
                                      "Es", "Fs", "E-1", "Ebb4", " E4", "E4 ", "G9s"};
  for (std::string_view name : bad) EXPECT_EQ(writtenMidi(name), std::nullopt) << "'" << name << "'";
  // Above the MIDI range.
  EXPECT_EQ(writtenMidi("G9"), 127);
  EXPECT_EQ(writtenMidi("Gs9"), std::nullopt);
}

TEST(GuitarMidi, SoundsAnOctaveBelowTheWrittenPitchWithinTheKeys) {
  EXPECT_EQ(guitarMidi("E4"), 52);
  EXPECT_EQ(guitarMidi("G9"), 115);
  EXPECT_EQ(guitarMidi("C0"), 0);
  EXPECT_EQ(guitarMidi("Cb0"), std::nullopt);  // written key 11, below key 0 once sounded
  EXPECT_EQ(guitarMidi("H4"), std::nullopt);
}

}  // namespace
}  // namespace gn::sound
