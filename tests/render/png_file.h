#pragma once
// Reads a PNG back for the tests (stb_image), as opaque 0xAARRGGBB pixels.

#include <optional>
#include <string>

#include "render/pixel_buffer.h"

namespace gn::render::testing {

[[nodiscard]] std::optional<PixelBuffer> readPng(const std::string& path);

}  // namespace gn::render::testing
