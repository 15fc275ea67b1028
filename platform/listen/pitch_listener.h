#pragma once
// Hears single plucked notes in a stream of sound. A jump of the level above the level it
// came from finds where a note starts (a louder jump soon after takes its place: a pick tick
// or a fret squeak comes just before the pluck); aubio's pitch detector (yinfft, checked by
// yin) follows its pitch, and a note is answered once its pitch has settled, within a band
// wide enough for a string's sharp attack and a player's vibrato, for several hops after the
// onset. One pluck gives at most one answer. What the onset added to the spectrum must be one
// harmonic series: a chord, or a note with others sounding anew beside it, gives none.
// Silence and noise have no confident pitch, and the level a note must reach follows the
// room's own; a voice swells into its vowels, slides into its notes and glides, and its level
// rises again syllable after syllable, where a pluck rises once. The app's own note, when the
// listener is told of it, is not answered as it arrives; a note of the player's is, beside it
// or on top of it: while the app's note rings, a jump of the level off that note's harmonics
// finds a player's note too quiet to lift the whole sound's, and a player's note over it whose
// pitch the detector never settles on (it follows the two notes' sum) is the series it added.
//
// Nothing here calls the platform: the desktop and the web page feed it the same way.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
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
  /// Pitches the listener answers: the guitar's sounding range, low E2 (nothing below: the
  /// strings of a chord such as D major are the harmonics of a note under it) to E6 and a
  /// little above.
  static constexpr int kLowestMidi = 40;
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
  /// The app starts sounding `midi` (sounding pitch) now, at the samples fed so far: that
  /// note, reaching the microphone a moment later, is no answer of the player's.
  void appNoteStarted(int midi);
  /// Forgets the note under way: the next answer needs a new onset.
  void disarm();
  /// Samples fed so far.
  [[nodiscard]] std::int64_t samplesFed() const { return fed_; }

 private:
  void hop(std::vector<HeardNote>& heard);
  void answer(float pitch, std::vector<HeardNote>& heard);
  /// The note under way has not settled and is given up on, unless the series it added is its note.
  void giveUp(std::vector<HeardNote>& heard);
  /// The peaks of what the spectrum gained since the onset.
  struct AddedPeaks {
    std::vector<float> hz, energy;
    std::size_t strongest = 0;
    bool ringing = false;  ///< something sounded already before the onset
    /// The share of the added energy that lies off the harmonics of `f0`.
    [[nodiscard]] float shareOff(float f0) const;
  };
  [[nodiscard]] AddedPeaks addedPeaks();
  /// The pitch of the note the onset added, when what it added is one harmonic series: the
  /// detector's `pitch`, or the series it missed beside a ringing note; none for a chord.
  [[nodiscard]] std::optional<float> confirmedPitch(float pitch);
  /// The highest harmonic series that explains what the onset added nearly as well as any.
  [[nodiscard]] static std::optional<float> highestSeriesAdded(const AddedPeaks& peaks);
  [[nodiscard]] bool isAppsOwnNote(int midi) const;
  /// Whether the note under way began over the app's own note still ringing.
  [[nodiscard]] bool overAppsNote() const;
  /// The level of the last window off the app's note's harmonics, dB.
  [[nodiscard]] float levelOffAppsNote();
  /// How long the note under way took to rise from the level before it to near its loudest.
  [[nodiscard]] float attackSeconds() const;

  struct Aubio;
  std::unique_ptr<Aubio> aubio_;
  std::vector<float> pending_;  ///< samples waiting for a whole hop
  std::vector<float> history_;  ///< the last samples fed, filtered, as a ring
  std::array<double, 4> highPass_{};
  std::int64_t fed_ = 0;
  bool armed_ = false;
  std::int64_t onsetAt_ = 0;
  int steady_ = 0;
  std::array<float, 64> pitchesSinceOnset_{};  ///< usable pitches since the onset (it settles in fewer hops)
  std::size_t heardSinceOnset_ = 0;
  std::array<double, 8> recentEnergy_{};  ///< mean square of the last hops, oldest first
  std::array<double, 8> offAppLevels_{};  ///< the same off the app's note's harmonics, while it rings
  std::size_t offAppHops_ = 0;            ///< how many of those are of the app's note now ringing
  float offAppFloorDb_ = 1000;
  float attackPeakDb_ = -1000;         ///< the loudest the note under way was soon after its onset
  float floorDb_ = 1000;               ///< the quiet level the sound rises from (from the first hop on)
  float roomDb_ = 1000;                ///< the room's own level: the quietest of late
  bool rising_ = false;                ///< the last hop's level was a jump
  bool restarted_ = false;             ///< the jump under way follows soon on another, as a syllable does
  std::int64_t lastRiseAt_ = kNoRise;  ///< where the last jump that gave no answer began
  float lastRisePeakDb_ = -1000;       ///< how loud that jump reached
  float priorRisePeakDb_ = -1000;      ///< how loud the jump before the one under way reached
  bool soonAfterRise_ = false;         ///< the jump under way began soon after another
  bool fellBack_ = false;              ///< and the sound of that other had died away before it
  float lowestSinceRiseDb_ = -1000;    ///< the quietest since the last jump
  float lastPitch_ = 0;                ///< the last hop's pitch, 0 when it had none
  float ringingPitch_ = 0;             ///< the pitch that sounded as the note under way began
  bool attackJudged_ = false;          ///< whether the note under way rose slowly is known
  bool slowAttack_ = false;
  bool overRinging_ = false;  ///< the note under way rose over another still ringing
  bool afterRestart_ = false;
  bool busyRoom_ = false;  ///< the note under way began among many rises that gave no answer
  std::array<std::int64_t, 4> unansweredRises_{
      kNoRise, kNoRise, kNoRise, kNoRise};  ///< where, oldest first  ///< the note under way began soon after
                                            ///< another rise that gave no answer
  float onsetRiseDb_ = 0;                   ///< how far the level jumped at the onset under way
  int lastAnswerMidi_ = -1;                 ///< the last note answered, its onset and attack's level
  std::int64_t lastAnswerAt_ = kNoRise;
  float lastAnswerPeakDb_ = -1000;
  int appMidi_ = -1;  ///< the app's last note, and where it was started
  std::int64_t appAt_ = kNoRise;
  static constexpr std::int64_t kNoRise = -(std::int64_t{1} << 40);
};

}  // namespace gn::listen
