#pragma once
// Pixel buffers written as PNG files (zlib on the desktop, stb_image_write on the web). Screenshots are
// written often by tests and scripts, so speed wins over size: fast compression, one fixed row filter.

#include <string>

#include "render/pixel_buffer.h"

namespace gn::render {

/// How hard the compressor works: `Fast` for screenshots; `Compact` is the effort of a
/// general-purpose PNG writer (zlib's default level, the best filter chosen for each row),
/// the reference the screenshot benchmark compares against.
enum class PngEffort { Fast, Compact };

/// Writes `pixels` as an opaque RGB PNG, whole or not at all (files/replace_file.h). False
/// when the file cannot be written; it is then left as it was.
bool writePng(const PixelBuffer& pixels, const std::string& path, PngEffort effort = PngEffort::Fast);

}  // namespace gn::render
