#pragma once
// Reads a WAV file (16-bit PCM or 32-bit float, mono or stereo, 8 to 192 kHz, up to 10 minutes) as mono
// samples at the listener's rate.

#include <cstdint>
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

/// The rates a sound file may have, and how long it may be: a file is read whole, so a rate
/// of 1 Hz (hours of sound from a few bytes) or an hour-long recording would only fill memory.
inline constexpr std::uint32_t kLowestWavRate = 8000;
inline constexpr std::uint32_t kHighestWavRate = 192000;
inline constexpr std::uint32_t kLongestWavSeconds = 10 * 60;

/// The file's sound, mixed down to mono and resampled to `rate`; or why it cannot be read:
/// not a regular file (a FIFO, a device: never waited on), no WAV file, a chunk that claims
/// more than the file holds, a format, rate or length outside those above.
std::variant<WavSamples, WavError> readWav(const std::string& path, int rate);

}  // namespace gn::listen
