#pragma once
// Listening to the player's guitar: the microphone (SDL2 audio capture) or a WAV file fed
// in display-frame time, through one pitch listener, to the topmost `NoteListener` on the
// stage. Nothing is heard while the app sounds a note of its own, so it never answers itself.

#include <string>

namespace gn::listen {

/// Switches listening through the default microphone on or off and returns whether it is
/// on. Without a microphone, or when it is refused, listening stays off, the run's settings
/// say why and one trace line is written.
bool setListening(bool on);

/// Feeds a WAV file (16-bit PCM or float, mono or stereo, any rate) to the listener from the
/// next display frame on, 1/`framesPerSecond` s of it per frame. Returns false, with the
/// reason in `why`, for a missing or malformed file.
bool hearFile(const std::string& path, int framesPerSecond, std::string& why);

/// Stops listening and drops any file being heard.
void shutdown();

}  // namespace gn::listen
