#pragma once
// Where the app's three fonts live on this machine: where the Debian packages put them, or
// else found with fontconfig.

#include <string>

#include "display/canvas.h"

namespace gn::render {

/// The font file for `font`: the Debian package's file when all three are there. Otherwise
/// fontconfig is asked; it always offers some substitute, so the match is
/// accepted only when it is the family (and weight) asked for; otherwise this throws
/// std::runtime_error naming the Debian package that provides the font.
[[nodiscard]] std::string fontFilePath(Font font);

}  // namespace gn::render
