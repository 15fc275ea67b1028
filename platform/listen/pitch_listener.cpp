#include "listen/pitch_listener.h"

#include <aubio/aubio.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

#ifndef GN_AUBIO_LINKED
#include "libraries/runtime_library.h"
#endif

namespace gn::listen {
namespace {

/// How sure yin must be of a pitch an octave below yinfft's to be taken over it (it slips an
/// octave low for a few hops on some strings, less sure of itself).
constexpr float kSureConfidence = 0.97F;
/// How long after its onset a note may take to settle before the listener gives up on it.
constexpr double kSettleSeconds = 0.24;
/// Quieter hops than this (dB SPL of the hop) carry no pitch worth hearing, however quiet the
/// room; in a louder room a note must stand this far above the room's own level.
constexpr float kQuietestDb = -80;
constexpr float kAboveRoomDb = 6;
/// How fast the room's level is taken to rise again after its quietest moment, per hop (about
/// 3 dB a second: a note's ring is no room noise, a fan switched on soon is).
constexpr float kRoomRisePerHop = 0.02F;
/// A rise this steep over the last few hops, and this far above the quiet before, is a pluck.
constexpr float kOnsetRiseDb = 8;
/// A note rings this far above the room's level; a pluck over it rises by this much.
constexpr float kRingingAboveRoomDb = 12;
constexpr float kOverRingingRiseDb = 4;
/// How fast the quiet level follows the sound up, per hop (it follows it down at once).
constexpr float kFloorRisePerHop = 0.05F;
/// Hops after the onset in which a pluck reaches its loudest, and how much louder than that
/// the sound may grow before it is taken for a voice swelling into a vowel.
constexpr std::int64_t kAttackHops = 10;
constexpr float kSwellDb = 2;
/// How far below its attack a note may have faded when it settles: a palm-muted string dies
/// fast, a spoken syllable faster.
constexpr float kFadeDb = 18;
/// A muted string dies as fast, 30 dB within 50 ms, but holds one pitch within this much from
/// its first hop on; a knock's ring, as short, wanders.
constexpr float kMutedFadeDb = 40;
constexpr float kMutedSpreadCents = 10;
/// A pluck reaches within this much of its loudest within this time; a voice, a bow or a
/// breath takes longer.
constexpr float kAttackReachDb = 3;
constexpr float kMaxAttackSeconds = 0.03F;
/// How long a note answered rings loud enough to beat and swell; for a while longer, the same
/// note this far below its attack is its echo in the room, or its ring swelling once more.
constexpr double kSameNoteRingSeconds = 1.5;
constexpr double kSameNoteEchoSeconds = 3;
constexpr float kEchoBelowDb = 30;
/// How far the level must rise for a note heard only beside the note answered last, while the
/// detector still follows that one.
constexpr float kBesideRingRiseDb = 6;
/// How far from a semitone the settled note may sound: a string a little sharp or flat still
/// answers, a voice between two semitones does not.
constexpr float kOffTuneCents = 35;
/// The settled part of the note: its last hops, past the sharp attack.
constexpr int kSettledHops = 4;
/// A jump in level this soon after another that gave no answer may be a voice starting its
/// next syllable or swelling in steps, unless it is clearly the louder one: a pluck after its
/// pick's tick (a note answered meanwhile lifts this). Its note must hold longer.
constexpr double kRestartSeconds = 0.2;
constexpr float kLouderOnsetDb = 3;
constexpr float kTickFallDb = 10;
/// This many rises that gave no answer within this time are a room where someone talks (or a
/// tick before a pluck and a syllable): a note there must hold longer too.
constexpr std::ptrdiff_t kBusyRoomRises = 2;
constexpr double kBusyRoomSeconds = 2;
/// A voice slides into its note from this far, for several hops; a string's attack rings
/// sharp by less (farther pitches are the detector's octave and fifth slips).
constexpr float kSlideFromCents = 45;
constexpr float kSlideCents = 100;
constexpr std::ptrdiff_t kSlidHops = 3;
/// The top of a man's speaking voice, and the hops a note below it must hold its pitch.
constexpr float kVoiceHighestMidi = 54.5F;
constexpr int kLowSteadyHops = 22;
/// In the longer run, one hop in this many past the short run's may slip to another pitch.
constexpr std::size_t kHopsPerSlip = 7;
/// How far apart the run's agreeing pitches may lie: a vibrato's swing, not a voice's wander.
constexpr float kMaxSpreadCents = 35;
/// How far the pitch may drift from the first to the last hop of the steady run: a voice
/// glides further; a player's vibrato moves about this much in the run's 46 ms.
constexpr float kMaxGlideCents = 15;
/// The spectrum judged for a chord: its length, the band, and how much of what the onset
/// added may lie off the note's harmonics (music in the room, a string touched by accident).
constexpr int kSpectrumSize = 4096;
constexpr float kSpectrumLowHz = 60;
constexpr float kSpectrumHighHz = 4000;
constexpr float kMaxShareOffHarmonics = 0.25F;
constexpr float kLowShareOffHarmonics = 0.1F;
constexpr float kStrictShareOffHarmonics = 0.08F;
/// Sound before the onset this loud beside the sound now is a note still ringing.
constexpr double kRingingShare = 0.1;
constexpr int kHistory = 16384;  ///< samples kept: the longest settling and a spectrum before it
/// The app's note reaches the microphone after the sound device's delay and the room's: a
/// note of the same pitch (or its octaves) starting this soon after the app starts its own is
/// taken for it.
constexpr double kOwnNoteArrivalSeconds = 0.5;
/// A pluck over the app's note that never settled is taken for the series its onset added
/// when that leaves this share of it off its harmonics; a lower series within this much of the
/// best explains it no better.
constexpr float kOverAppShareOff = 0.25F;
constexpr float kOverAppShareSlack = 0.05F;
/// How long the app's note rings on loud enough to sound beneath a player's.
constexpr double kAppNoteRingSeconds = 2.5;
/// The high-pass that keeps mains hum and rumble out: two sections of a 4th-order Butterworth.
constexpr double kHighPassHz = 70;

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
  decltype(&new_aubio_fft) newFft = nullptr;
  decltype(&del_aubio_fft) delFft = nullptr;
  decltype(&aubio_fft_do) fftDo = nullptr;
  decltype(&new_fvec) newFvec = nullptr;
  decltype(&del_fvec) delFvec = nullptr;
  decltype(&new_cvec) newCvec = nullptr;
  decltype(&del_cvec) delCvec = nullptr;
  std::string missing;  ///< why aubio could not be used; empty once it is loaded
};

AubioFunctions openAubio() {
  AubioFunctions f;
#ifdef GN_AUBIO_LINKED
  // In a page aubio is compiled into the app's code, from the same source.
  f = {&new_aubio_pitch,
       &del_aubio_pitch,
       &aubio_pitch_set_unit,
       &aubio_pitch_set_silence,
       &aubio_pitch_do,
       &aubio_pitch_get_confidence,
       &new_aubio_fft,
       &del_aubio_fft,
       &aubio_fft_do,
       &new_fvec,
       &del_fvec,
       &new_cvec,
       &del_cvec,
       {}};
  return f;
#else
  static libraries::RuntimeLibrary library(GN_AUBIO_LIBRARY);
  if (!library.opened()) {
    f.missing = "the pitch detector could not be loaded (" + library.error() + ")";
    return f;
  }
  const bool all =
      library.find("new_aubio_pitch", f.newPitch) && library.find("del_aubio_pitch", f.delPitch) &&
      library.find("aubio_pitch_set_unit", f.setUnit) &&
      library.find("aubio_pitch_set_silence", f.setSilence) && library.find("aubio_pitch_do", f.pitchDo) &&
      library.find("aubio_pitch_get_confidence", f.confidence) && library.find("new_aubio_fft", f.newFft) &&
      library.find("del_aubio_fft", f.delFft) && library.find("aubio_fft_do", f.fftDo) &&
      library.find("new_fvec", f.newFvec) && library.find("del_fvec", f.delFvec) &&
      library.find("new_cvec", f.newCvec) && library.find("del_cvec", f.delCvec);
  if (!all)
    f.missing = std::string("the pitch detector library ") + GN_AUBIO_LIBRARY + " lacks a function it needs";
  return f;
#endif
}

// Once for the process, like the synthesiser's table: functions, no state of a run.
const AubioFunctions& aubio() {
  static const AubioFunctions functions = openAubio();
  return functions;
}

double decibels(double meanSquare) { return 10 * std::log10(std::max(meanSquare, 1e-12)); }

/// One section of the high-pass, run over `x` in place; `z` holds its two states.
struct Biquad {
  double b0, b1, b2, a1, a2;
  static Biquad highPass(double hz, double q) {
    const double w = 2 * std::numbers::pi * hz / PitchListener::kSampleRate;
    const double alpha = std::sin(w) / (2 * q);
    const double c = std::cos(w);
    const double a0 = 1 + alpha;
    return {(1 + c) / 2 / a0, -(1 + c) / a0, (1 + c) / 2 / a0, -2 * c / a0, (1 - alpha) / a0};
  }
  [[nodiscard]] double run(double x, double& z1, double& z2) const {
    const double y = b0 * x + z1;
    z1 = b1 * x - a1 * y + z2;
    z2 = b2 * x - a2 * y;
    return y;
  }
};
const Biquad kHighPassLow = Biquad::highPass(kHighPassHz, 0.5412);
const Biquad kHighPassHigh = Biquad::highPass(kHighPassHz, 1.3066);

/// Whether `heard` is what the app's note `own` sounds like to the detector: the note itself
/// or one of the octaves and the twelfth it slips to.
float hzOf(float midi) { return static_cast<float>(440.0 * std::pow(2.0, (midi - 69) / 12.0)); }
float midiOf(float hz) { return static_cast<float>(69 + 12 * std::log2(hz / 440.0)); }

bool soundsLike(int heard, int own) {
  const int d = heard - own;
  return d == 0 || d == 12 || d == -12 || d == 24 || d == 19;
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
    fft = f.newFft(kSpectrumSize);
    in = f.newFvec(kHop);
    pitchOut = f.newFvec(1);
    periodicityOut = f.newFvec(1);
    frame = f.newFvec(kSpectrumSize);
    spectrum = f.newCvec(kSpectrumSize);
    shortFft = f.newFft(kWindow);
    shortFrame = f.newFvec(kWindow);
    shortSpectrum = f.newCvec(kWindow);
    if (pitch == nullptr || periodicity == nullptr || fft == nullptr || in == nullptr ||
        pitchOut == nullptr || periodicityOut == nullptr || frame == nullptr || spectrum == nullptr ||
        shortFft == nullptr || shortFrame == nullptr || shortSpectrum == nullptr) {
      release();
      throw std::runtime_error("aubio could not set up its pitch detectors");
    }
    f.setUnit(pitch, "midi");
    f.setUnit(periodicity, "midi");
  }
  ~Aubio() { release(); }
  Aubio(const Aubio&) = delete;
  Aubio& operator=(const Aubio&) = delete;

