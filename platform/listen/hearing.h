#pragma once
// Listening to the player's guitar: the microphone (microphone.h) or a WAV file fed
// in display-frame time, through one pitch listener, to the topmost `NoteListener` on the
// stage. The listener is told of every note the app sounds, so it does not answer the app's
// own note and still hears the player's, in a timed drill too.
//
// Each run listens with its own hearing (the run's services make it, services/services.h):
// the functions below work with the newest alive. Without a run nothing is heard.

#include <memory>
#include <string>
#include <vector>

#include "alive/alive_chain.h"
#include "listen/pitch_listener.h"

namespace gn::listen {

struct HearingState;

/// What one run listens with: its pitch listener (made on first use), the file it hears, the
/// notes heard and the microphone's capture. It stops listening as it goes.
class Hearing {
 public:
  Hearing();
  ~Hearing();
  Hearing(const Hearing&) = delete;
  Hearing& operator=(const Hearing&) = delete;

 private:
  friend HearingState* hearingOfTheRun();
  std::unique_ptr<HearingState> state_;
  // Last: out of the chain of those alive before the rest of it goes.
  alive::AliveChain<Hearing>::Link alive_;
};

/// Switches listening through the default microphone on or off and returns whether it is
/// on. Without a microphone, or when it is refused, listening stays off, the run's settings
/// say why and one trace line is written. Without a run it stays off and says nothing.
bool setListening(bool on);

/// Feeds a WAV file (16-bit PCM or float, mono or stereo, 8 to 192 kHz, up to 10 minutes) to the listener
/// from the next display frame on, 1/`framesPerSecond` s of it per frame. Returns false, with the reason in
/// `why`, for a missing or malformed file (or without a run).
bool hearFile(const std::string& path, int framesPerSecond, std::string& why);

/// The notes heard since the last call (from a file or the microphone), oldest first; the
/// console's `heard` answers them. Only the latest few hundred are kept between calls.
std::vector<HeardNote> takeHeard();

/// Stops listening and drops any file being heard.
void shutdown();

}  // namespace gn::listen
