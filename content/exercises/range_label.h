#pragma once
// The headings of a range: its lowest and highest note with their octaves, in the
// language's names and octave numbering, and the frets it is played on.

#include <string>

#include "common/section_numbering.h"

namespace gn::content::exercises {

/// "E4 – A♭6" in English, "Mi3 – La♭5" in solfège (middle C is Do3 there).
std::string rangeSpanLabel(int range, Language language);

/// The frets a range is played on: "12–16".
std::string fretSpanLabel(int range);

}  // namespace gn::content::exercises