  void release() {
    if (pitch != nullptr) f.delPitch(pitch);
    if (periodicity != nullptr) f.delPitch(periodicity);
    for (aubio_fft_t* t : {fft, shortFft}) {
      if (t != nullptr) f.delFft(t);
    }
    for (fvec_t* v : {in, pitchOut, periodicityOut, frame, shortFrame}) {
      if (v != nullptr) f.delFvec(v);
    }
    for (cvec_t* c : {spectrum, shortSpectrum}) {
      if (c != nullptr) f.delCvec(c);
    }
    pitch = periodicity = nullptr;
    fft = shortFft = nullptr;
    in = pitchOut = periodicityOut = frame = shortFrame = nullptr;
    spectrum = shortSpectrum = nullptr;
  }

  const AubioFunctions& f;
  /// yinfft follows the pitch; yin (its fast form) tells how periodic the sound is, since
  /// yinfft's own confidence reads 0 for much of the guitar's range in this aubio.
  aubio_pitch_t* pitch = nullptr;
  aubio_pitch_t* periodicity = nullptr;
  aubio_fft_t* fft = nullptr;
  fvec_t* in = nullptr;
  fvec_t* pitchOut = nullptr;
  fvec_t* periodicityOut = nullptr;
  fvec_t* frame = nullptr;
  cvec_t* spectrum = nullptr;
  /// The spectrum of the last window, for the level off the app's note's harmonics.
  aubio_fft_t* shortFft = nullptr;
  fvec_t* shortFrame = nullptr;
  cvec_t* shortSpectrum = nullptr;
};

