#pragma once
// The log behind `takeLog`: what the mixer was asked to start, kept whether or not it is heard.

#include <string_view>

#include "sound/pitch.h"

namespace gn::sound::detail {

/// Appends a note started, by the lessons' name for it.
void logNote(Pitch pitch, std::string_view name);
/// Appends a stop of all sounds.
void logStop();

}  // namespace gn::sound::detail
