#pragma once
// The words of the section screens, the note sheets, the note chart and the More screen in
// each interface language. The note names and the drill words live in music/note_labels.h.

#include <array>
#include <string_view>

#include "common/section_numbering.h"

namespace gn::content {

struct SectionWords {
  std::string_view appTitle;        ///< "Guitar notes"
  std::string_view trackStaff;      ///< subtitle of track zoom
  std::string_view trackTab;        ///< subtitle of track zoom_tab
  std::string_view noteSheets;      ///< the notes panel's button
  std::string_view noteSheetsHint;  ///< second line of that button
  std::string_view more;            ///< the More screen's opener and page title

  // Note sheets.
  std::string_view range;   ///< "Range" (as in "Range 1")
  std::string_view string;  ///< "string" (as in "string 6")
  std::string_view fret;    ///< "fret" (as in "fret 12")
  std::string_view next;
  std::string_view previous;
  std::string_view close;
  std::string_view sameNote;      ///< the one pitch a range plays in two places
  std::string_view blackKeyHint;  ///< why black keys carry two names
  std::string_view escapeBack;    ///< what Esc does on pages 2 and 3: back a page
  std::string_view escapeClose;   ///< what Esc does on page 1: close the sheets

  // Note chart.
  std::string_view chartTitle;
  std::string_view chartHint;
  std::string_view open;  ///< an open string, over the nut column

  // More screen.
  std::string_view proEdition;
  std::string_view rateApp;
  std::string_view guitarApps;
  std::string_view readingApps;
  std::string_view back;
  std::string_view storeHint;  ///< what a link button does
  std::array<std::string_view, 3> guitarAppNames;
  std::array<std::string_view, 5> readingAppNames;
};

const SectionWords& sectionWords(Language language);

}  // namespace gn::content
