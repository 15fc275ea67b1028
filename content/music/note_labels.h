#pragma once
// Note names and the few shared words of the drill screens in each interface language.
// English names notes by letter; Spanish, Italian, Portuguese and French by solfège.

#include <string>
#include <string_view>
#include <vector>

#include "common/drill_kind.h"
#include "common/languages.h"
#include "music/note_name.h"

namespace gn::music {

using content::Language;

/// The sharp and flat signs as text (set in Font::Serif or Font::Sans; both have them).
inline constexpr std::string_view kSharpSign = "\u266F";
inline constexpr std::string_view kFlatSign = "\u266D";
inline constexpr std::string_view kNaturalSign = "\u266E";
/// The G clef (Font::Serif).
inline constexpr std::string_view kGClef = "\U0001D11E";

/// The letter or syllable of a note without accidental: "F" / "Fa", "D" / "Ré".
std::string_view letterName(Letter letter, Language language);
/// A note's name with its sign and without octave: "F♯", "Fa♯", "Sol♭", "Ré".
std::string noteLabel(NoteName note, Language language);
/// A note's name with its octave as each language numbers it: scientific pitch notation in
/// English ("F♯4", middle C is C4), the Franco-Belgian numbering with solfège ("Fa♯3",
/// middle C is Do3).
std::string noteLabelWithOctave(NoteName note, Language language);

/// Every name of a pitch: {"Fa"} for a white key, {"Fa♯", "Sol♭"} for a black one.
std::vector<std::string> pitchNameList(int writtenPitch, Language language);
/// The same names on one line: "Fa", "Fa♯/Sol♭".
std::string pitchNames(int writtenPitch, Language language);

/// A duration in seconds to a tenth, with the language's decimal sign: "1.5", "1,5", "2".
std::string secondsText(double seconds, Language language);

/// `pattern` with its "{}" replaced by `value`.
std::string filledIn(std::string_view pattern, std::string_view value);

/// The words of the drill screens and their launchers in one language.
struct UiWords {
  std::string_view exercise;           ///< "Exercise"
  std::string_view start;              ///< start control
  std::string_view close;              ///< close button's accessible word
  std::string_view score;              ///< "Score"
  std::string_view withTime;           ///< the timed kind
  std::string_view withoutTime;        ///< the untimed kind
  std::string_view frets;              ///< "Frets" (as in "Frets 12–16")
  std::string_view skip;               ///< "skip this note" control
  std::string_view instruction;        ///< what to do on a question
  std::string_view timedHint;          ///< how long a timed note lasts; "{}" takes the seconds
  std::string_view halvesHint;         ///< how the two names of a black key share a place
  std::string_view halvesHintStacked;  ///< the same on an upright neck, a half over the other
  std::string_view octaveHint;         ///< guitar music sounds an octave below the written note
  std::string_view octaveNumbers;      ///< which octave numbering the names use, and of what note
  std::string_view missed;             ///< caption of a missed note's staff; "{}" takes its name
  std::string_view otherName;          ///< the right place tapped on the half of the other name
  std::string_view bareNeck;           ///< exercises 4 to 6, lower case: the fretboard without marks
  std::string_view bareNeckHint;       ///< what the bare neck leaves out
  std::string_view wellDone;           ///< end screen title
  std::string_view endLine;            ///< beside the score at the end: first-try rights, median time
  std::string_view points;             ///< "points"
  std::string_view sharp;              ///< the word for sharp
  std::string_view flat;               ///< the word for flat
};

const UiWords& uiWords(Language language);

/// The words for a timing: "with time", "without time".
constexpr std::string_view timingWords(const UiWords& words, content::Timing timing) {
  return timing == content::Timing::Timed ? words.withTime : words.withoutTime;
}

}  // namespace gn::music
