#pragma once
// The settings panel's texts in the five languages of the lessons, found by the ISO code of
// the language on show (English where there is none).

#include <array>
#include <string_view>

#include "language_on_show.h"

namespace gn::shell {

struct SettingsWords {
  std::string_view code;
  std::string_view title;
  std::string_view listen;
  std::string_view leftHanded;
  std::string_view noMicrophone;
  std::string_view microphoneRefused;     ///< the microphone could not be opened
  std::string_view microphoneNotAllowed;  ///< the learner (or the browser) did not allow it
  std::string_view insecurePage;          ///< a page browsers offer no microphone to
  std::string_view noPitchDetector;       ///< the pitch detector's library is not installed
  std::string_view close;
  std::string_view keepProgress;
  std::string_view deleteProgress;
  std::string_view askDeleteOnStop;  ///< asked when keeping is turned off
  std::string_view askDelete;        ///< asked by "Delete my progress"
  std::string_view yesDelete;
  std::string_view keepIt;
  std::string_view cannotKeep;  ///< "{}" takes the reason
  std::string_view setAside;    ///< "{}" takes the name the unreadable file was kept under
};

inline constexpr std::array<SettingsWords, 5> kSettingsWords{{
    {"en", "Settings", "Listen to my guitar", "Left-handed neck", "No microphone found",
     "The microphone could not be opened", "The microphone was not allowed", "Listening needs an https page",
     "To listen, install libaubio5", "Close", "Keep my progress on this device", "Delete my progress",
     "Progress is no longer kept. Delete what is stored?", "Delete all your stored progress?", "Delete",
     "Keep it", "Progress cannot be kept here: {}",
     "The stored progress could not be read: it was kept as {} and a fresh store was started."},
    {"es", "Ajustes", "Escuchar mi guitarra", "Mástil para zurdos", "No se ha encontrado ningún micrófono",
     "No se ha podido abrir el micrófono", "No se ha permitido el micrófono",
     "Para escuchar hace falta https", "Para escuchar, instala libaubio5", "Cerrar",
     "Guardar mi progreso en este dispositivo", "Borrar mi progreso",
     "Ya no se guardará el progreso. ¿Borrar lo guardado?", "¿Borrar todo tu progreso guardado?", "Borrar",
     "Conservarlo", "No se puede guardar el progreso aquí: {}",
     "No se pudo leer el progreso guardado: se conservó como {} y se empezó de nuevo."},
    {"it", "Impostazioni", "Ascolta la mia chitarra", "Manico per mancini", "Nessun microfono trovato",
     "Impossibile aprire il microfono", "Il microfono non è stato consentito", "Per ascoltare serve https",
     "Per ascoltare, installa libaubio5", "Chiudi", "Conserva i miei progressi su questo dispositivo",
     "Elimina i miei progressi", "I progressi non saranno più conservati. Eliminare quelli salvati?",
     "Eliminare tutti i progressi salvati?", "Elimina", "Conserva",
     "Impossibile conservare i progressi qui: {}",
     "Impossibile leggere i progressi salvati: sono stati conservati come {} e si è ripartiti da zero."},
    {"fr", "Réglages", "Écouter ma guitare", "Manche pour gaucher", "Aucun micro trouvé",
     "Impossible d’ouvrir le micro", "Le micro n’a pas été autorisé", "L’écoute demande une page https",
     "Pour écouter, installez libaubio5", "Fermer", "Garder ma progression sur cet appareil",
     "Effacer ma progression", "La progression ne sera plus gardée. Effacer ce qui est enregistré\u00A0?",
     "Effacer toute la progression enregistrée\u00A0?", "Effacer", "Garder",
     "Impossible de garder la progression ici\u00A0: {}",
     "La progression enregistrée était illisible\u00A0: elle a été gardée sous le nom {} et un nouveau "
     "départ a été pris."},
    {"pt", "Configurações", "Ouvir o meu violão", "Braço para canhotos", "Nenhum microfone encontrado",
     "Não foi possível abrir o microfone", "O microfone não foi permitido", "Para ouvir é preciso https",
     "Para ouvir, instale o libaubio5", "Fechar", "Guardar o meu progresso neste dispositivo",
     "Apagar o meu progresso", "O progresso deixará de ser guardado. Apagar o que está guardado?",
     "Apagar todo o progresso guardado?", "Apagar", "Manter", "Não é possível guardar o progresso aqui: {}",
     "Não foi possível ler o progresso guardado: foi mantido como {} e começou-se de novo."},
}};

constexpr const SettingsWords& settingsWords(std::string_view code) { return wordsFor(kSettingsWords, code); }

/// What the listening switch says when listening stays off for the reason `why` (as
/// run_settings::listeningUnavailable gives it); empty when it is available.
constexpr std::string_view listeningNote(const SettingsWords& words, std::string_view why) {
  if (why.empty()) return {};
  if (why.starts_with("no microphone")) return words.noMicrophone;
  if (why.starts_with("the pitch detector")) return words.noPitchDetector;
  if (why.starts_with("the microphone was not allowed")) return words.microphoneNotAllowed;
  if (why.starts_with("this page is not secure")) return words.insecurePage;
  return words.microphoneRefused;
}

}  // namespace gn::shell
