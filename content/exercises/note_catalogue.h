#pragma once
// The fixed data every note exercise runs on: the three ranges of 41 questions, the 41
// answer slots with the rule that binds each question to one slot, and the eighteen
// exercise screen classes with their settings.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "common/drill_kind.h"
#include "music/fretboard.h"
#include "music/note_name.h"

namespace gn::content::exercises {

inline constexpr int kQuestionCount = 41;
inline constexpr int kRangeCount = 3;
inline constexpr int kFirstQuestionFrame = 2;
inline constexpr int kLastQuestionFrame = kFirstQuestionFrame + kQuestionCount - 1;

using Range = std::array<std::string_view, kQuestionCount>;

/// The questions of ranges 1 to 3: rising chromatic runs, each black key named sharp first.
inline constexpr std::array<Range, kRangeCount> kRanges{{
    {"E4", "F4",  "Fs4", "Gb4", "G4",  "Gs4", "Ab4", "A4", "As4", "Bb4", "B4", "C5",  "Cs5", "Db5",
     "D5", "Ds5", "Eb5", "E5",  "F5",  "Fs5", "Gb5", "G5", "Gs5", "Ab5", "A5", "As5", "Bb5", "B5",
     "C6", "Cs6", "Db6", "D6",  "Ds6", "Eb6", "E6",  "F6", "Fs6", "Gb6", "G6", "Gs6", "Ab6"},
    {"A4", "As4", "Bb4", "B4", "C5",  "Cs5", "Db5", "D5",  "Ds5", "Eb5", "E5", "F5",  "Fs5", "Gb5",
     "G5", "Gs5", "Ab5", "A5", "As5", "Bb5", "B5",  "C6",  "Cs6", "Db6", "D6", "Ds6", "Eb6", "E6",
     "F6", "Fs6", "Gb6", "G6", "Gs6", "Ab6", "A6",  "As6", "Bb6", "B6",  "C7", "Cs7", "Db7"},
    {"C5",  "Cs5", "Db5", "D5",  "Ds5", "Eb5", "E5", "F5",  "Fs5", "Gb5", "G5",  "Gs5", "Ab5", "A5",
     "As5", "Bb5", "B5",  "C6",  "Cs6", "Db6", "D6", "Ds6", "Eb6", "E6",  "F6",  "Fs6", "Gb6", "G6",
     "Gs6", "Ab6", "A6",  "As6", "Bb6", "B6",  "C7", "Cs7", "Db7", "D7",  "Ds7", "Eb7", "E7"},
}};

/// The frets each range is played on.
inline constexpr std::array<music::FretWindow, kRangeCount> kRangeFrets{{{12, 16}, {17, 21}, {20, 24}}};

/// The spelling of question k (1 to 41) of range n (1 to 3): "Fs4".
constexpr std::string_view questionNoteText(int range, int question) {
  return kRanges[static_cast<std::size_t>(range - 1)][static_cast<std::size_t>(question - 1)];
}
constexpr music::NoteName questionNote(int range, int question) {
  return *music::parseNoteName(questionNoteText(range, question));
}

constexpr int questionFrame(int question) { return question + kFirstQuestionFrame - 1; }
constexpr bool isQuestionFrame(int frame) {
  return frame >= kFirstQuestionFrame && frame <= kLastQuestionFrame;
}
constexpr int questionOnFrame(int frame) { return frame - kFirstQuestionFrame + 1; }

/// The slot (1 to 41) that answers question k under slot rotation R: ((k − 1 + R) mod 41) + 1.
constexpr int slotForQuestion(int question, int rotation) {
  return (question - 1 + rotation) % kQuestionCount + 1;
}
/// The question a slot answers: the inverse of `slotForQuestion`.
constexpr int questionForSlot(int slot, int rotation) {
  return (slot - 1 - rotation % kQuestionCount + kQuestionCount) % kQuestionCount + 1;
}
/// The note in slot i's name: always the i-th note of range 1, whatever the screen's range.
constexpr std::string_view slotNoteText(int slot) { return questionNoteText(1, slot); }
/// "btn_E4" … "btn_Ab6".
inline std::string slotName(int slot) { return "btn_" + std::string(slotNoteText(slot)); }
/// "clip_Fs4": the note clip of a note on an exercise screen.
inline std::string noteClipName(std::string_view note) { return "clip_" + std::string(note); }

/// Whether a screen draws tablature under its staff wherever it is shown (the copies made
/// for track zoom_tab) or as the track of the section on show says.
enum class Tablature { AsSection, Always };

/// One exercise screen class. Its name spells its axes: `con` timed, `sin` untimed, `copy`
/// the tablature copy, `bis` the bare neck; this table is where that spelling is read.
struct ExerciseClass {
  std::string_view className;
  int range;
  Timing timing;
  Neck neck;
  Tablature tablature;
  int slotRotation;
};

inline constexpr int kExerciseClassCount = 18;
inline constexpr std::array<ExerciseClass, kExerciseClassCount> kExerciseClasses{{
    {"mc_ej_esp_con1", 1, Timing::Timed, Neck::Marked, Tablature::AsSection, 0},
    {"mc_ej_esp_con1copy", 1, Timing::Timed, Neck::Marked, Tablature::Always, 0},
    {"mc_ej_esp_con1bis", 1, Timing::Timed, Neck::Bare, Tablature::AsSection, 0},
    {"mc_ej_esp_con2", 2, Timing::Timed, Neck::Marked, Tablature::AsSection, 0},
    {"mc_ej_esp_con2copy", 2, Timing::Timed, Neck::Marked, Tablature::Always, 0},
    {"mc_ej_esp_con2bis", 2, Timing::Timed, Neck::Bare, Tablature::AsSection, 0},
    {"mc_ej_esp_con3", 3, Timing::Timed, Neck::Marked, Tablature::AsSection, 0},
    {"mc_ej_esp_con3copy", 3, Timing::Timed, Neck::Marked, Tablature::Always, 0},
    {"mc_ej_esp_con3bis", 3, Timing::Timed, Neck::Bare, Tablature::AsSection, 4},
    {"mc_ej_esp_sin1", 1, Timing::Untimed, Neck::Marked, Tablature::AsSection, 0},
    {"mc_ej_esp_sin1copy", 1, Timing::Untimed, Neck::Marked, Tablature::Always, 0},
    {"mc_ej_esp_sin1bis", 1, Timing::Untimed, Neck::Bare, Tablature::AsSection, 0},
    {"mc_ej_esp_sin2", 2, Timing::Untimed, Neck::Marked, Tablature::AsSection, 0},
    {"mc_ej_esp_sin2copy", 2, Timing::Untimed, Neck::Marked, Tablature::Always, 0},
    {"mc_ej_esp_sin2bis", 2, Timing::Untimed, Neck::Bare, Tablature::AsSection, 0},
    {"mc_ej_esp_sin3", 3, Timing::Untimed, Neck::Marked, Tablature::AsSection, 0},
    {"mc_ej_esp_sin3copy", 3, Timing::Untimed, Neck::Marked, Tablature::Always, 0},
    {"mc_ej_esp_sin3bis", 3, Timing::Untimed, Neck::Bare, Tablature::AsSection, 4},
}};

/// The row of a class in `kExerciseClasses`, or -1.
constexpr int exerciseClassIndex(std::string_view className) {
  for (std::size_t i = 0; i < kExerciseClasses.size(); ++i) {
    if (kExerciseClasses[i].className == className) return static_cast<int>(i);
  }
  return -1;
}
constexpr const ExerciseClass* findExerciseClass(std::string_view className) {
  const int i = exerciseClassIndex(className);
  return i < 0 ? nullptr : &kExerciseClasses[static_cast<std::size_t>(i)];
}

/// The exercise number a class serves in a section: ranges 1 to 3 on the marked neck are
/// exercises 1 to 3, on the bare neck exercises 4 to 6.
constexpr int exerciseNumber(const ExerciseClass& c) { return c.neck == Neck::Bare ? c.range + 3 : c.range; }

// Every spelling in the ranges is a note name the app knows.
static_assert([] {
  for (const Range& range : kRanges) {
    for (std::string_view note : range) {
      if (!music::parseNoteName(note)) return false;
    }
  }
  return true;
}());
static_assert(slotForQuestion(1, 4) == 5 && slotForQuestion(38, 4) == 1 && slotForQuestion(41, 4) == 4);

}  // namespace gn::content::exercises
