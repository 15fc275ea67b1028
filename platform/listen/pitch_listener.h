#pragma once
// Hears single plucked notes in a stream of sound: a jump of the level finds where a note
// starts, aubio's pitch detector (yinfft, checked by yin) follows
// its pitch, and a note is answered once its pitch has held steady, within ±35 cents, with
// good confidence and hardly drifting, for several hops after the onset. One pluck gives at
// most one answer. Silence and noise have no confident pitch; a voice swells into its vowels,
// slides into its notes, glides and lies between semitones, and its level rises again syllable
// after syllable, where a pluck rises once.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace gn::listen {

struct HeardNote {
  int midi = 0;                   ///< the sounding pitch, MIDI numbering (A4 = 69)
  std::int64_t onsetSample = 0;   ///< where the note began, in samples fed
  std::int64_t answerSample = 0;  ///< where it was recognised
};

class PitchListener {
 public:
  static constexpr int kSampleRate = 44100;
  static constexpr int kHop = 256;      ///< 5.8 ms
  static constexpr int kWindow = 2048;  ///< 46 ms: four periods of the guitar's low E
  /// Hops in a row whose pitch agrees before a note is answered.
  static constexpr int kSteadyHops = 8;
  static constexpr float kSteadyCents = 35;
  static constexpr float kMinConfidence = 0.6F;
  /// Pitches the listener answers: the guitar's sounding range, low E2 to E6 and a little.
  static constexpr int kLowestMidi = 38;
  static constexpr int kHighestMidi = 92;

  /// Whether aubio can be loaded (it is, on the first call); false with the reason if not.
  static bool available(std::string& why);

  /// Throws std::runtime_error when aubio is not available or cannot set up its detectors.
  PitchListener();
  ~PitchListener();
  PitchListener(const PitchListener&) = delete;
  PitchListener& operator=(const PitchListener&) = delete;

  /// Feeds mono samples at kSampleRate; appends each note recognised in them to `heard`.
  void feed(std::span<const float> samples, std::vector<HeardNote>& heard);
  /// Forgets the note under way: the next answer needs a new onset.
  void disarm();
  /// Samples fed so far.
  [[nodiscard]] std::int64_t samplesFed() const { return fed_; }

 private:
  void hop(std::vector<HeardNote>& heard);

  struct Aubio;
  std::unique_ptr<Aubio> aubio_;
  std::vector<float> pending_;  ///< samples waiting for a whole hop
  std::int64_t fed_ = 0;
  std::int64_t hopsDone_ = 0;
  bool armed_ = false;
  std::int64_t onsetAt_ = 0;
  int steady_ = 0;
  float steadyPitch_ = 0;
  float steadySum_ = 0;
  std::array<float, 48> pitchesSinceOnset_{};  ///< usable pitches since the onset (it settles in fewer hops)
  std::size_t heardSinceOnset_ = 0;
  std::array<double, 8> recentEnergy_{};  ///< mean square of the last hops, oldest first
  float attackPeakDb_ = -1000;            ///< the loudest the note under way was soon after its onset
  float floorDb_ = -1000;                 ///< the quiet level the sound rises from
  bool rising_ = false;                   ///< the last hop's level was a jump
  bool restarted_ = false;                ///< the jump under way follows too soon on another to be a pluck
  std::int64_t lastRiseAt_ = kNoRise;     ///< where the last jump that gave no answer began
  static constexpr std::int64_t kNoRise = -(std::int64_t{1} << 40);
};

}  // namespace gn::listen
