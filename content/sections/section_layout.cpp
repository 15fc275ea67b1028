#include "sections/section_layout.h"

namespace gn::content {

// The section screens are laid out here as their lesson clips land.
std::vector<PartSpec> sectionParts(Language /*language*/, Track /*track*/) { return {}; }

}  // namespace gn::content
