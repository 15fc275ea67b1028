#pragma once
// Reads a WAV file (16-bit PCM or 32-bit float, mono or stereo, any rate) as mono samples at
// the listener's rate.

#include <string>
#include <variant>
#include <vector>

namespace gn::listen {

struct WavSamples {
  std::vector<float> samples;  ///< mono, at the rate asked for
};
struct WavError {
  std::string reason;
};

/// The file's sound, mixed down to mono and resampled to `rate`; or why it cannot be read.
std::variant<WavSamples, WavError> readWav(const std::string& path, int rate);

}  // namespace gn::listen
