#pragma once
// The log behind `takeLog`: what the mixer was asked to start, kept whether or not it is heard.

#include <string_view>

namespace gn::sound::detail {

/// Appends one entry (a NoteName, or "stop").
void logEntry(std::string_view entry);

}  // namespace gn::sound::detail
