// How well and how fast the listener hears a guitar. Every distinct sounding pitch of the
// three drill ranges and of the note chart is rendered through FluidSynth with the app's
// SoundFont, as nylon-string and as steel-string guitar, clean and with white and pink noise
// at 20 dB and 10 dB SNR, and fed to the listener as the microphone would feed it.
//
// BM_HearPluckedNotes  per condition: notes answered with the right pitch class and octave,
//                      octave errors, wrong and missing answers; onset-to-answer median and
//                      worst (counters, and a table on standard output)
// BM_NothingFromNoise  answers given over 60 s each of silence, white and pink noise and
//                      speech rendered by espeak-ng (each should be 0)
// BM_ListenerCost      seconds of sound the listener takes in per second of processor time,
//                      measured beside copying the same sound (the reference), as a ratio

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "../tests/listen/guitar_render.h"
#include "exercises/note_catalogue.h"
#include "listen/pitch_listener.h"
#include "listen/wav_file.h"
#include "music/note_name.h"
#include "sections/note_chart_table.h"

namespace {

using gn::listen::HeardNote;
using gn::listen::PitchListener;
namespace render = gn::listen::testing;
// Rendering, WAV reading and each conversion to milliseconds or seconds use this one rate, so a
// note's onset and a listener's answerSample count the same samples and can be subtracted
// directly.
constexpr int kRate = PitchListener::kSampleRate;

/// Sounding pitches (MIDI) of every drill range and of the chart: written an octave higher.
std::vector<int> soundingPitches() {
  // The set drops pitches that the ranges and the chart share, so each is rendered once per
  // guitar, in ascending order.
  std::set<int> pitches;
  for (int range = 1; range <= 3; ++range) {
    for (int q = 1; q <= gn::content::exercises::kQuestionCount; ++q) {
      // An octave is 12 semitones: written A4, 69, is tested as sounding A3, 57.
      pitches.insert(gn::music::writtenPitch(gn::content::exercises::questionNote(range, q)) - 12);
    }
  }
  for (int segment = 1; segment <= gn::content::kChartSegmentCount; ++segment) {
    pitches.insert(gn::content::segmentPitch(segment) - 12);
  }
  return {pitches.begin(), pitches.end()};
}

// noise() treats anything but Pink as white, so a caller must skip None itself, as evaluate()
// does.
enum class Noise { None, White, Pink };

struct Condition {
  const char* name;
  Noise noise;
  double snrDb;
};
// The name becomes the second half of a tally's key and so of its table row; two conditions with
// one name would be counted together.
constexpr Condition kConditions[] = {{"clean", Noise::None, 0},
                                     {"white 20 dB", Noise::White, 20},
                                     {"white 10 dB", Noise::White, 10},
                                     {"pink 20 dB", Noise::Pink, 20},
                                     {"pink 10 dB", Noise::Pink, 10}};

/// Unit-power noise: white, or pink by Paul Kellet's filter.
std::vector<float> noise(Noise kind, std::size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  std::normal_distribution<float> gauss(0, 1);
  std::vector<float> out(n);
  // The filter's state carries over from sample to sample, so it must live outside the loop.
  float b0 = 0, b1 = 0, b2 = 0, b3 = 0, b4 = 0, b5 = 0, b6 = 0;
  double power = 0;
  for (float& s : out) {
    const float w = gauss(rng);
    if (kind == Noise::Pink) {
      b0 = 0.99886F * b0 + w * 0.0555179F;
      b1 = 0.99332F * b1 + w * 0.0750759F;
      b2 = 0.96900F * b2 + w * 0.1538520F;
      b3 = 0.86650F * b3 + w * 0.3104856F;
      b4 = 0.55000F * b4 + w * 0.5329522F;
      b5 = -0.7616F * b5 - w * 0.0168980F;
      s = b0 + b1 + b2 + b3 + b4 + b5 + b6 + w * 0.5362F;
      // Set after the sum, so b6 adds the previous sample's white value to the next output; moved
      // above the sum it would change the filter.
      b6 = w * 0.115926F;
    } else {
      s = w;
    }
    power += static_cast<double>(s) * s;
  }
  // Scaled by the power measured in this very buffer, not an expected one: a mean square of 4
  // gives a scale of 0.5. Callers can then multiply by the RMS level they want.
  const auto scale = static_cast<float>(1 / std::sqrt(power / static_cast<double>(n)));
  for (float& s : out) s *= scale;
  return out;
}

double rms(const float* s, std::size_t n) {
  double sum = 0;
  for (std::size_t i = 0; i < n; ++i) sum += static_cast<double>(s[i]) * s[i];
  // A length of zero gives 0 instead of a division by zero.
  return std::sqrt(sum / static_cast<double>(std::max<std::size_t>(n, 1)));
}

// Each note lands in exactly one of right, octave, wrong and missed, judged by its first answer.
// Extra counts the answers after the first, whatever that one was, and latencyMs holds only the
// right notes.
struct Tally {
  int notes = 0, right = 0, octave = 0, wrong = 0, missed = 0, extra = 0;
  std::vector<double> latencyMs;
};

std::map<std::string, Tally> evaluate() {
  std::map<std::string, Tally> tallies;
  const bool verbose = std::getenv("GN_LISTEN_VERBOSE") != nullptr;
  // Each noisy case takes the next seed, starting again at 1 on every call. Runs therefore repeat
  // the same noise, but adding or reordering conditions changes the noise of the cases that
  // follow.
  unsigned seed = 1;
  for (const int program : {render::kNylonGuitar, render::kSteelGuitar}) {
    for (const int midi : soundingPitches()) {
      const render::Rendering note = render::renderGuitarNote(midi, program, 0.3, 1.0, 0.3, kRate);
      // The note's level: its first second, as a player's note is measured.
      const double signal = rms(note.samples.data() + note.onset,
                                std::min<std::size_t>(kRate, note.samples.size() - note.onset));
      for (const Condition& c : kConditions) {
        std::vector<float> sound = note.samples;
        if (c.noise != Noise::None) {
          const std::vector<float> n = noise(c.noise, sound.size(), seed++);
          // The noise has an RMS of 1, so this gain is its final RMS. With a signal of 0.1, 20 dB
          // gives 0.1 / 10 = 0.01 and 10 dB gives about 0.032.
          const auto gain = static_cast<float>(signal / std::pow(10.0, c.snrDb / 20));
          for (std::size_t i = 0; i < sound.size(); ++i) sound[i] += gain * n[i];
        }
        // A new listener for each case, so nothing heard in one rendering can affect the next.
        PitchListener listener;
        std::vector<HeardNote> heard;
        listener.feed(sound, heard);
        Tally& t = tallies[std::string(program == render::kNylonGuitar ? "nylon, " : "steel, ") + c.name];
        ++t.notes;
        if (heard.empty()) {
          ++t.missed;
        } else if (heard.front().midi == midi) {
          ++t.right;
          // Both terms are signed, so an answer before the onset would give a negative delay. An
          // answer kRate / 10 samples after it gives 100 ms.
          t.latencyMs.push_back(
              1000.0 *
              static_cast<double>(heard.front().answerSample - static_cast<std::int64_t>(note.onset)) /
              kRate);
        } else if ((heard.front().midi - midi) % 12 == 0) {
          // Any whole number of octaves off, up or down: for 52, hearing 64, 40 or 76 counts here,
          // while 59 is wrong.
          ++t.octave;
        } else {
          ++t.wrong;
        }
        // Without the test, a missed note would add -1.
        if (heard.size() > 1) t.extra += static_cast<int>(heard.size()) - 1;
        if (verbose && (heard.size() != 1 || heard.front().midi != midi)) {
          std::printf("  %s %d %s: heard", program == render::kNylonGuitar ? "nylon" : "steel", midi, c.name);
          for (const HeardNote& h : heard)
            std::printf(
                " %d@%.0fms", h.midi,
                1000.0 * static_cast<double>(h.answerSample - static_cast<std::int64_t>(note.onset)) / kRate);
          std::printf("\n");
        }
      }
    }
  }
  return tallies;
}

// Takes its own copy to sort, leaving the caller's order alone. The index is p times the size,
// rounded down and capped at the last element: of four values, 0.5 picks the third and 1.0 the
// largest. An empty list gives 0, so a condition with no right answer shows 0 ms.
double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[static_cast<std::size_t>(
      std::min(p * static_cast<double>(v.size()), static_cast<double>(v.size() - 1)))];
}

