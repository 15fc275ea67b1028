#pragma once
// The heading of a range: its lowest and highest note with their octaves, in the
// language's names and octave numbering.

#include <string>

#include "navigation/section_numbering.h"

namespace gn::content::exercises {

/// "E4 – A♭6" in English, "Mi3 – La♭5" in solfège (middle C is Do3 there).
std::string rangeSpanLabel(int range, Language language);

}  // namespace gn::content::exercises
