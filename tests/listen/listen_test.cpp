// Answering by ear: guitar notes rendered through FluidSynth with the app's SoundFont are fed
// to the listener as the console's `hear` feeds them, a display frame's worth of sound per
// frame, while a drill shows a question. The question's note scores exactly once, as a tap on
// its slot does, also played a little sharp, with a pick's tick before it or with vibrato;
// another note, a chord (also one whose strings are the harmonics of a note below the guitar's
// lowest), silence and the app's own note score nothing, but the player's note
// over the app's ringing one does: a timed drill is answered by ear question after question.
// A file that is missing or no WAV file is refused. The note chart shows what it hears without
// moving. Speech (espeak-ng's voices, low and steady enough now and then to pass for a
// string) gives no answer.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <variant>

#include "../exercises/exercise_fixture.h"
#include "build_settings.h"
#include "console/console.h"
#include "guitar_render.h"
#include "listen/hearing.h"
#include "listen/pitch_listener.h"
#include "listen/wav_file.h"
#include "music/note_name.h"
#include "scratch_wav.h"
#include "sections/note_chart.h"
#include "sections/note_chart_table.h"

namespace gn::content::exercises {
namespace {

namespace render = listen::testing;
constexpr int kFps = settings::kFramesPerSecond;
constexpr int kE3Sounding = 52;  // the written E4 of range 1's first question sounds E3

/// A scratch WAV file of one rendered note (or of silence), removed at the end of the test.
class SoundFile {
 public:
  explicit SoundFile(const std::vector<float>& samples, bool asFloat = false, int channels = 1)
      : file_("gn_listen_") {
    render::writeWav(file_.path(), samples, listen::PitchListener::kSampleRate, asFloat, channels);
  }
  [[nodiscard]] const std::string& path() const { return file_.path(); }

