#pragma once
// What the seed files and the fuzz targets agree on.

#include <string_view>

namespace gn::fuzz {

/// The platform interface stamp the module file target asks for, and the seed modules carry.
inline constexpr std::string_view kSeedStamp =
    "fuzz-seed-stamp-0123456789abcdef0123456789abcdef0123456789abcdef";
static_assert(kSeedStamp.size() == 64);

}  // namespace gn::fuzz