PitchListener::PitchListener() : aubio_(std::make_unique<Aubio>()), history_(kHistory, 0.0F) {
  pending_.reserve(kHop);
}

PitchListener::~PitchListener() = default;

void PitchListener::disarm() {
  armed_ = false;
  steady_ = 0;
}

void PitchListener::appNoteStarted(int midi) {
  appMidi_ = midi;
  appAt_ = fed_;
  offAppHops_ = 0;
}

float PitchListener::levelOffAppsNote() {
  Aubio& a = *aubio_;
  for (int i = 0; i < kWindow; ++i) {
    const std::int64_t at = fed_ - kWindow + i;
    const float x = at >= 0 ? history_[static_cast<std::size_t>(at % kHistory)] : 0.0F;
    const double w = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * i / kWindow);
    a.shortFrame->data[i] = static_cast<float>(x * w);
  }
  a.f.fftDo(a.shortFft, a.shortFrame, a.shortSpectrum);
  constexpr float binHz = static_cast<float>(kSampleRate) / kWindow;
  const float f0 = hzOf(static_cast<float>(appMidi_));
  double off = 0;
  for (std::size_t k = 1; k < a.shortSpectrum->length; ++k) {
    const float hz = static_cast<float>(k) * binHz;
    const float harmonic = std::max(1.0F, std::round(hz / f0));
    // Its harmonics, each with the window's main lobe and a string's stretch beside it.
    if (std::abs(hz - harmonic * f0) <= 2 * binHz + 0.01F * hz) continue;
    off += static_cast<double>(a.shortSpectrum->norm[k]) * a.shortSpectrum->norm[k];
  }
  return static_cast<float>(decibels(off / (kWindow * kWindow)));
}

void PitchListener::feed(std::span<const float> samples, std::vector<HeardNote>& heard) {
  for (const float sample : samples) {
    double x = kHighPassLow.run(sample, highPass_[0], highPass_[1]);
    x = kHighPassHigh.run(x, highPass_[2], highPass_[3]);
    pending_.push_back(static_cast<float>(x));
    history_[static_cast<std::size_t>(fed_ % kHistory)] = static_cast<float>(x);
    ++fed_;
    if (static_cast<int>(pending_.size()) == kHop) {
      hop(heard);
      pending_.clear();
    }
  }
}