void BM_HearPluckedNotes(benchmark::State& state) {
  std::map<std::string, Tally> tallies;
  for (auto _ : state) tallies = evaluate();
  if (tallies.empty() || tallies.begin()->second.notes == 0) {
    state.SkipWithError("no SoundFont installed (scripts/install-deps.sh installs TimGM6mb)");
    return;
  }
  std::printf("\n%-20s %5s %8s %7s %6s %6s %6s %10s %9s\n", "condition", "notes", "right", "octave", "wrong",
              "missed", "extra", "median ms", "worst ms");
  // Pools the delays themselves, so the overall median is that of all right notes, not an average
  // of the rows' medians.
  Tally all;
  for (const auto& [name, t] : tallies) {
    std::printf("%-20s %5d %7.1f%% %6.1f%% %5d %6d %6d %10.0f %9.0f\n", name.c_str(), t.notes,
                100.0 * t.right / t.notes, 100.0 * t.octave / t.notes, t.wrong, t.missed, t.extra,
                percentile(t.latencyMs, 0.5), percentile(t.latencyMs, 1.0));
    all.notes += t.notes;
    all.right += t.right;
    all.octave += t.octave;
    all.latencyMs.insert(all.latencyMs.end(), t.latencyMs.begin(), t.latencyMs.end());
  }
  state.counters["right_pct"] = 100.0 * all.right / all.notes;
  state.counters["octave_err_pct"] = 100.0 * all.octave / all.notes;
  state.counters["median_ms"] = percentile(all.latencyMs, 0.5);
  state.counters["worst_ms"] = percentile(all.latencyMs, 1.0);
}
BENCHMARK(BM_HearPluckedNotes)->Iterations(1)->Unit(benchmark::kSecond);

