#include "listen/pitch_listener.h"

#include <aubio/aubio.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace gn::listen {
namespace {

/// How long after its onset a note may take to settle before the listener gives up on it.
constexpr double kSettleSeconds = 0.25;
/// Quieter hops than this (dB SPL of the hop) carry no pitch worth hearing.
constexpr float kSilenceDb = -55;

}  // namespace

struct PitchListener::Aubio {
  Aubio() {
    pitch = new_aubio_pitch("yinfft", kWindow, kHop, kSampleRate);
    periodicity = new_aubio_pitch("yinfast", kWindow, kHop, kSampleRate);
    onset = new_aubio_onset("hfc", kWindow / 2, kHop, kSampleRate);
    in = new_fvec(kHop);
    pitchOut = new_fvec(1);
    periodicityOut = new_fvec(1);
    onsetOut = new_fvec(1);
    if (pitch == nullptr || periodicity == nullptr || onset == nullptr || in == nullptr ||
        pitchOut == nullptr || periodicityOut == nullptr || onsetOut == nullptr) {
      release();
      throw std::runtime_error("aubio could not set up its pitch and onset detectors");
    }
    aubio_pitch_set_unit(pitch, "midi");
    aubio_pitch_set_silence(pitch, kSilenceDb);
    aubio_pitch_set_silence(periodicity, kSilenceDb);
    aubio_onset_set_silence(onset, kSilenceDb);
    aubio_onset_set_minioi_ms(onset, 60);
  }
  ~Aubio() { release(); }
  Aubio(const Aubio&) = delete;
  Aubio& operator=(const Aubio&) = delete;

  void release() {
    if (pitch != nullptr) del_aubio_pitch(pitch);
    if (periodicity != nullptr) del_aubio_pitch(periodicity);
    if (onset != nullptr) del_aubio_onset(onset);
    if (in != nullptr) del_fvec(in);
    if (pitchOut != nullptr) del_fvec(pitchOut);
    if (periodicityOut != nullptr) del_fvec(periodicityOut);
    if (onsetOut != nullptr) del_fvec(onsetOut);
    pitch = periodicity = nullptr;
    onset = nullptr;
    in = pitchOut = periodicityOut = onsetOut = nullptr;
  }

  /// yinfft follows the pitch; yin (its fast form) tells how periodic the sound is, since
  /// yinfft's own confidence reads 0 for much of the guitar's range in this aubio.
  aubio_pitch_t* pitch = nullptr;
  aubio_pitch_t* periodicity = nullptr;
  aubio_onset_t* onset = nullptr;
  fvec_t* in = nullptr;
  fvec_t* pitchOut = nullptr;
  fvec_t* periodicityOut = nullptr;
  fvec_t* onsetOut = nullptr;
};

PitchListener::PitchListener() : aubio_(std::make_unique<Aubio>()) { pending_.reserve(kHop); }

PitchListener::~PitchListener() = default;

void PitchListener::disarm() {
  armed_ = false;
  steady_ = 0;
}

void PitchListener::feed(std::span<const float> samples, std::vector<HeardNote>& heard) {
  for (const float sample : samples) {
    pending_.push_back(sample);
    ++fed_;
    if (static_cast<int>(pending_.size()) == kHop) {
      hop(heard);
      pending_.clear();
    }
  }
}

void PitchListener::hop(std::vector<HeardNote>& heard) {
  Aubio& a = *aubio_;
  for (int i = 0; i < kHop; ++i) a.in->data[i] = pending_[static_cast<std::size_t>(i)];
  ++hopsDone_;
  aubio_onset_do(a.onset, a.in, a.onsetOut);
  aubio_pitch_do(a.pitch, a.in, a.pitchOut);
  const float pitch = a.pitchOut->data[0];
  aubio_pitch_do(a.periodicity, a.in, a.periodicityOut);
  const float confidence = aubio_pitch_get_confidence(a.periodicity);
  const float level = aubio_db_spl(a.in);

  if (a.onsetOut->data[0] > 0) {
    armed_ = true;
    onsetAt_ = static_cast<std::int64_t>(aubio_onset_get_last(a.onset));
    steady_ = 0;
  }
  if (!armed_) return;
  if (static_cast<double>(fed_ - onsetAt_) > kSettleSeconds * kSampleRate) return disarm();

  const bool usable = level > kSilenceDb && confidence >= kMinConfidence && pitch >= kLowestMidi - 0.5F &&
                      pitch <= kHighestMidi + 0.5F;
  if (!usable) {
    steady_ = 0;
    return;
  }
  if (steady_ > 0 && std::abs(pitch - steadyPitch_) * 100 <= kSteadyCents) {
    ++steady_;
    steadySum_ += pitch;
  } else {
    steady_ = 1;
    steadyPitch_ = pitch;
    steadySum_ = pitch;
  }
  if (steady_ < kSteadyHops) return;
  const int midi = static_cast<int>(std::lround(steadySum_ / static_cast<float>(steady_)));
  heard.push_back({midi, onsetAt_, fed_});
  disarm();
}

}  // namespace gn::listen
