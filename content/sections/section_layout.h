#pragma once
// What stands on a section's screen: the parts that ContentRoot places on the frames
// sectionBase to sectionBase + 4 of each section (the section menu with its lesson clips,
// the section's title).

#include <vector>

#include "common/section_numbering.h"
#include "display/clip_spec.h"

namespace gn::content {

/// The parts of one section, each spanning the section's frames, so that moving
/// ContentRoot within the section keeps them as the same instances.
std::vector<PartSpec> sectionParts(Language language, Track track);

}  // namespace gn::content
