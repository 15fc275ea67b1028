/*
 * Turns notes, pitches and durations into text for the interface language, and holds the table of
 * screen words. Note names are built in layers, the letter or syllable first, then the sign, then
 * the octave, so a change to a lower layer shows in those above it. A bare pitch is first spelled
 * both as a sharp and as a flat, and its names are then made by the same label code. Letters,
 * octave numbering and the decimal sign come from content::info, whole phrases from the constant
 * table here. Nothing is kept between calls.
 */
#include "music/note_labels.h"

#include <array>
#include <cmath>

#include "music/pitch_spelling.h"

namespace gn::music {
namespace {

// One row per language, in the order of kLanguageInfo (common/languages.h).
constexpr std::array<UiWords, content::kLanguageCount> kWords{{
    {
        .exercise = "Ejercicio",
        .start = "Empezar",
        .close = "Cerrar",
        .score = "Puntos",
        .withTime = "con tiempo",
        .withoutTime = "sin tiempo",
        .frets = "Trastes",
        .skip = "Saltar nota",
        .instruction = "Toca en el diapasón el lugar donde se toca la nota del pentagrama.",
        .timedHint = "Cada nota dura {} s: responde antes de que se acabe la barra.",
        .halvesHint = "Donde un lugar tiene dos nombres: mitad izquierda ♯, mitad derecha ♭.",
        .halvesHintStacked = "Donde un lugar tiene dos nombres: mitad de arriba ♯, mitad de abajo ♭.",
        .octaveHint =
            "La guitarra se escribe una octava más aguda de lo que suena: por eso el 8 bajo la clave.",
        .octaveNumbers = "Octavas: Do3 = C4, el do central; el número nombra la nota escrita.",
        .missed = "Fallada: {}",
        .otherName = "Lugar correcto, otro nombre",
        .bareNeck = "sin marcas",
        .bareNeckHint = "Diapasón sin marcas: ni círculos ni signos ♯/♭; busca cada lugar de memoria.",
        .wellDone = "¡Muy bien!",
        .endLine = "Acertadas al primer intento: {} \u00B7 tiempo mediano: {}",
        .points = "puntos",
        .sharp = "sostenido",
        .flat = "bemol",
    },
    {
        .exercise = "Exercise",
        .start = "Start",
        .close = "Close",
        .score = "Score",
        .withTime = "with time",
        .withoutTime = "without time",
        .frets = "Frets",
        .skip = "Skip note",
        .instruction = "Tap the place on the fretboard where the note on the staff is played.",
        .timedHint = "Each note lasts {} s: answer before the bar runs out.",
        .halvesHint = "Where a place has two names: left half ♯, right half ♭.",
        .halvesHintStacked = "Where a place has two names: upper half ♯, lower half ♭.",
        .octaveHint = "Guitar music is written an octave above its sound: hence the 8 under the clef.",
        .octaveNumbers = "Octaves: C4 is middle C; the number names the written note.",
        .missed = "Missed: {}",
        .otherName = "Right place, other name",
        .bareNeck = "bare neck",
        .bareNeckHint = "Bare neck: no circles or ♯/♭ signs on the fretboard; find each place from memory.",
        .wellDone = "Well done!",
        .endLine = "Right at the first try: {} \u00B7 median time: {}",
        .points = "points",
        .sharp = "sharp",
        .flat = "flat",
    },
    {
        .exercise = "Esercizio",
        .start = "Inizia",
        .close = "Chiudi",
        .score = "Punti",
        .withTime = "con tempo",
        .withoutTime = "senza tempo",
        .frets = "Tasti",
        .skip = "Salta nota",
        .instruction = "Tocca sulla tastiera il punto dove si suona la nota del pentagramma.",
        .timedHint = "Ogni nota dura {} s: rispondi prima che la barra finisca.",
        .halvesHint = "Dove un punto ha due nomi: metà sinistra ♯, metà destra ♭.",
        .halvesHintStacked = "Dove un punto ha due nomi: metà superiore ♯, metà inferiore ♭.",
        .octaveHint = "La chitarra si scrive un’ottava sopra il suono reale: per questo l’8 sotto la chiave.",
        .octaveNumbers = "Ottave: Do3 = C4, il do centrale; il numero indica la nota scritta.",
        .missed = "Mancata: {}",
        .otherName = "Punto giusto, altro nome",
        .bareNeck = "senza segni",
        .bareNeckHint = "Tastiera senza segni: né cerchi né simboli ♯/♭; trova ogni punto a memoria.",
        .wellDone = "Bravo!",
        .endLine = "Giuste al primo tentativo: {} \u00B7 tempo mediano: {}",
        .points = "punti",
        .sharp = "diesis",
        .flat = "bemolle",
    },
    {
        .exercise = "Exercice",
        .start = "Commencer",
        .close = "Fermer",
        .score = "Points",
        .withTime = "avec chrono",
        .withoutTime = "sans chrono",
        .frets = "Cases",
        .skip = "Passer la note",
        .instruction = "Touche sur le manche l’endroit où se joue la note de la portée.",
        .timedHint = "Chaque note dure {} s : réponds avant que la barre ne s’épuise.",
        .halvesHint = "Là où une case a deux noms : moitié gauche ♯, moitié droite ♭.",
        .halvesHintStacked = "Là où une case a deux noms : moitié haute ♯, moitié basse ♭.",
        .octaveHint = "La guitare s’écrit une octave plus haut qu’elle ne sonne : d’où le 8 sous la clé.",
        .octaveNumbers = "Octaves : Do3 = C4, le do central ; le chiffre désigne la note écrite.",
        .missed = "Manquée : {}",
        .otherName = "Bonne case, autre nom",
        .bareNeck = "manche nu",
        .bareNeckHint = "Manche nu : ni cercles ni signes ♯/♭ ; trouve chaque case de mémoire.",
        .wellDone = "Bravo !",
        .endLine = "Justes du premier coup\u00A0: {} \u00B7 temps m\u00E9dian\u00A0: {}",
        .points = "points",
        .sharp = "dièse",
        .flat = "bémol",
    },
    {
        .exercise = "Exercício",
        .start = "Começar",
        .close = "Fechar",
        .score = "Pontos",
        .withTime = "com tempo",
        .withoutTime = "sem tempo",
        .frets = "Casas",
        .skip = "Pular nota",
        .instruction = "Toque no braço o lugar onde se toca a nota da pauta.",
        .timedHint = "Cada nota dura {} s: responda antes que a barra acabe.",
        .halvesHint = "Onde uma casa tem dois nomes: metade esquerda ♯, metade direita ♭.",
        .halvesHintStacked = "Onde uma casa tem dois nomes: metade de cima ♯, metade de baixo ♭.",
        .octaveHint = "O violão é escrito uma oitava acima do som real: por isso o 8 sob a clave.",
        .octaveNumbers = "Oitavas: Dó3 = C4, o dó central; o número indica a nota escrita.",
        .missed = "Perdida: {}",
        .otherName = "Casa certa, outro nome",
        .bareNeck = "sem marcas",
        .bareNeckHint = "Braço sem marcas: nem círculos nem sinais ♯/♭; encontre cada casa de memória.",
        .wellDone = "Muito bem!",
        .endLine = "Certas \u00E0 primeira tentativa: {} \u00B7 tempo mediano: {}",
        .points = "pontos",
        .sharp = "sustenido",
        .flat = "bemol",
    },
}};

// The switch names each accidental and has no default, so a compiler that checks switches over
// enums can warn when one is added. A natural leaves the switch and yields an empty view, which
// lets noteLabel append the result without a test: a white key is written plain, not with
// kNaturalSign.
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

// The letter's number is the index, so the letters of each language must stand in the order of the
// Letter enumeration, from C at 0 to B at 6, not from A. F, for example, reads entry 3.
std::string_view letterName(Letter letter, Language language) {
  return content::info(language).letters[static_cast<std::size_t>(letterIndex(letter))];
}

// The octave plays no part, so Fs3 and Fs4 give the same label; noteLabelWithOctave tells them
// apart.
std::string noteLabel(NoteName note, Language language) {
  std::string label(letterName(note.letter, language));
  label += signOf(note.accidental);
  return label;
}

std::string noteLabelWithOctave(NoteName note, Language language) {
  // NoteName counts octaves as scientific pitch notation does (middle C is C4); a language
  // that calls middle C Do3 numbers every octave one lower.
  const int middleC = static_cast<int>(content::info(language).octaves);
  // The enumerators' values are the octave number of middle C, so their difference is the shift
  // between two numberings. For Fs4 in English the two terms cancel and 4 stays; with the solfège
  // numbering 4 becomes 3 and the label reads "Fa♯3". The shift needs no look at the letter, since
  // both numberings change octave between B and C.
  const int octave = note.octave - static_cast<int>(content::OctaveNumbering::Scientific) + middleC;
  return noteLabel(note, language) + std::to_string(octave);
}

// The value is rounded once, to whole tenths, and both parts are taken from that integer, so a
// carry reaches the seconds: 1.96 gives 20 tenths and the text "2". Halves round away from zero,
// as std::lround does. The duration must not be negative, since the last digit is made from the
// remainder.
std::string secondsText(double seconds, Language language) {
  // Tenths are enough for a duration read at a glance: "1.5", "2", "0,8".
  const long tenths = std::lround(seconds * 10);
  std::string text = std::to_string(tenths / 10);
  // 20 tenths leave no remainder and stop at "2"; 8 tenths go on to "0.8" or "0,8", the remainder
  // of 0 to 9 giving exactly one digit.
  if (tenths % 10 != 0) {
    text += content::info(language).decimalComma ? ',' : '.';
    text += static_cast<char>('0' + tenths % 10);
  }
  return text;
}

// Only the first "{}" is filled. A pattern with two, such as endLine, takes two calls, the first
// result serving as the pattern of the second; the value put in first must not contain "{}"
// itself, or the second call would fill that one.
std::string filledIn(std::string_view pattern, std::string_view value) {
  std::string text(pattern);
  const std::size_t at = text.find("{}");
  // The 2 is the length of "{}". A pattern without the mark comes back as it is and the value is
  // dropped.
  if (at != std::string::npos) text.replace(at, 2, value);
  return text;
}

// The rows have to stay in the order in which languageIndex counts, and the index is not checked.
// If kLanguageCount grew without a new row, the table would still compile and the added language
// would get empty words. The reference is to a constant with static storage, so it may be kept for
// the whole run.
const UiWords& uiWords(Language language) {
  return kWords[static_cast<std::size_t>(content::languageIndex(language))];
}

// The sharp name comes first and the flat second, an order pitchNames prints as it stands. Pitch
// 66 is spelled Fs4 and Gb4 and gives "F♯" and "G♭" in English. The pitch must not be negative,
// because its remainder by 12 indexes the spelling table.
std::vector<std::string> pitchNameList(int writtenPitch, Language language) {
  const NoteName sharp = sharpNameOf(writtenPitch);
  const NoteName flat = flatNameOf(writtenPitch);
  // For a white key flatNameOf hands back the sharp spelling unchanged, so equal names mean a
  // single name; without this test pitch 65 would be listed as "F" twice.
  if (sharp == flat) return {noteLabel(sharp, language)};
  return {noteLabel(sharp, language), noteLabel(flat, language)};
}

std::string pitchNames(int writtenPitch, Language language) {
  const std::vector<std::string> names = pitchNameList(writtenPitch, language);
  // Relies on the list holding one or two names. With one, front and back are the same entry, and
  // the size test keeps "F" from becoming "F/F".
  return names.size() == 1 ? names.front() : names.front() + "/" + names.back();
}

}  // namespace gn::music
