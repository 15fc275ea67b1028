#pragma once
// How the mixer sets up the synthesiser and the audio device; the audio benchmark builds the
// same synthesiser from these, so its figures are those of the app.

#include <fluidsynth.h>

#include <cstdint>
#include <string>
#include <vector>

#include "sound/guitar_voice.h"

namespace gn::sound {

/// Where Debian's General MIDI SoundFonts live, the preferred one first: the app's own is cut
/// from the first; tests that need other instruments render from them.
inline constexpr const char* kSoundFontPaths[] = {
    "/usr/share/sounds/sf2/TimGM6mb.sf2",   "/usr/share/sounds/sf2/FluidR3_GM.sf2",
    "/usr/share/sounds/sf2/default-GM.sf2", "/usr/share/sounds/sf3/MuseScore_General.sf3",
    "/usr/share/sounds/sf3/default-GM.sf3",
};

/// Where the app looks for its SoundFont (the guitar, cut out of Debian's General MIDI
/// SoundFont at build time), in order: beside the executable, as in a build folder, and in the
/// app's data folder once installed. Empty when the executable cannot be found.
std::vector<std::string> soundFontPaths();

inline constexpr int kPreferredRate = 48000;
/// About 5 ms at 48 kHz: a note starts well within 20 ms of its tap.
inline constexpr std::uint16_t kBufferFrames = 256;
/// The synthesiser's voices.
inline constexpr int kVoices = 48;

/// The synthesiser's settings for a device running at `sampleRate`, made through FluidSynth's
/// `setNum` and `setInt` (the mixer's come from the library it opens at run time).
template <typename SetNum, typename SetInt>
void applySynthSettings(fluid_settings_t* settings, int sampleRate, SetNum setNum, SetInt setInt) {
  setNum(settings, "synth.sample-rate", sampleRate);
  setNum(settings, "synth.gain", kSynthGain);
  // Only the samples of the presets in use are read (the guitar, and the default piano the
  // channels start on), not the whole SoundFont: start-up takes about half as long and the
  // loader's worker threads are never started.
  setInt(settings, "synth.dynamic-sample-loading", 1);
  // Voices enough for every note a hand can keep ringing at once (a note lasts a few seconds
  // at most; the guitar's take one or two voices each), where FluidSynth's 256 would take
  // 3.6 MB of buffers kept for the app's whole run. Past them, the quietest note gives way.
  setInt(settings, "synth.polyphony", kVoices);
}

/// The same, for programs linked with FluidSynth (the tests and benchmarks).
inline void applySynthSettings(fluid_settings_t* settings, int sampleRate) {
  applySynthSettings(settings, sampleRate, fluid_settings_setnum, fluid_settings_setint);
}

}  // namespace gn::sound
