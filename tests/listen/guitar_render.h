#pragma once
// Guitar notes rendered offline through FluidSynth with the app's SoundFont, and WAV files
// written from samples: the sound the listener is tested and measured on.

#include <string>
#include <vector>

namespace gn::listen::testing {

inline constexpr int kNylonGuitar = 24;  // General MIDI programs, counted from 0
inline constexpr int kSteelGuitar = 25;

struct Rendering {
  std::vector<float> samples;  ///< mono
  int rate = 44100;
  std::size_t onset = 0;  ///< the sample at which the note starts
};

/// One plucked note of `soundingMidi` on `program`: `leadSeconds` of silence, the note held
/// for `holdSeconds`, then `tailSeconds` of its release. Empty without a SoundFont.
Rendering renderGuitarNote(int soundingMidi, int program, double leadSeconds = 0.3, double holdSeconds = 1.0,
                           double tailSeconds = 0.3, int rate = 44100);

/// Writes mono samples as a WAV file: 16-bit PCM, or 32-bit float when `asFloat`.
bool writeWav(const std::string& path, const std::vector<float>& samples, int rate, bool asFloat = false,
              int channels = 1);

}  // namespace gn::listen::testing
