#include "listen/pitch_listener.h"

#include <aubio/aubio.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "loader/runtime_library.h"

namespace gn::listen {
namespace {

/// How long after its onset a note may take to settle before the listener gives up on it.
constexpr double kSettleSeconds = 0.24;
/// Quieter hops than this (dB SPL of the hop) carry no pitch worth hearing.
constexpr float kSilenceDb = -55;
/// A rise this steep over the last few hops, and this far above the quiet before, is a pluck.
constexpr float kOnsetRiseDb = 8;
/// How fast the quiet level follows the sound up, per hop (it follows it down at once).
constexpr float kFloorRisePerHop = 0.05F;
/// Hops after the onset in which a pluck reaches its loudest, and how much louder than that
/// the sound may grow before it is taken for a voice swelling into a vowel.
constexpr std::int64_t kAttackHops = 4;
constexpr float kSwellDb = 2;
/// How far from a semitone a note may sound: a guitar a little out of tune still answers.
constexpr float kOffTuneCents = 25;
/// A jump in level this soon after another that gave no answer is a voice starting its next
/// syllable or swelling in steps, not a pluck (a note answered meanwhile lifts this).
constexpr double kRestartSeconds = 0.2;
/// A voice slides into its note from up to this far, for several hops; a string sounds its
/// pitch from the start (farther pitches are the detector's octave and fifth slips).
constexpr float kSlideCents = 100;
constexpr std::ptrdiff_t kSlidHops = 3;
/// How far the pitch may drift from the first to the last hop of the steady run: a voice
/// glides further; a low string in noise wavers hop to hop by about this much.
constexpr float kMaxGlideCents = 10;

/// aubio's functions the listener calls. aubio is opened only when something is first heard:
/// it brings in FFmpeg's libraries, which would double the libraries every start maps and
/// slow every start of the app, listening or not.
struct AubioFunctions {
  decltype(&new_aubio_pitch) newPitch = nullptr;
  decltype(&del_aubio_pitch) delPitch = nullptr;
  decltype(&aubio_pitch_set_unit) setUnit = nullptr;
  decltype(&aubio_pitch_set_silence) setSilence = nullptr;
  decltype(&aubio_pitch_do) pitchDo = nullptr;
  decltype(&aubio_pitch_get_confidence) confidence = nullptr;
  decltype(&new_fvec) newFvec = nullptr;
  decltype(&del_fvec) delFvec = nullptr;
  decltype(&aubio_db_spl) dbSpl = nullptr;
  std::string missing;  ///< why aubio could not be used; empty once it is loaded
};

AubioFunctions openAubio() {
  AubioFunctions f;
  static loader::RuntimeLibrary library(GN_AUBIO_LIBRARY);
  if (!library.opened()) {
    f.missing = "the pitch detector could not be loaded (" + library.error() + ")";
    return f;
  }
  const bool all =
      library.find("new_aubio_pitch", f.newPitch) && library.find("del_aubio_pitch", f.delPitch) &&
      library.find("aubio_pitch_set_unit", f.setUnit) &&
      library.find("aubio_pitch_set_silence", f.setSilence) && library.find("aubio_pitch_do", f.pitchDo) &&
      library.find("aubio_pitch_get_confidence", f.confidence) && library.find("new_fvec", f.newFvec) &&
      library.find("del_fvec", f.delFvec) && library.find("aubio_db_spl", f.dbSpl);
  if (!all)
    f.missing = std::string("the pitch detector library ") + GN_AUBIO_LIBRARY + " lacks a function it needs";
  return f;
}

const AubioFunctions& aubio() {
  static const AubioFunctions functions = openAubio();
  return functions;
}

}  // namespace

bool PitchListener::available(std::string& why) {
  why = aubio().missing;
  return why.empty();
}

struct PitchListener::Aubio {
  Aubio() : f(aubio()) {
    if (!f.missing.empty()) throw std::runtime_error(f.missing);
    pitch = f.newPitch("yinfft", kWindow, kHop, kSampleRate);
    periodicity = f.newPitch("yinfast", kWindow, kHop, kSampleRate);
    in = f.newFvec(kHop);
    pitchOut = f.newFvec(1);
    periodicityOut = f.newFvec(1);
    if (pitch == nullptr || periodicity == nullptr || in == nullptr || pitchOut == nullptr ||
        periodicityOut == nullptr) {
      release();
      throw std::runtime_error("aubio could not set up its pitch detectors");
    }
    f.setUnit(pitch, "midi");
    f.setUnit(periodicity, "midi");
    f.setSilence(pitch, kSilenceDb);
    f.setSilence(periodicity, kSilenceDb);
  }
  ~Aubio() { release(); }
  Aubio(const Aubio&) = delete;
  Aubio& operator=(const Aubio&) = delete;

  void release() {
    if (pitch != nullptr) f.delPitch(pitch);
    if (periodicity != nullptr) f.delPitch(periodicity);
    if (in != nullptr) f.delFvec(in);
    if (pitchOut != nullptr) f.delFvec(pitchOut);
    if (periodicityOut != nullptr) f.delFvec(periodicityOut);
    pitch = periodicity = nullptr;
    in = pitchOut = periodicityOut = nullptr;
  }

