// Fuzz target for the WAV reader: any file must read as mono samples or give a reason,
// without crashing, reading past what it holds or setting aside more than it claims.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <variant>

#include "fuzz_file.h"
#include "listen/pitch_listener.h"
#include "listen/wav_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const gn::fuzz::FuzzFile file(data, size);
  const auto read = gn::listen::readWav(file.path(), gn::listen::PitchListener::kSampleRate);
  if (const auto* error = std::get_if<gn::listen::WavError>(&read)) {
    if (error->reason.empty()) std::abort();  // a refusal always says why
  }
  return 0;
}