 private:
  listen::ScratchWav file_;
};

std::vector<float> pluck(int soundingMidi, int program = render::kNylonGuitar,
                         const render::Playing& how = {}) {
  return render::renderGuitarNote(soundingMidi, program, 0.2, 1.0, 0.3, listen::PitchListener::kSampleRate,
                                  how)
      .samples;
}

/// The sounding pitch of question `q` of range 1: an octave below its written note.
int soundingPitch(int q) { return music::writtenPitch(questionNote(1, q)) - 12; }

class HearingTest : public testing::ScreenTest {
 protected:
  void SetUp() override {
    if (pluck(kE3Sounding).empty()) GTEST_SKIP() << "no SoundFont installed";
  }
  void TearDown() override {
    listen::shutdown();
    ScreenTest::TearDown();
  }
  void hear(const SoundFile& file) {
    std::string why;
    ASSERT_TRUE(listen::hearFile(file.path(), kFps, why)) << why;
  }
  /// The question stays on show: every draw picks question 1 again.
  void keepQuestionOne() { queueDraws(std::vector<int>(8, 2)); }
};

TEST_F(HearingTest, TheQuestionsNoteScoresExactlyOnceAsATapOnItsSlotDoes) {
  for (const int program : {render::kNylonGuitar, render::kSteelGuitar}) {
    SCOPED_TRACE(program);
    started("mc_ej_esp_sin1");
    keepQuestionOne();
    const SoundFile note(pluck(kE3Sounding, program));
    hear(note);
    ticks(3 * kFps);  // the whole note and its release, and the feedback run
    EXPECT_EQ(screen->score(), 1);
    EXPECT_EQ(scoreShown(), "1");
    EXPECT_EQ(services.soundLog.take(), (std::vector<std::string>{"E4"}));  // the right answer's feedback
    listen::shutdown();
  }
}

TEST_F(HearingTest, AnotherNoteAndSilenceScoreNothingAndMoveNothing) {
  started("mc_ej_esp_sin1");
  const SoundFile wrong(pluck(kE3Sounding + 1));  // F3: the written F4, not the question's E4
  const SoundFile silence(std::vector<float>(2 * listen::PitchListener::kSampleRate, 0.0F));
  for (const SoundFile* file : {&wrong, &silence}) {
    hear(*file);
    ticks(3 * kFps);
    EXPECT_EQ(screen->score(), 0);
    EXPECT_EQ(screen->currentFrame(), questionFrame(1));
  }
  EXPECT_TRUE(services.soundLog.take().empty());
}

TEST_F(HearingTest, TheAppsOwnNoteIsNotHeardAsAnAnswer) {
  started("mc_ej_esp_sin1");
  keepQuestionOne();
  tap("btn_E4");  // a tapped answer: the app sounds E4 for its feedback
  ASSERT_EQ(screen->score(), 1);
  const SoundFile note(pluck(kE3Sounding));  // the room carries that very note back
  hear(note);
  ticks(kFps);
  EXPECT_EQ(screen->score(), 1);
  // The player plucks it again over its ring: a new onset is the player's.
  std::vector<float> again(pluck(kE3Sounding, render::kSteelGuitar));
  hear(SoundFile(again));
  ticks(2 * kFps);
  EXPECT_EQ(screen->score(), 2);
}

TEST_F(HearingTest, ANoteASharpStringATickedPluckOrAVibratoPlaysScores) {
  struct Case {
    const char* name;
    render::Playing how;
  };
  const Case cases[] = {{"20 cents sharp", {.cents = 20}},
                        {"a pick's tick 80 ms before the pluck", {.tickSeconds = 0.08}},
                        {"vibrato of 15 cents", {.vibratoCents = 15}}};
  for (const Case& c : cases) {
    for (const int program : {render::kNylonGuitar, render::kSteelGuitar}) {
      SCOPED_TRACE(std::string(c.name) + ", program " + std::to_string(program));
      started("mc_ej_esp_sin1");
      keepQuestionOne();
      const SoundFile note(pluck(kE3Sounding, program, c.how));
      hear(note);
      ticks(3 * kFps);
      EXPECT_EQ(screen->score(), 1);
      listen::shutdown();
    }
  }
}

TEST_F(HearingTest, AnEMinorChordScoresNothing) {
  started("mc_ej_esp_sin1");  // question 1 is E4 as written: the chord holds its E3
  for (const double strum : {0.0, 0.015, 0.03}) {
    SCOPED_TRACE(strum);
    const SoundFile chord(render::renderStrum({40, 47, 52, 55, 59, 64}, render::kSteelGuitar, strum).samples);
    hear(chord);
    ticks(3 * kFps);
    EXPECT_EQ(screen->score(), 0);
    EXPECT_EQ(screen->currentFrame(), questionFrame(1));
  }
}

TEST(ChordHearing, AChordWhoseStringsAreOneLowSeriesGivesNoAnswer) {
  // D major's strings D3 A3 D4 F#4 are the 2nd to 5th harmonics of D2, which no string sounds
  // in standard tuning: the series explains the whole strum, but it is no note to answer.
  for (const int program : {render::kNylonGuitar, render::kSteelGuitar}) {
    for (const double strum : {0.0, 0.015, 0.03}) {
      SCOPED_TRACE("program " + std::to_string(program) + ", strum " + std::to_string(strum));
      const auto chord = render::renderStrum({50, 57, 62, 66}, program, strum);
      if (chord.samples.empty()) GTEST_SKIP() << "no SoundFont installed";
      listen::PitchListener listener;
      std::vector<listen::HeardNote> heard;
      listener.feed(chord.samples, heard);
      EXPECT_TRUE(heard.empty()) << "heard MIDI " << heard.front().midi;
    }
  }
}

TEST_F(HearingTest, ATimedDrillIsAnsweredByEarWhileTheFeedbackNoteRings) {
  started("mc_ej_esp_con1");
  queueDraws({3, 4, 5});
  // The player plays each question's note 0.6 s into it (steel strings); the room carries the
  // app's feedback note (its nylon guitar) back from the moment it sounds, and the next
  // question shows while it still rings.
  constexpr double kIntoQuestion = 0.6;
  const double feedbackSeconds =
      static_cast<double>(NoteClip::kFeedbackDrawFrame - NoteClip::kFeedbackFrame + 1) / kFps;
  auto played = [](int q) { return pluck(soundingPitch(q), render::kSteelGuitar); };
  std::vector<float> sound(static_cast<std::size_t>(kIntoQuestion * listen::PitchListener::kSampleRate -
                                                    0.2 * listen::PitchListener::kSampleRate));
  render::mixIn(sound, played(1), static_cast<double>(sound.size()) / listen::PitchListener::kSampleRate);
  auto file = std::make_unique<SoundFile>(sound);
  hear(*file);
  for (int q = 1; q <= 3; ++q) {
    SCOPED_TRACE("question " + std::to_string(q));
    ASSERT_EQ(screen->currentFrame(), questionFrame(q));
    int waited = 0;
    while (screen->score() < q && waited < NoteClip::kTimeOutFrame - NoteClip::kRunningFrame) {
      ticks(1);
      ++waited;
    }
    ASSERT_EQ(screen->score(), q) << "not answered by ear";
    EXPECT_EQ(services.soundLog.take(), (std::vector<std::string>{std::string(questionNoteText(1, q))}));
    if (q == 3) break;
    std::vector<float> room = pluck(soundingPitch(q));  // the app's note, from 0.2 s in
    std::vector<float> heardNow(
        room.begin() + static_cast<std::ptrdiff_t>(0.2 * listen::PitchListener::kSampleRate), room.end());
    for (float& x : heardNow) x *= 0.7F;
    render::mixIn(heardNow, played(q + 1), feedbackSeconds + kIntoQuestion - 0.2);
    file = std::make_unique<SoundFile>(heardNow);
    hear(*file);
    ticks(static_cast<int>(std::ceil(feedbackSeconds * kFps)));
  }
  EXPECT_EQ(screen->score(), 3);
}

TEST(OverTheAppsNote, APluckTheDetectorNeverSettlesOnBesideTheRingingFeedbackNoteIsHeard) {
  // The app's feedback note (its nylon guitar) rings on from 0.1 s; the player plucks the
  // question's note 0.85 s later, a few semitones from it, on the strings of another guitar.
  // The detector follows the two strings' sum, not the player's.
  struct Case {
    int appMidi, playedMidi, program;
  };
  constexpr int kCleanGuitar = 27;
  constexpr Case kCases[] = {{42, 40, render::kSteelGuitar},
                             {50, 47, render::kSteelGuitar},
                             {49, 44, kCleanGuitar},
                             {62, 60, kCleanGuitar}};
  constexpr int kRate = listen::PitchListener::kSampleRate;
  for (const Case& c : kCases) {
    SCOPED_TRACE("MIDI " + std::to_string(c.playedMidi) + " over " + std::to_string(c.appMidi));
    const std::vector<float> app =
        render::renderGuitarNote(c.appMidi, render::kNylonGuitar, 0, 2.0, 0.3).samples;
    const std::vector<float> played = render::renderGuitarNote(c.playedMidi, c.program, 0, 1.0, 0.3).samples;
    if (app.empty() || played.empty()) GTEST_SKIP() << "no SoundFont installed";
    constexpr double kAppAt = 0.1, kPlayedAt = kAppAt + 0.85;
    std::vector<float> sound(static_cast<std::size_t>(kAppAt * kRate), 0.0F);
    render::mixIn(sound, app, kAppAt, 0.7F);
    render::mixIn(sound, played, kPlayedAt);
    listen::PitchListener listener;
    std::vector<listen::HeardNote> heard;
    const auto appAt = static_cast<std::size_t>(kAppAt * kRate);
    listener.feed({sound.data(), appAt}, heard);
    listener.appNoteStarted(c.appMidi);
    listener.feed({sound.data() + appAt, sound.size() - appAt}, heard);
    ASSERT_EQ(heard.size(), 1U) << "the app's note is no answer; the player's note is one";
    EXPECT_EQ(heard.front().midi, c.playedMidi);
    EXPECT_NEAR(static_cast<double>(heard.front().onsetSample) / kRate, kPlayedAt, 0.05);
  }
}

TEST_F(HearingTest, EveryWavFormTheListenerTakesIsHeard) {
  const std::vector<float> samples = pluck(kE3Sounding);
  struct Form {
    bool asFloat;
    int channels;
  };
  for (const Form form : {Form{false, 1}, Form{true, 1}, Form{false, 2}, Form{true, 2}}) {
    SCOPED_TRACE(std::string(form.asFloat ? "float" : "PCM16") + " channels " +
                 std::to_string(form.channels));
    started("mc_ej_esp_sin1");
    keepQuestionOne();
    const SoundFile file(samples, form.asFloat, form.channels);
    hear(file);
    ticks(3 * kFps);
    EXPECT_EQ(screen->score(), 1);
    listen::shutdown();
  }
}

TEST(HearCommand, AMissingOrMalformedFileAnswersABang) {
  Services services;
  std::ostringstream out;
  console::Console console(services, nullptr, out);
  const std::string notWav = (std::filesystem::temp_directory_path() / "gn_listen_not_a_wav.wav").string();
  { std::ofstream(notWav) << "RIFF but not really a wave file\n"; }
  console.execute("hear /no/such/file.wav");
  console.execute("hear " + notWav);
  std::filesystem::remove(notWav);
  const std::string text = out.str();
  EXPECT_EQ(std::count(text.begin(), text.end(), '!'), 2) << text;
  EXPECT_EQ(console.exitStatus(), 1);
  listen::shutdown();
}

TEST(RunHearing, EachRunHearsForItselfAndWithoutOneNothingIsHeard) {
  const std::vector<float> note = pluck(kE3Sounding);
  if (note.empty()) GTEST_SKIP() << "no SoundFont installed";
  const SoundFile file(note);
  std::string why;
  EXPECT_FALSE(listen::hearFile(file.path(), kFps, why)) << "no run: nothing hears it";
  EXPECT_FALSE(why.empty());
  Services first;
  ASSERT_TRUE(listen::hearFile(file.path(), kFps, why)) << why;
  {
    Services second;
    for (int i = 0; i < 3 * kFps; ++i) second.stage.tick();
    EXPECT_TRUE(listen::takeHeard().empty()) << "the second run hears no file";
  }
  for (int i = 0; i < 3 * kFps; ++i) first.stage.tick();
  const std::vector<listen::HeardNote> heard = listen::takeHeard();
  ASSERT_FALSE(heard.empty()) << "the first run goes on hearing its file";
  EXPECT_EQ(heard.front().midi, kE3Sounding);
}

TEST(SpeechHearing, AVoiceReadingAloudGivesNoAnswer) {
  const std::string text =
      "The quick brown fox jumps over the lazy dog. Guitar students learn the names of the notes on "
      "the fretboard, string by string and fret by fret, and then they play them without looking. "
      "Seven, eight, nine, ten. A sharp, B flat, middle C, the open strings E A D G B E.";
  const std::string wav =
      (std::filesystem::temp_directory_path() / ("gn_speech_" + std::to_string(getpid()) + ".wav")).string();
  // The English and the Spanish voice: each once held a semitone steadily enough to answer.
  for (const char* voice : {"en", "es"}) {
    const std::string command = std::string("espeak-ng -v ") + voice + " -w " + wav + " \"" + text + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0)
        << "espeak-ng is missing (scripts/install-deps.sh installs it)";
    const auto read = listen::readWav(wav, listen::PitchListener::kSampleRate);
    std::filesystem::remove(wav);
    const auto* speech = std::get_if<listen::WavSamples>(&read);
    ASSERT_NE(speech, nullptr);
    ASSERT_GT(speech->samples.size(), 10U * listen::PitchListener::kSampleRate);
    listen::PitchListener listener;
    std::vector<listen::HeardNote> heard;
    listener.feed(speech->samples, heard);
    EXPECT_TRUE(heard.empty()) << voice << ": heard MIDI " << heard.front().midi << " at "
                               << static_cast<double>(heard.front().answerSample) /
                                      listen::PitchListener::kSampleRate
                               << " s";
  }
}

TEST(ChartHearing, AHeardNoteLightsItsPlacesAndNamesWithoutMovingTheChart) {
  Stage stage;
  const auto chart = Clip::create<NoteChart>();
  stage.setRoot(chart);
  const int frame = chart->currentFrame();
  chart->noteHeard(sound::Pitch{segmentPitch(20)});  // written B4: the G string's fourth fret and the open B
  EXPECT_EQ(chart->segmentShown(), 20);
  EXPECT_EQ(chart->currentFrame(), frame);
  chart->noteHeard(sound::Pitch{segmentPitch(kChartSegmentCount) + 1});
  EXPECT_EQ(chart->segmentShown(), 20) << "a note off the chart changes nothing";
  stage.tap(*chart->child("button_3"));
  EXPECT_EQ(chart->segmentShown(), 1) << "a tap shows its own note";
}

}  // namespace
}  // namespace gn::content::exercises
