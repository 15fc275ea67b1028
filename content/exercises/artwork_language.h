#pragma once
// The exercise classes are shared by all five languages: their pictures take the language
// of the section that ContentRoot stands in, and English where there is none (a screen
// shown on its own, as in tests and tools).

#include "display/display_object.h"
#include "navigation/section_numbering.h"

namespace gn::content::exercises {

Language artworkLanguage(const DisplayObject& object);

}  // namespace gn::content::exercises
