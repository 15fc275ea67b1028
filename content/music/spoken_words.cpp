/*
 * Puts places on the neck and notes into plain words of the interface language, without signs, and
 * holds the short phrases that go with them. A note's letter and the words for sharp and flat come
 * from the same tables as the labels, so both share one vocabulary. Phrases with "{}" are returned
 * unfilled.
 */
#include "music/spoken_words.h"

#include <array>

#include "music/note_labels.h"

namespace gn::music {
namespace {

// In the order of content::Language: Spanish, English, Italian, French, Portuguese.
constexpr std::array<SpokenWords, content::kLanguageCount> kSpoken{{
    {.string = "cuerda",
     .fret = "traste",
     .open = "al aire",
     .find = "Busca {}",
     .nameIt = "¿Qué nota suena en {}?",
     .right = "Correcto",
     .notThere = "Ahí no",
     .playedAt = "Se toca en {}"},
    {.string = "string",
     .fret = "fret",
     .open = "open",
     .find = "Find {}",
     .nameIt = "Name the note at {}",
     .right = "Right",
     .notThere = "Not there",
     .playedAt = "Played at {}"},
    {.string = "corda",
     .fret = "tasto",
     .open = "a vuoto",
     .find = "Trova {}",
     .nameIt = "Che nota suona su {}?",
     .right = "Giusto",
     .notThere = "Non lì",
     .playedAt = "Si suona su {}"},
    {.string = "corde",
     .fret = "case",
     .open = "à vide",
     .find = "Trouve {}",
     .nameIt = "Quelle note sonne sur {}\u00A0?",
     .right = "Juste",
     .notThere = "Pas là",
     .playedAt = "Se joue sur {}"},
    {.string = "corda",
     .fret = "casa",
     .open = "solta",
     .find = "Encontre {}",
     .nameIt = "Que nota soa em {}?",
     .right = "Certo",
     .notThere = "Aí não",
     .playedAt = "Toca-se em {}"},
}};

}  // namespace

// Indexed without a check, like uiWords, so a row out of languageIndex's order would give another
// language's words.
const SpokenWords& spokenWords(Language language) {
  return kSpoken[static_cast<std::size_t>(content::languageIndex(language))];
}

// Fret 0 is the open string and gets a word instead of a number: string 6 at fret 0 reads "string
// 6, open", string 2 at fret 5 "string 2, fret 5".
std::string spokenPlace(FretPlace place, Language language) {
  const SpokenWords& words = spokenWords(language);
  std::string text = std::string(words.string) + " " + std::to_string(place.string) + ", ";
  if (place.fret == 0) return text + std::string(words.open);
  return text + std::string(words.fret) + " " + std::to_string(place.fret);
}

std::string spokenNoteName(NoteName note, Language language) {
  std::string text(letterName(note.letter, language));
  // A natural gets neither a word nor a trailing space; spokenNote relies on this when it joins
  // the octave.
  if (note.accidental != Accidental::Natural) {
    const UiWords& words = uiWords(language);
    text += " ";
    text += note.accidental == Accidental::Sharp ? words.sharp : words.flat;
  }
  return text;
}

std::string spokenNote(NoteName note, Language language) {
  // Numbered as the labels number it (solfège calls middle C Do3).
  const int middleC = static_cast<int>(content::info(language).octaves);
  // Has to stay the same shift as in noteLabelWithOctave, or a note would be numbered differently
  // here than on its label.
  const int octave = note.octave - static_cast<int>(content::OctaveNumbering::Scientific) + middleC;
  const std::string name = spokenNoteName(note, language);
  // After an accidental's word the number needs a space, "F sharp 4"; a bare letter takes it
  // directly, "F4".
  return name + (note.accidental != Accidental::Natural ? " " : "") + std::to_string(octave);
}

}  // namespace gn::music
