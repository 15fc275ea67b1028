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

/// How the note is played: off its pitch by `cents` (the string a little sharp or flat), with
/// a vibrato of `vibratoCents` either way at `vibratoHz` from the pluck on, and a pick's tick
/// `tickSeconds` before the pluck (none when 0).
struct Playing {
  double cents = 0;
  double vibratoCents = 0;
  double vibratoHz = 5.5;
  double tickSeconds = 0;
};

/// One plucked note of `soundingMidi` on `program`: `leadSeconds` of silence, the note held
/// for `holdSeconds`, then `tailSeconds` of its release. Empty without a SoundFont.
Rendering renderGuitarNote(int soundingMidi, int program, double leadSeconds = 0.3, double holdSeconds = 1.0,
                           double tailSeconds = 0.3, int rate = 44100, const Playing& how = {});

/// Several strings plucked one after the other, `strumSeconds` apart (a strummed chord),
/// after `leadSeconds` of silence; `onset` is the first string's.
Rendering renderStrum(const std::vector<int>& soundingMidis, int program, double strumSeconds,
                      double leadSeconds = 0.3, int rate = 44100);

/// `sound` with `added` mixed in at `gain`, starting `atSeconds` in (lengthened as needed).
void mixIn(std::vector<float>& sound, const std::vector<float>& added, double atSeconds, float gain = 1,
           int rate = 44100);

/// Writes mono samples as a WAV file: 16-bit PCM, or 32-bit float when `asFloat`.
bool writeWav(const std::string& path, const std::vector<float>& samples, int rate, bool asFloat = false,
              int channels = 1);

}  // namespace gn::listen::testing
