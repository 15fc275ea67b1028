#pragma once
// The global sound mixer: nylon-string guitar notes and "stop all sounds".
// A note is named by its NoteName as the app writes it ("E4", "Fs4", "Gb4"): the written
// pitch of guitar music, which sounds an octave lower.
//
// Notes are synthesised by FluidSynth from a General MIDI SoundFont and played through an
// SDL2 audio device. Without a SoundFont or an audio device the app runs silent; the log of
// started notes works either way.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace gn::sound {

/// Starts the mixer. With `useAudioDevice` false (headless runs) nothing is heard. When the
/// mixer stays silent, one trace line says why. Calling it again first shuts the mixer down.
void init(bool useAudioDevice);
/// Starts the mixer with the audio device on a thread of its own: opening the device and
/// reading the SoundFont take longer than a display frame (much longer when no device
/// answers), and must never hold one up. Until the mixer is ready, notes are logged but not
/// heard. Its trace line, when it stays silent, is written by `poll`.
void initInBackground();
/// Called by the main thread once in a while (each pass of the frame loop): writes the trace
/// line of a background start that has finished silent.
void poll();
/// Stops the audio device and frees the synthesiser (after a background start has finished).
/// Safe to call when nothing was started.
void shutdown();
/// Whether notes are heard: a SoundFont is loaded and an audio device plays it.
[[nodiscard]] bool audible();
/// Whether the audio device is open now. Once nothing sounds, `poll` closes it (a paused
/// device would still feed the sound server silence, which the next note would wait behind);
/// the next note opens it again on a thread of its own and sounds once it is open.
[[nodiscard]] bool playing();

/// Starts the note; it rings for about 1.5 s unless all sounds stop first. Unknown names
/// are ignored by the synthesiser but still logged.
void playNote(std::string_view noteName);
/// Silences every sound at once.
void stopAll();

/// Notes started and stops of all sounds so far in the run, heard or not (the listener
/// stays deaf to the app's own notes).
[[nodiscard]] std::uint64_t notesStarted();
[[nodiscard]] std::uint64_t stopsDone();

/// What was started since the last call, in order: each note's NoteName, and "stop" where
/// all sounds were stopped (for the console's `sounds` and for tests).
std::vector<std::string> takeLog();

}  // namespace gn::sound