bool PitchListener::isAppsOwnNote(int midi) const {
  const auto arrival = static_cast<std::int64_t>(kOwnNoteArrivalSeconds * kSampleRate);
  return appMidi_ >= 0 && soundsLike(midi, appMidi_) && onsetAt_ >= appAt_ - kHop * 4 &&
         onsetAt_ <= appAt_ + arrival;
}

bool PitchListener::overAppsNote() const {
  const auto ringing = static_cast<std::int64_t>(kAppNoteRingSeconds * kSampleRate);
  return appMidi_ >= 0 && ringingPitch_ > 0 &&
         soundsLike(static_cast<int>(std::lround(ringingPitch_)), appMidi_) && onsetAt_ >= appAt_ &&
         onsetAt_ <= appAt_ + ringing;
}

PitchListener::AddedPeaks PitchListener::addedPeaks() {
  Aubio& a = *aubio_;
  // The power spectrum of the window ending at `end`, Hann-windowed.
  const auto powerEndingAt = [&](std::int64_t end, std::vector<float>& power) {
    for (int i = 0; i < kSpectrumSize; ++i) {
      const std::int64_t at = end - kSpectrumSize + i;
      const float x =
          at >= 0 && at > fed_ - kHistory ? history_[static_cast<std::size_t>(at % kHistory)] : 0.0F;
      const double w = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * i / kSpectrumSize);
      a.frame->data[i] = static_cast<float>(x * w);
    }
    a.f.fftDo(a.fft, a.frame, a.spectrum);
    power.resize(a.spectrum->length);
    for (std::size_t k = 0; k < power.size(); ++k) power[k] = a.spectrum->norm[k] * a.spectrum->norm[k];
  };
  std::vector<float> now, before;
  powerEndingAt(fed_, now);
  powerEndingAt(onsetAt_, before);
  // What the onset added: a note still ringing from before, or the room's steady sound, is
  // no part of the note plucked.
  std::vector<float> added(now.size());
  double nowEnergy = 0, beforeEnergy = 0;
  const float binHz = static_cast<float>(kSampleRate) / kSpectrumSize;
  const auto low = static_cast<std::size_t>(kSpectrumLowHz / binHz);
  const auto high = std::min(static_cast<std::size_t>(kSpectrumHighHz / binHz), added.size() - 3);
  for (std::size_t k = 0; k < now.size(); ++k) {
    added[k] = std::max(now[k] - before[k], 0.0F);
    if (k >= low && k < high) {
      nowEnergy += now[k];
      beforeEnergy += before[k];
    }
  }
  AddedPeaks peaks;
  peaks.ringing = beforeEnergy > kRingingShare * nowEnergy;
  const float strongest = *std::max_element(added.begin() + static_cast<std::ptrdiff_t>(low),
                                            added.begin() + static_cast<std::ptrdiff_t>(high));
  if (strongest <= 0) return peaks;
  for (std::size_t k = low; k < high; ++k) {
    const float p = added[k];
    // Peaks of the added spectrum, down to 30 dB below its strongest.
    if (p < strongest * 1e-3F || p < added[k - 1] || p < added[k + 1] || p < added[k - 2] || p < added[k + 2])
      continue;
    // The peak's frequency between its bins, from the parabola through its three.
    const float l = std::sqrt(added[k - 1]), c = std::sqrt(p), r = std::sqrt(added[k + 1]);
    const float denominator = l - 2 * c + r;
    const float offset = denominator < 0 ? 0.5F * (l - r) / denominator : 0.0F;
    peaks.hz.push_back((static_cast<float>(k) + offset) * binHz);
    peaks.energy.push_back(added[k - 1] + p + added[k + 1]);
    if (p == strongest) peaks.strongest = peaks.hz.size() - 1;
  }
  return peaks;
}

float PitchListener::AddedPeaks::shareOff(float f0) const {
  constexpr float binHz = static_cast<float>(kSampleRate) / kSpectrumSize;
  double on = 0, off = 0;
  for (std::size_t i = 0; i < hz.size(); ++i) {
    const float harmonic = std::max(1.0F, std::round(hz[i] / f0));
    const bool onSeries =
        std::abs(hz[i] - harmonic * f0) <= std::max(std::min(0.03F * hz[i], 0.2F * f0), binHz);
    (onSeries ? on : off) += energy[i];
  }
  return on + off > 0 ? static_cast<float>(off / (on + off)) : 1;
}