/// 60 s of speech: espeak-ng reading a passage again and again.
std::vector<float> speech(double seconds) {
  const std::string wav = "/tmp/gn_listen_bench_speech.wav";
  const std::string text =
      "The quick brown fox jumps over the lazy dog. Guitar students learn the names of the notes on "
      "the fretboard, string by string and fret by fret, and then they play them without looking. "
      "Seven, eight, nine, ten. A sharp, B flat, middle C, the open strings E A D G B E.";
  std::vector<float> out;
  for (const char* voice : {"en", "es", "it", "fr", "pt"}) {
    // The passage sits inside double quotes in a shell command, so it must hold no double quote,
    // dollar sign, backtick or backslash.
    const std::string command =
        "espeak-ng -v " + std::string(voice) + " -w " + wav + " \"" + text + "\" 2>/dev/null";
    // One failing voice gives up the whole passage; the caller takes the empty result as a missing
    // espeak-ng.
    if (std::system(command.c_str()) != 0) return {};
    const auto read = gn::listen::readWav(wav, kRate);
    // A file that can't be read as samples is left out, and the other voices still count.
    if (const auto* s = std::get_if<gn::listen::WavSamples>(&read))
      out.insert(out.end(), s->samples.begin(), s->samples.end());
  }
  std::remove(wav.c_str());
  // Must come before the loop below, which would never end if it kept adding nothing.
  if (out.empty()) return out;
  // A separate copy, because a vector can't insert its own range into itself. A 25 s passage grows
  // to 50 and 75 s, then is cut to 60.
  const std::vector<float> once = out;
  while (static_cast<double>(out.size()) < seconds * kRate) out.insert(out.end(), once.begin(), once.end());
  out.resize(static_cast<std::size_t>(seconds * kRate));
  return out;
}

