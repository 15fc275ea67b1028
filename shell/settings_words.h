#pragma once
// The settings panel's texts in the five languages of the lessons, found by the ISO code of
// the language on show (English where there is none).

#include <array>
#include <string_view>

namespace gn::shell {

struct SettingsWords {
  std::string_view code;
  std::string_view title;
  std::string_view listen;
  std::string_view leftHanded;
  std::string_view noMicrophone;
  std::string_view microphoneRefused;
  std::string_view close;
};

inline constexpr std::array<SettingsWords, 5> kSettingsWords{{
    {"en", "Settings", "Listen to my guitar", "Left-handed neck", "No microphone found",
     "The microphone could not be opened", "Close"},
    {"es", "Ajustes", "Escuchar mi guitarra", "Mástil para zurdos", "No se ha encontrado ningún micrófono",
     "No se ha podido abrir el micrófono", "Cerrar"},
    {"it", "Impostazioni", "Ascolta la mia chitarra", "Manico per mancini", "Nessun microfono trovato",
     "Impossibile aprire il microfono", "Chiudi"},
    {"fr", "Réglages", "Écouter ma guitare", "Manche pour gaucher", "Aucun micro trouvé",
     "Impossible d’ouvrir le micro", "Fermer"},
    {"pt", "Configurações", "Ouvir o meu violão", "Braço para canhotos", "Nenhum microfone encontrado",
     "Não foi possível abrir o microfone", "Fechar"},
}};

constexpr const SettingsWords& settingsWords(std::string_view code) {
  for (const SettingsWords& words : kSettingsWords) {
    if (words.code == code) return words;
  }
  return kSettingsWords[0];
}

}  // namespace gn::shell