std::optional<float> PitchListener::confirmedPitch(float pitch) {
  const AddedPeaks peaks = addedPeaks();
  if (peaks.hz.empty()) return std::nullopt;
  const float f0 = hzOf(pitch);
  const auto inRange = [](float midi) { return midi >= kLowestMidi - 0.5F && midi <= kHighestMidi + 0.5F; };
  // A strum's lowest string is a low note, answered late when the strum has sounded whole; a
  // low string alone adds little off its own harmonics.
  const float maxOff = pitch < kVoiceHighestMidi ? kLowShareOffHarmonics : kMaxShareOffHarmonics;
  if (peaks.shareOff(f0) <= maxOff) {
    // The detector may land on an undertone of a high note (with a note still ringing, it may
    // follow that one where the new note is one of its overtones): the new note is the highest
    // series that explains all the onset added.
    {
      for (int m = peaks.ringing ? 4 : 3; m >= 2; --m) {
        const float candidate = midiOf(f0 * static_cast<float>(m));
        if (inRange(candidate) && peaks.shareOff(f0 * static_cast<float>(m)) <= kStrictShareOffHarmonics)
          return candidate;
      }
    }
    return pitch;
  }
  if (!peaks.ringing) return std::nullopt;
  // The detector followed the ringing note: the new one is the series that best explains what
  // the onset added, its fundamental one of the strongest added peak's undertones.
  float best = 1, bestMidi = 0;
  for (int k = 1; k <= 6; ++k) {
    const float hz = peaks.hz[peaks.strongest] / static_cast<float>(k);
    const float share = peaks.shareOff(hz);
    if (inRange(midiOf(hz)) && share < best - 0.02F) {
      best = share;
      bestMidi = midiOf(hz);
    }
  }
  if (best > kMaxShareOffHarmonics) return std::nullopt;
  return bestMidi;
}

std::optional<float> PitchListener::highestSeriesAdded(const AddedPeaks& peaks) {
  if (peaks.hz.empty()) return std::nullopt;
  const auto inRange = [](float midi) { return midi >= kLowestMidi - 0.5F && midi <= kHighestMidi + 0.5F; };
  std::array<float, 6> shares{};
  for (std::size_t k = 1; k <= shares.size(); ++k) {
    const float hz = peaks.hz[peaks.strongest] / static_cast<float>(k);
    shares[k - 1] = inRange(midiOf(hz)) ? peaks.shareOff(hz) : 1;
  }
  const float best = *std::min_element(shares.begin(), shares.end());
  if (best > kOverAppShareOff) return std::nullopt;
  // A lower series explains all a higher one does and a little more besides (the app's note's
  // ring, the room): the note is the highest that explains nearly as much.
  for (std::size_t k = 1; k <= shares.size(); ++k)
    if (shares[k - 1] <= best + kOverAppShareSlack)
      return midiOf(peaks.hz[peaks.strongest] / static_cast<float>(k));
  return std::nullopt;
}

float PitchListener::attackSeconds() const {
  // Levels of short blocks from a little before the onset to now.
  constexpr int kBlock = 64;
  const std::int64_t from = std::max<std::int64_t>({onsetAt_ - 8 * kHop, fed_ - kHistory + 1, 0});
  std::vector<float> blocks;
  for (std::int64_t at = from; at + kBlock <= fed_; at += kBlock) {
    double e = 0;
    for (int i = 0; i < kBlock; ++i) {
      const float x = history_[static_cast<std::size_t>((at + i) % kHistory)];
      e += static_cast<double>(x) * x;
    }
    blocks.push_back(static_cast<float>(decibels(e / kBlock)));
  }
  if (blocks.empty()) return 0;
  const auto before = static_cast<std::size_t>(std::max<std::int64_t>(onsetAt_ - from, 0) / kBlock);
  if (overRinging_ && overAppsNote() && before > 0) {
    // Over the app's note still ringing, the pluck's own rise is what it adds to that note's
    // level (two notes together are only a few dB louder than the louder one). Over another
    // note the rise stays as heard: the next strings of a strum add little and swell in.
    const float ringing =
        *std::max_element(blocks.begin(), blocks.begin() + static_cast<std::ptrdiff_t>(before));
    for (float& b : blocks)
      b = static_cast<float>(decibels(std::pow(10.0, b / 10.0) - std::pow(10.0, ringing / 10.0)));
  }
  const float peak = *std::max_element(blocks.begin(), blocks.end());
  // The level the sound rose from: the quietest block before the onset's jump (a note still
  // ringing, the room), or well below the peak.
  float base = peak - 30;
  if (before > 0)
    base = std::max(
        base, *std::min_element(blocks.begin(), blocks.begin() + static_cast<std::ptrdiff_t>(before)) + 6);
  base = std::min(base, peak - 2 * kAttackReachDb);
  // From the first block near the peak back to the last block below that level: a tick or a
  // syllable before the pluck, which fell away again, is none of its attack.
  std::size_t reach = 0;
  while (reach < blocks.size() && blocks[reach] < peak - kAttackReachDb) ++reach;
  std::size_t start = reach;
  while (start > 0 && blocks[start - 1] >= base) --start;
  return static_cast<float>((reach - start) * kBlock) / kSampleRate;
}

