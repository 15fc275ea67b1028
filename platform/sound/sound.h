#pragma once
// The global sound mixer: nylon-string guitar notes and "stop all sounds".
// A note is named by its NoteName as the app writes it ("E4", "Fs4", "Gb4"): the written
// pitch of guitar music, which sounds an octave lower.

#include <string>
#include <string_view>
#include <vector>

namespace gn::sound {

/// Starts the note. Unknown names are ignored.
void playNote(std::string_view noteName);
/// Silences every sound at once.
void stopAll();

/// What was started since the last call, in order: each note's NoteName, and "stop" where
/// all sounds were stopped (for the console's `sounds` and for tests).
std::vector<std::string> takeLog();

}  // namespace gn::sound
