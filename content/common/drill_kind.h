#pragma once
// The axes a note drill varies on, by what they mean to the learner. The lessons' class
// names spell them their own way (`con` / `sin`, `bis`); only the tables that map those
// names (exercises/note_catalogue.h, exercises/launcher_table.h) know that spelling.

#include <array>

namespace gn::content {

/// Whether each question runs against a clock (and runs out) or waits to be answered or skipped.
enum class Timing { Timed, Untimed };
/// In the order the section screen shows their rows of launchers.
inline constexpr std::array<Timing, 2> kTimings{Timing::Timed, Timing::Untimed};

/// Whether the fretboard marks its places (circles, ♯/♭ halves) or leaves them bare.
enum class Neck { Marked, Bare };

}  // namespace gn::content
