#pragma once
// The global sound mixer: nylon-string guitar notes and "stop all sounds".
// A note is its written pitch (sound/pitch.h), which sounds an octave lower, with the
// lessons' name for it ("Fs4" or "Gb4"), which only the log keeps.
//
// Notes are synthesised by FluidSynth from a General MIDI SoundFont and played through an
// SDL2 audio device. Without a SoundFont or an audio device the app runs silent; the run's
// log of started notes (sound/sound_log.h) works either way.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "alive/alive_chain.h"
#include "sound/pitch.h"

namespace gn::sound {

struct MixerState;

/// The mixer of one run: its synthesiser, its audio device and the thread that starts them.
/// The run's services (services/services.h) make one, which starts nothing until the front
/// end asks; while it lives it is the mixer the functions below work with (the newest alive,
/// when a test makes a second). It shuts down as it goes. Without a run nothing starts and
/// nothing sounds.
class Mixer {
 public:
  Mixer();
  ~Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  /// The mixer in force, or null when no run has made one.
  [[nodiscard]] static Mixer* inForce();
  [[nodiscard]] MixerState& state() { return *state_; }

 private:
  std::unique_ptr<MixerState> state_;
  // Last: out of the chain of those alive before the rest of it goes.
  alive::AliveChain<Mixer>::Link alive_;
};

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
/// Whether `poll` has work in the next display frames: a start, an opening or a closing of
/// the device under way, a device open (closed by `poll` once nothing sounds), or a reason for
/// silence not yet written. A frame loop that does not poll meanwhile may sleep.
[[nodiscard]] bool needsPolling();
/// Stops the audio device and frees the synthesiser (after a background start has finished).
/// Safe to call when nothing was started.
void shutdown();
/// Whether notes are heard: a SoundFont is loaded and an audio device plays it.
[[nodiscard]] bool audible();
/// Whether the audio device is open now. Once nothing sounds, `poll` closes it (a paused
/// device would still feed the sound server silence, which the next note would wait behind);
/// the next note opens it again on a thread of its own and sounds once it is open.
[[nodiscard]] bool playing();

/// Starts the note at `pitch`; it rings for about 1.5 s unless all sounds stop first. `name`
/// is how the lessons spell it ("Gb4"), kept in the log as it is. A pitch the synthesiser has
/// no key for is not heard but still logged.
void playNote(Pitch pitch, std::string_view name);
/// Silences every sound at once.
void stopAll();

/// Where the guitar's sound stands, for what the app shows of it.
enum class Readiness {
  Off,      ///< never asked for (headless runs): nothing to show
  Loading,  ///< being started: a note struck now is not heard yet
  Ready,    ///< notes are heard
  Silent,   ///< asked for but not to be had (no audio device, no SoundFont): the app runs silent
};
[[nodiscard]] Readiness readiness();

/// Notes started and stops of all sounds so far in the run, heard or not, and the pitch of
/// the last note started (null before the first), as the run's log has them (none without a
/// run): the listener knows the app's own notes.
[[nodiscard]] std::uint64_t notesStarted();
[[nodiscard]] std::uint64_t stopsDone();
[[nodiscard]] std::optional<Pitch> lastPitchStarted();

}  // namespace gn::sound
