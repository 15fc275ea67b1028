#include "music/note_labels.h"

#include <array>

namespace gn::music {
namespace {

constexpr std::array<std::string_view, 7> kEnglishLetters{"C", "D", "E", "F", "G", "A", "B"};
constexpr std::array<std::string_view, 7> kSolfege{"Do", "Re", "Mi", "Fa", "Sol", "La", "Si"};
constexpr std::array<std::string_view, 7> kFrenchSolfege{"Do", "Ré", "Mi", "Fa", "Sol", "La", "Si"};
// Portuguese writes the accents: dó, ré, fá, lá.
constexpr std::array<std::string_view, 7> kPortugueseSolfege{"Dó", "Ré", "Mi", "Fá", "Sol", "Lá", "Si"};

// Indexed by Language (ESP, ING, ITAL, FRAN, PORT).
constexpr std::array<UiWords, content::kLanguageCount> kWords{{
    {"Ejercicio", "Empezar", "Cerrar", "Puntos", "con tiempo", "sin tiempo", "Trastes", "Saltar nota",
     "Toca en el diapasón el lugar donde se toca la nota del pentagrama.",
     "Cada nota tiene poco tiempo: responde antes de que se acabe la barra.",
     "Donde un lugar tiene dos nombres: mitad izquierda ♯, mitad derecha ♭.", "¡Muy bien!", "puntos",
     "sostenido", "bemol"},
    {"Exercise", "Start", "Close", "Score", "with time", "without time", "Frets", "Skip note",
     "Tap the place on the fretboard where the note on the staff is played.",
     "Each note has little time: answer before the bar runs out.",
     "Where a place has two names: left half ♯, right half ♭.", "Well done!", "points", "sharp", "flat"},
    {"Esercizio", "Inizia", "Chiudi", "Punti", "con tempo", "senza tempo", "Tasti", "Salta nota",
     "Tocca sulla tastiera il punto dove si suona la nota del pentagramma.",
     "Ogni nota ha poco tempo: rispondi prima che la barra finisca.",
     "Dove un punto ha due nomi: metà sinistra ♯, metà destra ♭.", "Bravo!", "punti", "diesis", "bemolle"},
    {"Exercice", "Commencer", "Fermer", "Points", "avec chrono", "sans chrono", "Cases", "Passer la note",
     "Touche sur le manche l’endroit où se joue la note de la portée.",
     "Chaque note a peu de temps : réponds avant que la barre ne s’épuise.",
     "Là où une case a deux noms : moitié gauche ♯, moitié droite ♭.", "Bravo !", "points", "dièse", "bémol"},
    {"Exercício", "Começar", "Fechar", "Pontos", "com tempo", "sem tempo", "Casas", "Pular nota",
     "Toque no braço o lugar onde se toca a nota da pauta.",
     "Cada nota tem pouco tempo: responda antes que a barra acabe.",
     "Onde uma casa tem dois nomes: metade esquerda ♯, metade direita ♭.", "Muito bem!", "pontos",
     "sustenido", "bemol"},
}};

std::string_view signOf(Accidental a) {
  switch (a) {
    case Accidental::Sharp:
      return kSharpSign;
    case Accidental::Flat:
      return kFlatSign;
    case Accidental::Natural:
      break;
  }
  return {};
}

}  // namespace

std::string_view letterName(Letter letter, Language language) {
  const auto i = static_cast<std::size_t>(letterIndex(letter));
  switch (language) {
    case Language::ING:
      return kEnglishLetters[i];
    case Language::FRAN:
      return kFrenchSolfege[i];
    case Language::PORT:
      return kPortugueseSolfege[i];
    case Language::ESP:
    case Language::ITAL:
      break;
  }
  return kSolfege[i];
}

std::string noteLabel(NoteName note, Language language) {
  std::string label(letterName(note.letter, language));
  label += signOf(note.accidental);
  return label;
}

std::string noteLabelWithOctave(NoteName note) {
  return noteLabel(note, Language::ING) + static_cast<char>('0' + note.octave);
}

const UiWords& uiWords(Language language) {
  return kWords[static_cast<std::size_t>(content::languageIndex(language))];
}

}  // namespace gn::music
