// Note names, written pitch, the fretboard model and the note names of each language.

#include <gtest/gtest.h>

#include "music/fretboard.h"
#include "music/note_labels.h"
#include "music/note_name.h"

namespace gn::music {
namespace {

TEST(NoteNameTest, ParsesAndSpellsBackTheAppsNames) {
  struct Case {
    const char* text;
    int pitch;
  };
  // Pitches from the standard MIDI numbering (A4 = 69, middle C = 60).
  for (const Case& c : {Case{"C4", 60}, Case{"A4", 69}, Case{"Fs4", 66}, Case{"Gb4", 66}, Case{"B4", 71},
                        Case{"C5", 72}, Case{"Db7", 97}, Case{"E7", 100}, Case{"Bb5", 82}}) {
    const auto note = parseNoteName(c.text);
    ASSERT_TRUE(note) << c.text;
    EXPECT_EQ(writtenPitch(*note), c.pitch) << c.text;
    EXPECT_EQ(toString(*note), c.text);
  }
  for (const char* bad : {"", "E", "Es4", "Bs4", "Fb4", "Cb5", "H4", "e4", "Fx4", "F#4", "C45"}) {
    EXPECT_FALSE(parseNoteName(bad)) << bad;
  }
}

TEST(FretboardTest, StandardTuningAsWritten) {
  // The open strings as guitar music writes them, an octave above their sound (E2 … E4).
  const char* open[] = {"", "E5", "B4", "G4", "D4", "A3", "E3"};
  for (int string = 1; string <= kStringCount; ++string) {
    EXPECT_EQ(pitchAt({string, 0}), writtenPitch(*parseNoteName(open[string]))) << string;
    EXPECT_EQ(pitchAt({string, 12}), pitchAt({string, 0}) + 12);
  }
}

TEST(FretboardTest, EveryPitchOfAWindowHasOnePlaceThatPlaysIt) {
  for (const FretWindow window :
       {FretWindow{0, 4}, FretWindow{12, 16}, FretWindow{17, 21}, FretWindow{20, 24}}) {
    EXPECT_EQ(window.highestPitch() - window.lowestPitch(), 28);
    int placesUsed = 0;
    for (int pitch = window.lowestPitch(); pitch <= window.highestPitch(); ++pitch) {
      const auto place = placeOf(pitch, window);
      ASSERT_TRUE(place) << pitch;
      EXPECT_TRUE(window.holds(*place));
      EXPECT_EQ(pitchAt(*place), pitch);
      ++placesUsed;
    }
    EXPECT_EQ(placesUsed, 29);
    EXPECT_FALSE(placeOf(window.lowestPitch() - 1, window));
    EXPECT_FALSE(placeOf(window.highestPitch() + 1, window));
    // The one repeated pitch is taken on the B string, not at the top of the G string, and
    // is the only pitch with two places.
    EXPECT_EQ(placeOf(pitchAt({3, window.lastFret}), window), (FretPlace{2, window.firstFret}));
    int pitchesWithTwoPlaces = 0;
    for (int pitch = window.lowestPitch(); pitch <= window.highestPitch(); ++pitch) {
      const std::vector<FretPlace> places = placesOf(pitch, window);
      ASSERT_FALSE(places.empty());
      EXPECT_EQ(places.front(), *placeOf(pitch, window));
      if (places.size() == 2) {
        ++pitchesWithTwoPlaces;
        EXPECT_EQ(places.back(), (FretPlace{3, window.lastFret}));
      }
    }
    EXPECT_EQ(pitchesWithTwoPlaces, 1);
  }
}

TEST(NoteLabelTest, EachLanguageNamesNotesItsOwnWay) {
  struct Case {
    Language language;
    const char* fs;
    const char* gb;
    const char* d;
    const char* b;
  };
  for (const Case& c :
       {Case{Language::English, "F♯", "G♭", "D", "B"}, Case{Language::Spanish, "Fa♯", "Sol♭", "Re", "Si"},
        Case{Language::Italian, "Fa♯", "Sol♭", "Re", "Si"},
        Case{Language::Portuguese, "Fá♯", "Sol♭", "Ré", "Si"},
        Case{Language::French, "Fa♯", "Sol♭", "Ré", "Si"}}) {
    EXPECT_EQ(noteLabel(noteName("Fs4"), c.language), c.fs);
    EXPECT_EQ(noteLabel(noteName("Gb5"), c.language), c.gb);
    EXPECT_EQ(noteLabel(noteName("D6"), c.language), c.d);
    EXPECT_EQ(noteLabel(noteName("B4"), c.language), c.b);
  }
  EXPECT_EQ(noteLabelWithOctave(noteName("Ab6"), Language::English), "A♭6");
  // Solfège numbers octaves from middle C as Do3.
  EXPECT_EQ(noteLabelWithOctave(noteName("C5"), Language::Spanish), "Do4");
  EXPECT_EQ(noteLabelWithOctave(noteName("E7"), Language::French), "Mi6");
  EXPECT_EQ(noteLabelWithOctave(noteName("Ab6"), Language::Portuguese), "Lá♭5");
  EXPECT_EQ(uiWords(Language::French).sharp, "dièse");
  EXPECT_EQ(uiWords(Language::Spanish).flat, "bemol");
  // How long a timed note lasts, as the intro writes it.
  EXPECT_EQ(filledIn(uiWords(Language::English).timedHint, secondsText(36.0 / 24, Language::English)),
            "Each note lasts 1.5 s: answer before the bar runs out.");
  EXPECT_EQ(secondsText(36.0 / 24, Language::French), "1,5");
  EXPECT_EQ(secondsText(36.0 / 36, Language::Portuguese), "1");
  EXPECT_EQ(secondsText(36.0 / 60, Language::Italian), "0,6");
}

}  // namespace
}  // namespace gn::music