void PitchListener::answer(float pitch, std::vector<HeardNote>& heard) {
  disarm();
  const std::optional<float> confirmed = confirmedPitch(pitch);
  if (!confirmed) return;
  const int midi = static_cast<int>(std::lround(*confirmed));
  if (std::abs(*confirmed - static_cast<float>(midi)) * 100 > kOffTuneCents) return;
  if (isAppsOwnNote(midi)) return;
  // Beside another note still ringing a pluck still rises at once; a voice or the next
  // strings of a strum swell in beside it.
  const bool besideAnother = ringingPitch_ > 0 && std::abs(*confirmed - ringingPitch_) * 100 > kSteadyCents;
  if (overRinging_ && besideAnother && attackSeconds() > kMaxAttackSeconds) return;
  // The note answered last, still ringing, beats and swells now and then (more so beside the
  // app's note of the same pitch): it sounds anew only from a pluck's full rise.
  const auto sinceAnswer = static_cast<double>(onsetAt_ - lastAnswerAt_);
  const bool soonAfterAnswer = sinceAnswer < kSameNoteRingSeconds * kSampleRate;
  if (soonAfterAnswer && soundsLike(midi, lastAnswerMidi_) && onsetRiseDb_ < kOnsetRiseDb) return;
  // Once the player has answered over the app's note, the two beat and swell: a rise less than
  // a pluck's over them is no second answer to the question.
  if (soonAfterAnswer && lastAnswerAt_ >= appAt_ && overAppsNote() && onsetRiseDb_ < kOnsetRiseDb) return;
  // While the note answered last still rings and the detector still follows it, a series
  // found only in what the onset added is a pluck beside it when the level rose clearly; a
  // voice starting a syllable beside the ring adds a series too, with a rise of a few dB.
  const bool foundBeside = std::abs(*confirmed - pitch) > 0.5F;
  if (foundBeside && soonAfterAnswer && soundsLike(static_cast<int>(std::lround(pitch)), lastAnswerMidi_) &&
      onsetRiseDb_ < kBesideRingRiseDb)
    return;
  const bool echo =
      sinceAnswer < kSameNoteEchoSeconds * kSampleRate && attackPeakDb_ < lastAnswerPeakDb_ - kEchoBelowDb;
  if (echo && soundsLike(midi, lastAnswerMidi_)) return;
  lastAnswerMidi_ = midi;
  lastAnswerAt_ = onsetAt_;
  lastAnswerPeakDb_ = attackPeakDb_;
  heard.push_back({midi, onsetAt_, fed_});
  lastRiseAt_ = kNoRise;
}

void PitchListener::giveUp(std::vector<HeardNote>& heard) {
  // Over the app's note still ringing, the detector follows the sum of the two notes (or the
  // app's alone) and may never settle on the player's: the series the pluck's onset added to
  // the spectrum is its note. Once the player has answered, a later rise over the two is
  // their beating or the room, no note of the player's.
  if (overRinging_ && overAppsNote() && lastAnswerAt_ < appAt_) {
    if (const std::optional<float> added = highestSeriesAdded(addedPeaks())) return answer(*added, heard);
  }
  disarm();
}

