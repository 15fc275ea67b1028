#pragma once
// The app's icon as a PNG, rendered from guitar-notes.svg at build time.

#include <span>

namespace gn::assets {

std::span<const unsigned char> appIconPng();

}  // namespace gn::assets
