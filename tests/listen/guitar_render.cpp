/*
 * Plays one note through its own FluidSynth instance and collects the sound as mono floats, and
 * stores such samples as a WAV file. A rendering runs lead, note-on, hold, note-off and tail in
 * that order, appending to one vector, so a moment in the result is simply a sample index. The WAV
 * header is worked out from the sample count and format before the samples follow.
 */
#include "guitar_render.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

#include "sound/audio_settings.h"

namespace gn::listen::testing {
namespace {

// The first path FluidSynth accepts wins, so list order is preference. Null means none was
// accepted, and the rendering then stays empty.
const char* soundFont() {
  for (const char* path : sound::kSoundFontPaths) {
    if (fluid_is_soundfont(path)) return path;
  }
  return nullptr;
}

template <class T>
void put(std::ofstream& out, T value) {
  out.write(reinterpret_cast<const char*>(&value), sizeof value);
}

}  // namespace

Rendering renderGuitarNote(int soundingMidi, int program, double leadSeconds, double holdSeconds,
                           double tailSeconds, int rate) {
  Rendering r;
  r.rate = rate;
  const char* font = soundFont();
  if (font == nullptr) return r;
  fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
  fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
  fluid_settings_t* settings = new_fluid_settings();
  sound::applySynthSettings(settings, rate);
  // Set after the shared settings and before the synth is created, so this is the value it starts
  // with.
  fluid_settings_setint(settings, "synth.reverb.active", 0);
  fluid_synth_t* synth = new_fluid_synth(settings);
  fluid_synth_sfload(synth, font, 1);
  fluid_synth_program_change(synth, 0, program);

  auto render = [&](double seconds) {
    const int frames = static_cast<int>(seconds * rate);
    std::vector<float> left(static_cast<std::size_t>(frames)), right(static_cast<std::size_t>(frames));
    fluid_synth_write_float(synth, frames, left.data(), 0, 1, right.data(), 0, 1);
    for (int i = 0; i < frames; ++i) {
      r.samples.push_back((left[static_cast<std::size_t>(i)] + right[static_cast<std::size_t>(i)]) / 2);
    }
  };
  render(leadSeconds);
  // Taken between the lead and the note-on: a 0.2 s lead at 44100 Hz gives onset 8820.
  r.onset = r.samples.size();
  fluid_synth_noteon(synth, 0, soundingMidi, sound::kVelocity);
  render(holdSeconds);
  fluid_synth_noteoff(synth, 0, soundingMidi);
  render(tailSeconds);
  delete_fluid_synth(synth);
  delete_fluid_settings(settings);
  return r;
}

bool writeWav(const std::string& path, const std::vector<float>& samples, int rate, bool asFloat,
              int channels) {
  std::ofstream out(path, std::ios::binary);
  if (!out) return false;
  const std::uint16_t bytesPerSample = asFloat ? 4 : 2;
  const auto frames = static_cast<std::uint32_t>(samples.size());
  const std::uint32_t dataBytes = frames * bytesPerSample * static_cast<std::uint32_t>(channels);
  out.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for
  // the data header make 36.
  put<std::uint32_t>(out, 36 + dataBytes);
  out.write("WAVEfmt ", 8);
  put<std::uint32_t>(out, 16);
  put<std::uint16_t>(out, asFloat ? 3 : 1);
  put<std::uint16_t>(out, static_cast<std::uint16_t>(channels));
  put<std::uint32_t>(out, static_cast<std::uint32_t>(rate));
  put<std::uint32_t>(out, static_cast<std::uint32_t>(rate * channels * bytesPerSample));
  put<std::uint16_t>(out, static_cast<std::uint16_t>(channels * bytesPerSample));
  put<std::uint16_t>(out, static_cast<std::uint16_t>(8 * bytesPerSample));
  out.write("data", 4);
  put<std::uint32_t>(out, dataBytes);
  for (const float s : samples) {
    for (int c = 0; c < channels; ++c) {
      if (asFloat) {
        put<float>(out, s);
      } else {
        // Clamped before scaling, since 1.5 would give about 49150, beyond 16 bits; full scale
        // becomes 32767 or -32767.
        put<std::int16_t>(out, static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0F, 1.0F) * 32767)));
      }
    }
  }
  return static_cast<bool>(out);
}

}  // namespace gn::listen::testing
