#pragma once
// The ten notes panels and their ten note-sheet page clips, one pair per section.

#include <array>
#include <string_view>

#include "common/section_numbering.h"

namespace gn::content {

struct NotesPanelClass {
  Language language;
  Track track;
  std::string_view panelClass;  ///< family NotesPanel
  std::string_view pagesClass;  ///< family NoteSheetPages
};

inline constexpr std::array<NotesPanelClass, kLanguageCount * kTrackCount> kNotesPanelClasses{{
    {Language::Spanish, Track::Zoom, "CLIPNOTAS1ESP_5", "CLIPSNOTASESP_6"},
    {Language::Spanish, Track::ZoomTab, "CLIPNOTAS1ESPcopy_85", "CLIPSNOTASESPcopy_86"},
    {Language::English, Track::Zoom, "CLIPNOTAS1ING_103", "CLIPSNOTASING_104"},
    {Language::English, Track::ZoomTab, "CLIPNOTAS1INGcopy_123", "CLIPSNOTASINGcopy_124"},
    {Language::Italian, Track::Zoom, "CLIPNOTAS1ITAL_141", "CLIPSNOTASITAL_142"},
    {Language::Italian, Track::ZoomTab, "CLIPNOTAS1ITALcopy_161", "CLIPSNOTASITALcopy_162"},
    {Language::French, Track::Zoom, "CLIPNOTAS1FRAN_179", "CLIPSNOTASFRAN_180"},
    {Language::French, Track::ZoomTab, "CLIPNOTAS1FRANcopy_205", "CLIPSNOTASFRANcopy_206"},
    {Language::Portuguese, Track::Zoom, "CLIPNOTAS1PORT_217", "CLIPSNOTASPORT_218"},
    {Language::Portuguese, Track::ZoomTab, "CLIPNOTAS1PORTcopy_237", "CLIPSNOTASPORTcopy_238"},
}};

/// The row of a section: rows run by language, then track, as the sections are numbered.
constexpr const NotesPanelClass& notesPanelOf(Language language, Track track) {
  return kNotesPanelClasses[static_cast<std::size_t>(2 * languageIndex(language) + trackIndex(track))];
}

namespace naming {

/// The number after the last underscore of a class name, or -1.
constexpr int classNumber(std::string_view name) {
  const std::size_t underscore = name.rfind('_');
  if (underscore == std::string_view::npos || underscore + 1 == name.size()) return -1;
  int number = 0;
  for (const char c : name.substr(underscore + 1)) {
    if (c < '0' || c > '9') return -1;
    number = number * 10 + (c - '0');
  }
  return number;
}

/// `prefix`, the language code, "copy" in track zoom_tab, then an underscore and a number.
constexpr bool followsScheme(std::string_view name, std::string_view prefix, Language language, Track track) {
  const std::string_view code = info(language).linkageCode;
  const std::string_view marker = track == Track::ZoomTab ? "copy" : "";
  const std::size_t stemLength = prefix.size() + code.size() + marker.size();
  return name.size() > stemLength + 1 && name.substr(0, prefix.size()) == prefix &&
         name.substr(prefix.size(), code.size()) == code &&
         name.substr(prefix.size() + code.size(), marker.size()) == marker && name[stemLength] == '_' &&
         classNumber(name) > 0;
}

}  // namespace naming

// Each row is the section it stands at, its names follow the family scheme, and the pages
// class carries the number one higher than its panel.
static_assert([] {
  for (const Language language : kLanguages) {
    for (const Track track : kTracks) {
      const NotesPanelClass& row = notesPanelOf(language, track);
      if (row.language != language || row.track != track) return false;
      if (!naming::followsScheme(row.panelClass, "CLIPNOTAS1", language, track)) return false;
      if (!naming::followsScheme(row.pagesClass, "CLIPSNOTAS", language, track)) return false;
      if (naming::classNumber(row.pagesClass) != naming::classNumber(row.panelClass) + 1) return false;
    }
  }
  return true;
}());

}  // namespace gn::content
