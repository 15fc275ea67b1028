#pragma once
// The words of "My progress" in the five languages of the lessons.

#include <array>
#include <string_view>

#include "common/section_numbering.h"

namespace gn::content::progress_screen {

struct ProgressWords {
  std::string_view title;        ///< "My progress", also the control's name
  std::string_view summary;      ///< "{} questions": the count
  std::string_view firstTry;     ///< "right at the first try", after a percentage
  std::string_view median;       ///< "median time", before a duration
  std::string_view byAccuracy;   ///< the first map's heading
  std::string_view bySpeed;      ///< the second map's heading
  std::string_view undrilled;    ///< the colour of places not drilled yet
  std::string_view noTime;       ///< the time map's colour of places never found (or not drilled)
  std::string_view mostMissed;   ///< the list's heading
  std::string_view missedOf;     ///< "missed {} of " — then the count
  std::string_view lastDays;     ///< the plots' heading
  std::string_view daysAgo;      ///< the plots' left end: "30 days ago"
  std::string_view today;        ///< their right end
  std::string_view nothingYet;   ///< kept, but nothing answered yet
  std::string_view notKept;      ///< progress is off
  std::string_view resume;       ///< the home screen's control back to the last section
  std::string_view exportLabel;  ///< the page's control that writes every answer as CSV
  std::string_view savedAs;      ///< "Saved as {}": the file written
  std::string_view downloaded;   ///< "Downloaded: {}": the page's download
  std::string_view notExported;  ///< "Could not export: {}": the reason
};

// One row per language, in the order of kLanguageInfo (common/languages.h).
inline constexpr std::array<ProgressWords, kLanguageCount> kProgressWords{{
    {"Mi progreso",
     "{} preguntas",
     "acertadas al primer intento",
     "tiempo mediano",
     "Acertadas al primer intento, por lugar",
     "Tiempo mediano, por lugar",
     "sin practicar",
     "nunca acertada",
     "Las notas más falladas",
     "falladas {} de ",
     "Últimos 30 días",
     "hace 30 días",
     "hoy",
     "Todavía no hay respuestas guardadas: haz un ejercicio.",
     "El progreso no se guarda. Actívalo en los ajustes: «Guardar mi progreso en este dispositivo».",
     "Continuar",
     "Exportar",
     "Guardado como {}",
     "Descargado: {}",
     "No se pudo exportar: {}"},
    {"My progress",
     "{} questions",
     "right at the first try",
     "median time",
     "Right at the first try, by place",
     "Median time, by place",
     "not drilled yet",
     "never found",
     "Notes most often missed",
     "missed {} of ",
     "Last 30 days",
     "30 days ago",
     "today",
     "No answers stored yet: play a drill.",
     "Progress is not kept. Turn on \u201CKeep my progress on this device\u201D in the settings.",
     "Continue",
     "Export",
     "Saved as {}",
     "Downloaded: {}",
     "Could not export: {}"},
    {"I miei progressi",
     "{} domande",
     "giuste al primo tentativo",
     "tempo mediano",
     "Giuste al primo tentativo, per posizione",
     "Tempo mediano, per posizione",
     "non ancora esercitato",
     "mai trovata",
     "Le note sbagliate più spesso",
     "sbagliata {} su ",
     "Ultimi 30 giorni",
     "30 giorni fa",
     "oggi",
     "Ancora nessuna risposta salvata: fai un esercizio.",
     "I progressi non vengono conservati. Attiva \u00ABConserva i miei progressi su questo dispositivo\u00BB "
     "nelle impostazioni.",
     "Continua",
     "Esporta",
     "Salvato come {}",
     "Scaricato: {}",
     "Impossibile esportare: {}"},
    {"Ma progression",
     "{} questions",
     "justes du premier coup",
     "temps m\u00E9dian",
     "Justes du premier coup, par case",
     "Temps m\u00E9dian, par case",
     "pas encore travaill\u00E9",
     "jamais trouv\u00E9e",
     "Les notes les plus manqu\u00E9es",
     "manqu\u00E9e {} fois sur ",
     "Les 30 derniers jours",
     "il y a 30 jours",
     "aujourd\u2019hui",
     "Aucune r\u00E9ponse enregistr\u00E9e pour l\u2019instant\u00A0: faites un exercice.",
     "La progression n\u2019est pas gard\u00E9e. Activez \u00AB\u00A0Garder ma progression sur cet "
     "appareil\u00A0\u00BB "
     "dans les r\u00E9glages.",
     "Continuer",
     "Exporter",
     "Enregistr\u00E9 sous {}",
     "T\u00E9l\u00E9charg\u00E9\u00A0: {}",
     "Export impossible\u00A0: {}"},
    {"O meu progresso",
     "{} perguntas",
     "certas \u00E0 primeira tentativa",
     "tempo mediano",
     "Certas \u00E0 primeira tentativa, por posi\u00E7\u00E3o",
     "Tempo mediano, por posi\u00E7\u00E3o",
     "ainda n\u00E3o praticado",
     "nunca acertada",
     "As notas mais falhadas",
     "falhada {} de ",
     "\u00DAltimos 30 dias",
     "h\u00E1 30 dias",
     "hoje",
     "Ainda n\u00E3o h\u00E1 respostas guardadas: fa\u00E7a um exerc\u00EDcio.",
     "O progresso n\u00E3o est\u00E1 a ser guardado. Ative \u201CGuardar o meu progresso neste "
     "dispositivo\u201D "
     "nas configura\u00E7\u00F5es.",
     "Continuar",
     "Exportar",
     "Guardado como {}",
     "Transferido: {}",
     "N\u00E3o foi poss\u00EDvel exportar: {}"},
}};

constexpr const ProgressWords& progressWords(Language language) {
  return kProgressWords[static_cast<std::size_t>(languageIndex(language))];
}

}  // namespace gn::content::progress_screen
