#pragma once
// Pixel buffers written as PNG files (stb_image_write). Screenshots are written often by
// tests and scripts, so speed wins over size: fast compression, one fixed row filter.

#include <string>

#include "render/pixel_buffer.h"

namespace gn::render {

/// Writes `pixels` as an opaque RGB PNG, whole or not at all (files/replace_file.h). False
/// when the file cannot be written; it is then left as it was.
bool writePng(const PixelBuffer& pixels, const std::string& path);

}  // namespace gn::render