void PitchListener::hop(std::vector<HeardNote>& heard) {
  Aubio& a = *aubio_;
  for (int i = 0; i < kHop; ++i) a.in->data[i] = pending_[static_cast<std::size_t>(i)];

  // The levels are of four hops each, so that a low note's own beating is no jump.
  double energy = 0;
  for (int i = 0; i < kHop; ++i) energy += static_cast<double>(a.in->data[i]) * a.in->data[i];
  std::rotate(recentEnergy_.begin(), recentEnergy_.begin() + 1, recentEnergy_.end());
  recentEnergy_.back() = energy / kHop;
  const std::size_t half = recentEnergy_.size() / 2;
  double earlier = 0, lately = 0;
  for (std::size_t i = 0; i < half; ++i) {
    earlier += recentEnergy_[i] / static_cast<double>(half);
    lately += recentEnergy_[half + i] / static_cast<double>(half);
  }
  const auto now = static_cast<float>(decibels(lately));
  const auto level = static_cast<float>(decibels(energy / kHop));
  // The room's level: the quietest of late, rising again slowly.
  roomDb_ = std::min(now, roomDb_ + kRoomRisePerHop);
  const float silenceDb = std::max(kQuietestDb, roomDb_ + kAboveRoomDb);
  a.f.setSilence(a.pitch, silenceDb);
  a.f.setSilence(a.periodicity, silenceDb);
  a.f.pitchDo(a.pitch, a.in, a.pitchOut);
  a.f.pitchDo(a.periodicity, a.in, a.periodicityOut);
  const float confidence = a.f.confidence(a.periodicity);
  // yinfft now and then lands an octave low on the highest notes, where yin does not; on a low
  // string whose fundamental is weak (a nylon string's) it lands an octave high, where yin,
  // quite sure of it, does not; and on an overdriven string it may land on a harmonic far
  // above the guitar's range, where yin finds the string's own pitch.
  float pitch = a.pitchOut->data[0];
  const float yin = a.periodicityOut->data[0];
  const auto inRange = [](float p) { return p >= kLowestMidi - 0.5F && p <= kHighestMidi + 0.5F; };
  if (std::abs(yin - (pitch + 12)) < 0.5F) pitch += 12;
  if (inRange(yin) &&
      (!inRange(pitch) || (std::abs(yin - (pitch - 12)) < 0.5F && confidence >= kSureConfidence)))
    pitch = yin;

  // A note starts where the sound jumps well above the level it came from and above the
  // quiet before it (aubio's onset detector, with its adaptive threshold, missed plucks in
  // steady noise and fired in the middle of a voice's vowels).
  // Over a note still ringing (its level well above the room's, dying away) a new pluck adds
  // less: the sum of two strings is at most 6 dB above the louder.
  const float rise = decibels(earlier) > roomDb_ + kRingingAboveRoomDb ? kOverRingingRiseDb : kOnsetRiseDb;
  bool jump = now > silenceDb && now - decibels(earlier) >= rise && now - floorDb_ >= rise;
  floorDb_ = std::min(now, floorDb_ + kFloorRisePerHop);
  // While the app's own note rings, a player's quieter note beneath it hardly lifts the level:
  // the level off that note's harmonics jumps as a pluck's does over silence.
  if (appMidi_ >= 0 && static_cast<double>(fed_ - appAt_) < kAppNoteRingSeconds * kSampleRate) {
    std::rotate(offAppLevels_.begin(), offAppLevels_.begin() + 1, offAppLevels_.end());
    offAppLevels_.back() = std::pow(10.0, levelOffAppsNote() / 10.0);
    if (offAppHops_ < offAppLevels_.size()) ++offAppHops_;
    double offEarlier = 0, offLately = 0;
    for (std::size_t i = 0; i < half; ++i) {
      offEarlier += offAppLevels_[i] / static_cast<double>(half);
      offLately += offAppLevels_[half + i] / static_cast<double>(half);
    }
    const auto offNow = static_cast<float>(decibels(offLately));
    if (offAppHops_ < offAppLevels_.size()) offAppFloorDb_ = offNow;
    const bool offJump = offAppHops_ == offAppLevels_.size() && now > silenceDb &&
                         offNow - decibels(offEarlier) >= kOnsetRiseDb &&
                         offNow - offAppFloorDb_ >= kOnsetRiseDb;
    offAppFloorDb_ = std::min(offNow, offAppFloorDb_ + kFloorRisePerHop);
    jump = jump || offJump;
  }
  if (jump && !rising_) {
    soonAfterRise_ = static_cast<double>(fed_ - lastRiseAt_) < kRestartSeconds * kSampleRate;
    // A tick is over before the pluck: its sound fell well back. A voice's syllables run on.
    fellBack_ = lastRisePeakDb_ - lowestSinceRiseDb_ >= kTickFallDb;
    // The rises of late that gave no answer: a room where someone talks has many.
    if (lastRiseAt_ != kNoRise) {
      std::rotate(unansweredRises_.begin(), unansweredRises_.begin() + 1, unansweredRises_.end());
      unansweredRises_.back() = lastRiseAt_;
    }
    priorRisePeakDb_ = lastRisePeakDb_;
    lastRiseAt_ = fed_;
    lastRisePeakDb_ = now;
  }
  if (jump) {
    lastRisePeakDb_ = std::max(lastRisePeakDb_, now);
    lowestSinceRiseDb_ = now;
    restarted_ = soonAfterRise_ && !(fellBack_ && now >= priorRisePeakDb_ + kLouderOnsetDb);
  } else {
    lowestSinceRiseDb_ = std::min(lowestSinceRiseDb_, now);
  }
  rising_ = jump;
  // A rise soon after another takes the place of a note under way only while that has had no
  // pitch yet: a tick's, not a pluck's own second swell.
  const bool takesOver = !restarted_ || !armed_ || heardSinceOnset_ == 0;
  if (jump && takesOver && (!armed_ || now > attackPeakDb_)) {
    if (!armed_ || fed_ - onsetAt_ > kAttackHops * kHop) {
      // A second jump before the note under way had any pitch is the same attack still rising
      // (an overdriven string swells in over a few dozen milliseconds): the note it rose from,
      // if any, is still the one that sounded before the first.
      const bool sameAttack = armed_ && heardSinceOnset_ == 0;
      onsetAt_ = fed_ - static_cast<std::int64_t>(half) * kHop;
      steady_ = 0;
      heardSinceOnset_ = 0;
      attackJudged_ = slowAttack_ = false;
      afterRestart_ = restarted_;
      busyRoom_ = std::count_if(unansweredRises_.begin(), unansweredRises_.end(), [this](std::int64_t at) {
                    return static_cast<double>(fed_ - at) < kBusyRoomSeconds * kSampleRate;
                  }) >= kBusyRoomRises;
      if (!sameAttack) {
        overRinging_ = rise < kOnsetRiseDb;
        ringingPitch_ = lastPitch_;
      }
      onsetRiseDb_ = now - static_cast<float>(decibels(earlier));
    }
    armed_ = true;
    attackPeakDb_ = now;
  }
  const bool confident = level > silenceDb && confidence >= kMinConfidence;
  lastPitch_ = confident ? pitch : 0;
  if (!armed_) return;
  if (static_cast<double>(fed_ - onsetAt_) > kSettleSeconds * kSampleRate) return giveUp(heard);
  // A pluck is loudest at once and then dies away; a voice swells into its vowel.
  if (fed_ - onsetAt_ <= kAttackHops * kHop) attackPeakDb_ = std::max(attackPeakDb_, now);
  if (now > attackPeakDb_ + kSwellDb) return disarm();

  const bool usable = level > silenceDb && confidence >= kMinConfidence && pitch >= kLowestMidi - 0.5F &&
                      pitch <= kHighestMidi + 0.5F;
  if (!usable) {
    steady_ = 0;
    return;
  }
  if (heardSinceOnset_ < pitchesSinceOnset_.size()) pitchesSinceOnset_[heardSinceOnset_++] = pitch;
  ++steady_;  // usable hops in a row
  // A man's voice speaks in the low strings' range and holds a vowel's pitch for as long as
  // the shorter run: a low note must hold longer. So must one that rose slowly, as a
  // voice, a bow or a breath does (a few samples' plucks do too), and one that began soon after
  // another rise that gave no answer, as a voice's next syllable does (or a pluck after its
  // pick's tick), or among several.
  if (steady_ == kSteadyHops && heardSinceOnset_ >= kSteadyHops && !attackJudged_) {
    attackJudged_ = true;
    slowAttack_ = attackSeconds() > kMaxAttackSeconds;
  }
  const bool holdLonger = pitch < kVoiceHighestMidi || slowAttack_ || afterRestart_ || busyRoom_;
  const auto need = static_cast<std::size_t>(holdLonger ? kLowSteadyHops : kSteadyHops);
  if (static_cast<std::size_t>(steady_) < need || heardSinceOnset_ < need) return;
  const float* run = pitchesSinceOnset_.data() + (heardSinceOnset_ - need);
  // The run's pitches agree about their median; a plucked string then holds its pitch where a
  // voice glides, even when it keeps within the band (the longer run allows a string's sharp
  // attack settling). In the longer run a hop or two may slip to another note's pitch: a
  // string beating, or a note still ringing beside it, pulls the detector now and then.
  std::array<float, kLowSteadyHops> sorted{};
  std::copy(run, run + need, sorted.begin());
  std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(need / 2),
                   sorted.begin() + static_cast<std::ptrdiff_t>(need));
  const float median = sorted[need / 2];
  const auto agrees = [median](float p) { return std::abs(p - median) * 100 <= kSteadyCents; };
  const auto slips = need - static_cast<std::size_t>(std::count_if(run, run + need, agrees));
  if (slips > (overRinging_ ? (need - kSteadyHops) / kHopsPerSlip : 0)) return;
  // A string rings on; a voice's syllable is over within a few dozen milliseconds.
  if (now < attackPeakDb_ - kFadeDb) {
    const auto [lowestSince, highestSince] =
        std::minmax_element(pitchesSinceOnset_.begin(), pitchesSinceOnset_.begin() + heardSinceOnset_);
    if (now < attackPeakDb_ - kMutedFadeDb || (*highestSince - *lowestSince) * 100 > kMutedSpreadCents)
      return giveUp(heard);
  }
  // The glide, between the run's agreeing hops: its last, the last of the short run's first
  // and its first.
  std::array<float, kLowSteadyHops> agreeing{};
  std::size_t count = 0, shortRunFrom = 0;
  for (std::size_t i = 0; i < need; ++i) {
    if (!agrees(run[i])) continue;
    if (i < need - kSteadyHops) shortRunFrom = count + 1;
    agreeing[count++] = run[i];
  }
  const auto [lowest, highest] = std::minmax_element(agreeing.begin(), agreeing.begin() + count);
  if ((*highest - *lowest) * 100 > kMaxSpreadCents) return;
  const float last = agreeing[count - 1];
  if (std::abs(last - agreeing[std::min(shortRunFrom, count - 1)]) * 100 > kMaxGlideCents) return;
  if (std::abs(last - agreeing[0]) * 100 > 2 * kMaxGlideCents) return;
  // The pitch is judged where the note has settled, past its sharp attack: a tuned string
  // sounds near a semitone; a voice lies anywhere between them.
  const std::size_t settledFrom = count - std::min<std::size_t>(count, kSettledHops);
  float settled = 0;
  for (std::size_t i = settledFrom; i < count; ++i) settled += agreeing[i];
  settled /= static_cast<float>(count - settledFrom);
  const int midi = static_cast<int>(std::lround(settled));
  if (std::abs(settled - static_cast<float>(midi)) * 100 > kOffTuneCents) return giveUp(heard);
  // A string sounds its pitch from the start; a voice slides into its note from nearby.
  const auto slid = std::count_if(pitchesSinceOnset_.begin(), pitchesSinceOnset_.begin() + heardSinceOnset_,
                                  [settled, this](float p) {
                                    const float cents = std::abs(p - settled) * 100;
                                    // The note that rang on into the pluck is none of its slide.
                                    const bool ringing = std::abs(p - ringingPitch_) * 100 < kSteadyCents;
                                    return !ringing && cents > kSlideFromCents && cents < kSlideCents;
                                  });
  if (slid >= kSlidHops) return giveUp(heard);
  answer(settled, heard);
}

}  // namespace gn::listen
