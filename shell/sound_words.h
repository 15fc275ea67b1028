#pragma once
// What the shell says of the guitar's sound, in the five languages of the lessons.

#include <array>
#include <string_view>

#include "language_on_show.h"

namespace gn::shell {

struct SoundWords {
  std::string_view code;
  std::string_view loading;  ///< a note was struck before the sound could play
};

inline constexpr std::array<SoundWords, 5> kSoundWords{{
    {"en", "Loading the guitar…"},
    {"es", "Cargando la guitarra…"},
    {"it", "Caricamento della chitarra…"},
    {"fr", "Chargement de la guitare…"},
    {"pt", "Carregando o violão…"},
}};

constexpr const SoundWords& soundWords(std::string_view code) { return wordsFor(kSoundWords, code); }

}  // namespace gn::shell