  const AubioFunctions& f;
  /// yinfft follows the pitch; yin (its fast form) tells how periodic the sound is, since
  /// yinfft's own confidence reads 0 for much of the guitar's range in this aubio.
  aubio_pitch_t* pitch = nullptr;
  aubio_pitch_t* periodicity = nullptr;
  fvec_t* in = nullptr;
  fvec_t* pitchOut = nullptr;
  fvec_t* periodicityOut = nullptr;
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
  a.f.pitchDo(a.pitch, a.in, a.pitchOut);
  a.f.pitchDo(a.periodicity, a.in, a.periodicityOut);
  const float confidence = a.f.confidence(a.periodicity);
  // yinfft now and then lands an octave low on the highest notes, where yin does not.
  float pitch = a.pitchOut->data[0];
  if (std::abs(a.periodicityOut->data[0] - (pitch + 12)) < 0.5F) pitch += 12;
  const float level = a.f.dbSpl(a.in);

  // A note starts where the sound jumps well above the level it came from and above the
  // quiet before it (aubio's onset detector, with its adaptive threshold, missed plucks in
  // steady noise and fired in the middle of a voice's vowels). The levels are of four hops
  // each, so that a low note's own beating is no jump.
  double energy = 0;
  for (int i = 0; i < kHop; ++i) energy += static_cast<double>(a.in->data[i]) * a.in->data[i];
  std::rotate(recentEnergy_.begin(), recentEnergy_.begin() + 1, recentEnergy_.end());
  recentEnergy_.back() = energy / kHop;
  const auto decibels = [](double meanSquare) { return 10 * std::log10(std::max(meanSquare, 1e-12)); };
  const std::size_t half = recentEnergy_.size() / 2;
  double earlier = 0, lately = 0;
  for (std::size_t i = 0; i < half; ++i) {
    earlier += recentEnergy_[i] / static_cast<double>(half);
    lately += recentEnergy_[half + i] / static_cast<double>(half);
  }
  const auto now = static_cast<float>(decibels(lately));
  const bool jump =
      now > kSilenceDb && now - decibels(earlier) >= kOnsetRiseDb && now - floorDb_ >= kOnsetRiseDb;
  floorDb_ = std::min(now, floorDb_ + kFloorRisePerHop);
  if (jump && !rising_) {
    restarted_ = static_cast<double>(fed_ - lastRiseAt_) < kRestartSeconds * kSampleRate;
    lastRiseAt_ = fed_;
  }
  rising_ = jump;
  if (jump && !restarted_) {
    armed_ = true;
    attackPeakDb_ = now;
    onsetAt_ = fed_ - static_cast<std::int64_t>(half) * kHop;
    steady_ = 0;
    heardSinceOnset_ = 0;
  }
  if (!armed_) return;
  if (static_cast<double>(fed_ - onsetAt_) > kSettleSeconds * kSampleRate) return disarm();
  // A pluck is loudest at once and then dies away; a voice swells into its vowel.
  if (fed_ - onsetAt_ <= kAttackHops * kHop) attackPeakDb_ = std::max(attackPeakDb_, now);
  if (now > attackPeakDb_ + kSwellDb) return disarm();

  const bool usable = level > kSilenceDb && confidence >= kMinConfidence && pitch >= kLowestMidi - 0.5F &&
                      pitch <= kHighestMidi + 0.5F;
  if (!usable) {
    steady_ = 0;
    return;
  }
  if (heardSinceOnset_ < pitchesSinceOnset_.size()) pitchesSinceOnset_[heardSinceOnset_++] = pitch;
  if (steady_ > 0 && std::abs(pitch - steadyPitch_) * 100 <= kSteadyCents) {
    ++steady_;
    steadySum_ += pitch;
  } else {
    steady_ = 1;
    steadyPitch_ = pitch;
    steadySum_ = pitch;
  }
  if (steady_ < kSteadyHops) return;
  // A plucked string holds its pitch; a voice glides, even when it keeps within the band.
  if (std::abs(pitch - steadyPitch_) * 100 > kMaxGlideCents) {
    steady_ = 1;
    steadyPitch_ = pitch;
    steadySum_ = pitch;
    return;
  }
  // A tuned string sounds on a semitone; a voice lies anywhere between them.
  const float mean = steadySum_ / static_cast<float>(steady_);
  const int midi = static_cast<int>(std::lround(mean));
  if (std::abs(mean - static_cast<float>(midi)) * 100 > kOffTuneCents) return disarm();
  // A string sounds its pitch from the start; a voice slides into its note from nearby.
  const auto slid = std::count_if(pitchesSinceOnset_.begin(), pitchesSinceOnset_.begin() + heardSinceOnset_,
                                  [mean](float p) {
                                    const float cents = std::abs(p - mean) * 100;
                                    return cents > kSteadyCents && cents < kSlideCents;
                                  });
  if (slid >= kSlidHops) return disarm();
  heard.push_back({midi, onsetAt_, fed_});
  lastRiseAt_ = kNoRise;
  disarm();
}

}  // namespace gn::listen