void BM_NothingFromNoise(benchmark::State& state) {
  constexpr double kSeconds = 60;
  const auto n = static_cast<std::size_t>(kSeconds * kRate);
  std::vector<float> white = noise(Noise::White, n, 77), pink = noise(Noise::Pink, n, 78);
  for (float& s : white) s *= 0.05F;  // about -26 dBFS, a quiet room's hiss turned well up
  // noise() returns an RMS of 1, so both noises end at 0.05 and differ only in spectrum.
  for (float& s : pink) s *= 0.05F;
  const std::vector<float> words = speech(kSeconds);
  if (words.empty()) {
    state.SkipWithError("espeak-ng is missing (scripts/install-deps.sh installs it)");
    return;
  }
  const std::vector<std::pair<const char*, std::vector<float>>> sounds = {
      {"silence", std::vector<float>(n, 0.0F)}, {"white", white}, {"pink", pink}, {"speech", words}};
  for (auto _ : state) {
    for (const auto& [name, sound] : sounds) {
      PitchListener listener;
      std::vector<HeardNote> heard;
      listener.feed(sound, heard);
      // Assigned, not added up, so the counter is the number of answers in one pass over the
      // sound.
      state.counters[std::string(name) + "_answers"] = static_cast<double>(heard.size());
      std::printf("%s, %.0f s: %zu answers", name, kSeconds, heard.size());
      // Lists at most the first eight answers; the count printed before them is complete.
      for (std::size_t i = 0; i < std::min<std::size_t>(heard.size(), 8); ++i)
        std::printf(" %d@%.2fs", heard[i].midi, static_cast<double>(heard[i].answerSample) / kRate);
      std::printf("\n");
    }
  }
}
BENCHMARK(BM_NothingFromNoise)->Iterations(1)->Unit(benchmark::kSecond);

void BM_ListenerCost(benchmark::State& state) {
  const render::Rendering note = render::renderGuitarNote(64, render::kNylonGuitar, 0.3, 1.0, 0.3, kRate);
  // Stops here because an empty rendering has no length to measure a speed against.
  if (note.samples.empty()) {
    state.SkipWithError("no SoundFont installed");
    return;
  }
  const double audioSeconds = static_cast<double>(note.samples.size()) / kRate;
  double listenSeconds = 0, copySeconds = 0;
  for (auto _ : state) {
    // The listener's construction is timed along with the feeding.
    auto t0 = std::chrono::steady_clock::now();
    PitchListener listener;
    std::vector<HeardNote> heard;
    listener.feed(note.samples, heard);
    auto t1 = std::chrono::steady_clock::now();
    std::vector<float> copy(note.samples);
    // Keeps the otherwise unused copy from being optimised away, which would leave the reference
    // measuring nothing.
    benchmark::DoNotOptimize(copy.data());
    auto t2 = std::chrono::steady_clock::now();
    listenSeconds += std::chrono::duration<double>(t1 - t0).count();
    copySeconds += std::chrono::duration<double>(t2 - t1).count();
  }
  const auto iterations = static_cast<double>(state.iterations());
  // The time is summed over all iterations, so the sound is multiplied to match: 2 s of sound, 10
  // iterations and 0.05 s of listening give 400.
  state.counters["audio_s_per_cpu_s"] = audioSeconds * iterations / listenSeconds;
  // The iterations cancel out in this ratio; the tiny floor prevents a division by zero if the
  // copies are too quick for the clock.
  state.counters["listen_vs_copy"] = listenSeconds / std::max(copySeconds, 1e-12);
}
BENCHMARK(BM_ListenerCost)->Unit(benchmark::kMillisecond);

}  // namespace
