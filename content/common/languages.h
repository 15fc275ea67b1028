#pragma once
// The lessons' five languages, one record each: what the other folders need to know of a
// language apart from its texts (which each folder keeps in its own words table, one row
// per language in this order). A sixth language is one row here, its texts there, and the
// sections it opens (section_numbering.h).

#include <array>
#include <cstddef>
#include <string_view>

namespace gn::content {

enum class Language { Spanish = 0, English = 1, Italian = 2, French = 3, Portuguese = 4 };

inline constexpr int kLanguageCount = 5;

constexpr int languageIndex(Language l) { return static_cast<int>(l); }

/// How a language numbers its octaves: the octave number of middle C (C4 in scientific pitch
/// notation; the Franco-Belgian numbering of solfège calls it Do3).
enum class OctaveNumbering { Scientific = 4, FrancoBelgian = 3 };

struct LanguageInfo {
  Language language;
  std::string_view isoCode;         ///< ISO 639-1: "es"; the shell, the store and the badges use it
  std::string_view ownName;         ///< the language named in itself, for the pickers
  std::string_view tagline;         ///< the picker's line under that name, in the language itself
  std::string_view chooseLanguage;  ///< the pickers' title, "Choose your language", in it
  std::string_view linkageCode;     ///< as in the lessons' part and class names: "ESP"
  std::string_view pickerName;      ///< picker button of track zoom: "btn_esp"
  std::string_view pickerNameBis;   ///< picker button of track zoom_tab: "btn_esp_bis"
  /// The names of the seven letters C, D, E, F, G, A, B without accidental.
  std::array<std::string_view, 7> letters;
  OctaveNumbering octaves;
  bool decimalComma;  ///< "1,5" rather than "1.5"
};

// Portuguese writes the accents of solfège (dó, ré, fá, lá), French only ré's.
inline constexpr std::array<LanguageInfo, kLanguageCount> kLanguageInfo{{
    {.language = Language::Spanish,
     .isoCode = "es",
     .ownName = "Español",
     .tagline = "Las notas en la guitarra",
     .chooseLanguage = "Elige tu idioma",
     .linkageCode = "ESP",
     .pickerName = "btn_esp",
     .pickerNameBis = "btn_esp_bis",
     .letters = {"Do", "Re", "Mi", "Fa", "Sol", "La", "Si"},
     .octaves = OctaveNumbering::FrancoBelgian,
     .decimalComma = true},
    {.language = Language::English,
     .isoCode = "en",
     .ownName = "English",
     .tagline = "The notes on the guitar",
     .chooseLanguage = "Choose your language",
     .linkageCode = "ING",
     .pickerName = "btn_ing",
     .pickerNameBis = "btn_ing_bis",
     .letters = {"C", "D", "E", "F", "G", "A", "B"},
     .octaves = OctaveNumbering::Scientific,
     .decimalComma = false},
    {.language = Language::Italian,
     .isoCode = "it",
     .ownName = "Italiano",
     .tagline = "Le note sulla chitarra",
     .chooseLanguage = "Scegli la lingua",
     .linkageCode = "ITAL",
     .pickerName = "btn_ital",
     .pickerNameBis = "btn_ital_bis",
     .letters = {"Do", "Re", "Mi", "Fa", "Sol", "La", "Si"},
     .octaves = OctaveNumbering::FrancoBelgian,
     .decimalComma = true},
    {.language = Language::French,
     .isoCode = "fr",
     .ownName = "Français",
     .tagline = "Les notes sur la guitare",
     .chooseLanguage = "Choisis ta langue",
     .linkageCode = "FRAN",
     .pickerName = "btn_fran",
     .pickerNameBis = "btn_fran_bis",
     .letters = {"Do", "Ré", "Mi", "Fa", "Sol", "La", "Si"},
     .octaves = OctaveNumbering::FrancoBelgian,
     .decimalComma = true},
    {.language = Language::Portuguese,
     .isoCode = "pt",
     .ownName = "Português",
     .tagline = "As notas no violão",
     .chooseLanguage = "Escolha o idioma",
     .linkageCode = "PORT",
     .pickerName = "btn_port",
     .pickerNameBis = "btn_port_bis",
     .letters = {"Dó", "Ré", "Mi", "Fá", "Sol", "Lá", "Si"},
     .octaves = OctaveNumbering::FrancoBelgian,
     .decimalComma = true},
}};

inline constexpr std::array<Language, kLanguageCount> kLanguages = [] {
  std::array<Language, kLanguageCount> all{};
  for (std::size_t i = 0; i < all.size(); ++i) all[i] = kLanguageInfo[i].language;
  return all;
}();

constexpr const LanguageInfo& info(Language l) {
  return kLanguageInfo[static_cast<std::size_t>(languageIndex(l))];
}

/// Each row stands at its language's index, so every words table can be indexed alike.
static_assert([] {
  for (std::size_t i = 0; i < kLanguageInfo.size(); ++i) {
    if (languageIndex(kLanguageInfo[i].language) != static_cast<int>(i)) return false;
  }
  return true;
}());

}  // namespace gn::content
