#pragma once
// The words a screen reader says of the drills, in each interface language: places of the
// neck ("string 3, fret 5"), note names spelt out ("F sharp 4"), and what a drill announces
// (the question, the result of an answer, the score).

#include <string>
#include <string_view>

#include "common/section_numbering.h"
#include "music/fretboard.h"
#include "music/note_name.h"

namespace gn::music {

using content::Language;

struct SpokenWords {
  std::string_view string;    ///< "string" (as in "string 3, fret 5")
  std::string_view fret;      ///< "fret"
  std::string_view open;      ///< an open string ("string 6, open")
  std::string_view find;      ///< the question of a drill; "{}" takes the note
  std::string_view nameIt;    ///< the question of a lit place; "{}" takes the place
  std::string_view right;     ///< a right answer
  std::string_view notThere;  ///< a place that does not play the note asked
  std::string_view playedAt;  ///< where a missed note is played; "{}" takes the places
};

const SpokenWords& spokenWords(Language language);

/// "string 3, fret 5", "string 6, open".
std::string spokenPlace(FretPlace place, Language language);

/// A note's name without its octave, its accidental as a word: "F sharp", "Fa diesis".
std::string spokenNoteName(NoteName note, Language language);

/// A note as the language names it, with its accidental as a word: "F sharp 4", "Fa diesis 3"
/// (the octave numbered as the language's labels number it).
std::string spokenNote(NoteName note, Language language);

}  // namespace gn::music
