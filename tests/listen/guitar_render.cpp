/*
 * Plays plucked notes through a FluidSynth instance and collects them as mono floats, with no
 * audio device involved. Each note gets a synth of its own, set up, played block by block and
 * freed within one call, so notes share no ringing or bend. A strum is a sum of such notes, each
 * rendered with a longer lead, and the mixing used for that also serves callers layering sounds.
 * Samples reach disk through a hand-written WAV header. With no SoundFont found, the sample list
 * comes back empty, which callers must check.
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

const char* soundFont() {
  for (const char* path : sound::kSoundFontPaths) {
    if (fluid_is_soundfont(path)) return path;
  }
  return nullptr;
}

// T sets the field's width in the file, so header fields name it explicitly; bytes go out in the
// host's order, which suits WAV on a little-endian machine.
template <class T>
void put(std::ofstream& out, T value) {
  out.write(reinterpret_cast<const char*>(&value), sizeof value);
}

}  // namespace

Rendering renderGuitarNote(int soundingMidi, int program, double leadSeconds, double holdSeconds,
                           double tailSeconds, int rate, const Playing& how) {
  Rendering r;
  r.rate = rate;
  const char* font = soundFont();
  if (font == nullptr) return r;
  fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
  fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
  fluid_settings_t* settings = new_fluid_settings();
  sound::applySynthSettings(settings, rate);
  // Set after the shared settings so that it has the last word, and before the synth is created
  // from them.
  fluid_settings_setint(settings, "synth.reverb.active", 0);
  fluid_synth_t* synth = new_fluid_synth(settings);
  fluid_synth_sfload(synth, font, 1);
  fluid_synth_program_change(synth, 0, program);

  // The bend wheel spans two semitones either way (FluidSynth's default): 8192 steps, 200 cents.
  const auto bend = [&](double cents) {
    // 20 cents gives 8192 + 819.2, sent as 9011; a full 200 cents gives 16384, one past the
    // wheel's top, hence the clamp.
    const double steps = 8192 + cents / 200.0 * 8192;
    fluid_synth_pitch_bend(synth, 0, static_cast<int>(std::clamp(std::lround(steps), 0L, 16383L)));
  };
  // Stands still during the lead, so the vibrato's sine starts from zero at the pluck and runs on
  // unbroken from hold into release.
  double played = 0;  // seconds since the pluck
  auto render = [&](double seconds, bool sounding) {
    // In steps of about a millisecond, so the vibrato's bend moves smoothly.
    const int total = static_cast<int>(seconds * rate);
    for (int done = 0; done < total;) {
      const int frames = std::min(total - done, rate / 1000 + 1);
      if (sounding && how.vibratoCents != 0)
        bend(how.cents + how.vibratoCents * std::sin(2 * 3.14159265358979 * how.vibratoHz * played));
      std::vector<float> left(static_cast<std::size_t>(frames)), right(static_cast<std::size_t>(frames));
      fluid_synth_write_float(synth, frames, left.data(), 0, 1, right.data(), 0, 1);
      for (int i = 0; i < frames; ++i) {
        r.samples.push_back((left[static_cast<std::size_t>(i)] + right[static_cast<std::size_t>(i)]) / 2);
      }
      done += frames;
      if (sounding) played += static_cast<double>(frames) / rate;
    }
  };
  // Bent before the note starts, so the pluck is already off pitch; without vibrato this bend
  // stays for the whole note.
  bend(how.cents);
  render(leadSeconds, false);
  r.onset = r.samples.size();
  fluid_synth_noteon(synth, 0, soundingMidi, sound::kVelocity);
  render(holdSeconds, true);
  fluid_synth_noteoff(synth, 0, soundingMidi);
  render(tailSeconds, true);
  if (how.tickSeconds > 0) {
    // A pick's tick: 3 ms of bright clicks, a third of the note's peak.
    float peak = 0;
    for (const float x : r.samples) peak = std::max(peak, std::abs(x));
    const auto at =
        static_cast<std::size_t>(std::max(0.0, static_cast<double>(r.onset) - how.tickSeconds * rate));
    const int length = 3 * rate / 1000;
    for (int i = 0; i < length && at + static_cast<std::size_t>(i) < r.samples.size(); ++i) {
      // 7919 leaves 2 over 13, so the sign flips every three or four samples, the same on each
      // run.
      const float sign = (i * 7919 % 13) < 6 ? 1.0F : -1.0F;
      r.samples[at + static_cast<std::size_t>(i)] +=
          sign * peak / 3 * std::exp(-static_cast<float>(i) / (0.3F * static_cast<float>(length)));
    }
  }
  // The synth goes first, since it still uses the settings.
  delete_fluid_synth(synth);
  delete_fluid_settings(settings);
  return r;
}

Rendering renderStrum(const std::vector<int>& soundingMidis, int program, double strumSeconds,
                      double leadSeconds, int rate) {
  Rendering chord;
  chord.rate = rate;
  for (std::size_t i = 0; i < soundingMidis.size(); ++i) {
    // The stagger lies in each string's own silence: with 0.015 s between strings, the third leads
    // by 0.03 s more, and all are mixed from sample 0.
    const Rendering string = renderGuitarNote(
        soundingMidis[i], program, leadSeconds + static_cast<double>(i) * strumSeconds, 1.0, 0.3, rate);
    if (string.samples.empty()) return {};
    mixIn(chord.samples, string.samples, 0, 1, rate);
    if (i == 0) chord.onset = string.onset;
  }
  return chord;
}

// Both sounds must share `rate`, as nothing is resampled; the sum is not limited and may pass 1.
void mixIn(std::vector<float>& sound, const std::vector<float>& added, double atSeconds, float gain,
           int rate) {
  const auto at = static_cast<std::size_t>(atSeconds * rate);
  if (sound.size() < at + added.size()) sound.resize(at + added.size(), 0.0F);
  for (std::size_t i = 0; i < added.size(); ++i) sound[at + i] += gain * added[i];
}

bool writeWav(const std::string& path, const std::vector<float>& samples, int rate, bool asFloat,
              int channels) {
  std::ofstream out(path, std::ios::binary);
  if (!out) return false;
  const std::uint16_t bytesPerSample = asFloat ? 4 : 2;
  const auto frames = static_cast<std::uint32_t>(samples.size());
  const std::uint32_t dataBytes = frames * bytesPerSample * static_cast<std::uint32_t>(channels);
  out.write("RIFF", 4);
  // 36 counts what follows this field before the samples: 4 for "WAVE", 24 for the format chunk, 8
  // for the data chunk's header.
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
    // Every channel gets the same mono sample.
    for (int c = 0; c < channels; ++c) {
      if (asFloat) {
        put<float>(out, s);
      } else {
        put<std::int16_t>(out, static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0F, 1.0F) * 32767)));
      }
    }
  }
  return static_cast<bool>(out);
}

}  // namespace gn::listen::testing
