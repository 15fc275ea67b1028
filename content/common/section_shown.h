#pragma once
// The exercise screens, the note chart and the More screen are shared by all five
// languages and both tracks: their pictures take the language and track of the section
// that ContentRoot stands in, and English in track zoom where there is none (a screen shown
// on its own, as in tests and tools).

#include "common/section_numbering.h"
#include "display/display_object.h"

namespace gn::content {

Language artworkLanguage(const DisplayObject& object);
Track artworkTrack(const DisplayObject& object);
/// Both at once, for a picture that asks for both each frame.
Section artworkSection(const DisplayObject& object);

}  // namespace gn::content
