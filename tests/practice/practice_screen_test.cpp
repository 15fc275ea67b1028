// The practice screen as a learner drives it: choices, questions answered, missed, timed out
// and heard, the pad of names, the end, and the left-handed neck.
#include "practice/practice_screen.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "build_settings.h"
#include "display/controls.h"
#include "display/stage.h"
#include "music/note_sound.h"
#include "music/pitch_spelling.h"
#include "practice/practice_board.h"
#include "services/services.h"
#include "settings/run_settings.h"
#include "sound/sound.h"
#include "store/progress.h"
#include "store/progress_store.h"

namespace gn::content::practice {
namespace {

// Plays whole drills on a PracticeScreen that sits in a small parent clip, with a fresh Services
// supplying the stage, the sound log and the random draws. Tests tap named parts, move time on by
// ticking the stage, and read the result from the current frame, from asked() and from the
// schedule. The last entry of asked() is the question on show, and the helpers work out a right or
// a wrong part from it, so no test depends on which note was drawn. The tests that keep progress
// name a data folder before they start keeping, and do so before the drill starts.
constexpr int kFps = settings::kFramesPerSecond;

// The parent the screen closes into. It notes each frame it enters, so a test can tell where the
// close button sent it.
class Holder : public Clip {
 public:
  Holder() : Clip(spec()) {
    for (int f = 1; f <= 3; ++f)
      frameAction(f, [this, f] {
        // Without the stop the parent would play on through its three frames as the stage ticks,
        // and entered would fill with frames nobody asked for.
        stop();
        entered.push_back(f);
      });
  }
  static const ClipSpec& spec() {
    static const ClipSpec s{"PracticeHolder", 3, {}, {}};
    return s;
  }
  std::vector<int> entered;
};

class PracticeScreenTest : public ::testing::Test {
 protected:
  // Some tests call this again inside a loop to get a new parent and a new screen in the same run;
  // services is not renewed by it. Emptying the sound log at the end leaves only the sounds of the
  // test's own steps.
  void SetUp() override {
    holder = Clip::create<Holder>();
    stage.setRoot(holder);
    screen = Clip::create<PracticeScreen>();
    holder->addChild(screen);
    services.soundLog.take();
  }

  void tap(const std::string& name) {
    DisplayObject* part = screen->child(name);
    ASSERT_NE(part, nullptr) << name << " on frame " << screen->currentFrame();
    stage.tap(*part);
  }
  // Null on a frame that has no board, as at the end of the drill.
  Clip* board() { return screen->childAs<Clip>("board"); }
  void tapOnBoard(const std::string& name) {
    ASSERT_NE(board(), nullptr);
    DisplayObject* part = board()->child(name);
    ASSERT_NE(part, nullptr) << name;
    stage.tap(*part);
  }
  void ticks(int n) {
    for (int i = 0; i < n; ++i) stage.tick();
  }
  // Refers to the last entry of asked(), so a test that needs the question after moving on must
  // copy it first.
  const PracticeQuestion& shown() { return screen->asked().back().question; }
  /// The part of the board that answers the question shown.
  std::string rightPart() {
    // If the question shows a place, the answer is a name on the pad. Otherwise it is the first
    // place in the chosen position that plays the note. With all notes in use, a black key's place
    // is split in two and the half must match the spelling: at string 6, fret 2, F♯3 is answered
    // by place_6_2_sharp and G♭3 by place_6_2_flat.
    const PracticeQuestion& q = shown();
    if (q.shown) return PracticeBoard::namePartName(q.note);
    const music::FretPlace place = answerPlaces(q, screen->choices().position).front();
    const bool halves = screen->choices().notes == NoteSet::All && music::isBlackKey(q.note);
    return PracticeBoard::placePartName(place, !halves                                         ? Half::Whole
                                               : q.note.accidental == music::Accidental::Sharp ? Half::Sharp
                                                                                               : Half::Flat);
  }
  /// A place of the position that does not play the note shown.
  std::string wrongPlace() {
    // Takes the open sixth string unless that is the answer, and then the fret above it: for E3 it
    // gives fret 1, for any other note fret 0. Both places must be on the board, which holds for
    // the default frets 0 to 4.
    const int pitch = music::writtenPitch(shown().note);
    return PracticeBoard::placePartName({6, music::pitchAt({6, 0}) == pitch ? 1 : 0}, Half::Whole);
  }
  /// The next draw takes question `index` of `count` questions that weigh the same.
  void drawQuestion(int index, int count) { services.random.queue({(index + 0.5) / count}); }

  Services services;  ///< a fresh run for each test
  // Refers into services, so services has to be declared before it. Members are destroyed in
  // reverse order, so the holder and the screen are released while the stage still exists.
  Stage& stage = services.stage;
  std::shared_ptr<Holder> holder;
  std::shared_ptr<PracticeScreen> screen;
};

TEST_F(PracticeScreenTest, ATimedNoteRunsOutAfterItsTimeAndIsShownForTwoSeconds) {
  for (const auto& [button, seconds] : std::vector<std::pair<std::string, double>>{
           {"btn_time_3", 3}, {"btn_time_2", 2}, {"btn_time_1_5", 1.5}, {"btn_time_1", 1}}) {
    SCOPED_TRACE(button);
    SetUp();
    tap(button);
    tap("btn_start");
    // Adding 0.5 rounds to the nearest tick where the cast alone would cut down. The two steps
    // that follow pin the limit exactly: one tick short still asks, the next one misses.
    const int limit = static_cast<int>(seconds * kFps + 0.5);
    ticks(limit - 1);
    EXPECT_EQ(screen->currentFrame(), PracticeScreen::kQuestionFrame);
    // Drops whatever sounded while the question was open, so the log read after the next tick can
    // hold only the sound of the miss.
    services.soundLog.take();
    ticks(1);
    ASSERT_EQ(screen->currentFrame(), PracticeScreen::kMissedFrame);
    EXPECT_TRUE(screen->asked().back().missed);
    // The missed note sounds while its places are shown.
    EXPECT_EQ(services.soundLog.take(), std::vector<std::string>{music::toString(shown().note)});
    ticks(2 * kFps - 1);
    EXPECT_EQ(screen->currentFrame(), PracticeScreen::kMissedFrame);
    ticks(1);
    EXPECT_EQ(screen->currentFrame(), PracticeScreen::kQuestionFrame);
    // The second question came without a tap on Next.
    EXPECT_EQ(screen->asked().size(), 2U);
  }
}

TEST_F(PracticeScreenTest, WithoutALimitANoteWaitsAndAMissWaitsForNext) {
  tap("btn_start");
  // Thirty seconds is ten times the longest limit on offer, and far beyond the two seconds a timed
  // miss is shown for.
  ticks(30 * kFps);
  EXPECT_EQ(screen->currentFrame(), PracticeScreen::kQuestionFrame);
  tapOnBoard(wrongPlace());
  EXPECT_EQ(screen->currentFrame(), PracticeScreen::kMissedFrame);
  ticks(30 * kFps);
  EXPECT_EQ(screen->currentFrame(), PracticeScreen::kMissedFrame);
  EXPECT_EQ(screen->asked().size(), 1U);
  tap("btn_next");
  EXPECT_EQ(screen->currentFrame(), PracticeScreen::kQuestionFrame);
  EXPECT_EQ(screen->asked().size(), 2U);
}

TEST_F(PracticeScreenTest, ARightAnswerSoundsAndTheNextQuestionFollows) {
  tap("btn_start");
  // Five ticks before the answer are what the recorded time must equal: 5 / kFps seconds.
  ticks(5);
  services.soundLog.take();
  const PracticeQuestion first = shown();
  tapOnBoard(rightPart());
  EXPECT_EQ(services.soundLog.take(), std::vector<std::string>{music::toString(first.note)});
  EXPECT_TRUE(screen->asked().back().rightFirstTry);
  EXPECT_NEAR(*screen->asked().back().seconds, 5.0 / kFps, 1e-9);
  // Taps while the answer shows change nothing; then the next question comes.
  tapOnBoard(wrongPlace());
  EXPECT_FALSE(screen->asked().back().missed);
  ticks(static_cast<int>(PracticeScreen::kRightShownSeconds * kFps + 0.5));
  EXPECT_EQ(screen->asked().size(), 2U);
  EXPECT_NE(shown(), first);
}

TEST_F(PracticeScreenTest, TheOtherHalfOfTheRightPlaceSaysSoAndTheNameAskedStillAnswers) {
  tap("btn_all_notes");
  tap("btn_start");
  // Frets 0 to 4 with all notes: E3, F3, F♯3, G♭3, … 41 questions; the first draw is G♭3.
  screen->gotoAndStop(PracticeScreen::kChoicesFrame);
  // The draw is made when the drill starts, so the value has to be queued before the tap on Start.
  drawQuestion(3, 41);
  tap("btn_start");
  ASSERT_EQ(shown().note, music::noteName("Gb3"));
  // The same fret and the same pitch under the other name, F♯3. This brings a hint, not a miss:
  // the question stays open and can still be answered, but no longer counts as right at the first
  // try.
  tapOnBoard("place_6_2_sharp");
  EXPECT_EQ(screen->currentFrame(), PracticeScreen::kQuestionFrame);
  EXPECT_FALSE(screen->asked().back().missed);
  tapOnBoard("place_6_2_flat");
  EXPECT_TRUE(screen->asked().back().seconds.has_value());
  EXPECT_FALSE(screen->asked().back().rightFirstTry);
  // Found only after a hint, it is one to work on, and it comes back 3 to 6 questions on.
  const int returns = screen->schedule()->returnsAt(3);
  EXPECT_GE(returns, 3);
  EXPECT_LE(returns, 6);
}

TEST_F(PracticeScreenTest, AMissedNoteComesBackThreeToSixQuestionsLater) {
  tap("btn_start");
  const PracticeQuestion missed = shown();
  tapOnBoard(wrongPlace());
  tap("btn_next");
  std::size_t again = 0;
  // n is the number of the question on show; question 1 was missed, so the count begins at 2. The
  // loop runs one past the latest return allowed, and if the note never comes back again stays 0
  // and fails the first check.
  for (std::size_t n = 2; n <= 8 && again == 0; ++n) {
    if (shown() == missed) again = n;
    tapOnBoard(rightPart());
    ticks(static_cast<int>(PracticeScreen::kRightShownSeconds * kFps + 0.5));
  }
  EXPECT_GE(again, 4U);  // question 1 missed: back as question 4 to 7
  EXPECT_LE(again, 7U);
}

TEST_F(PracticeScreenTest, TwentyQuestionsEndWithFirstTryAccuracyAndTheNotesToWorkOn) {
  tap("btn_start");
  std::vector<PracticeQuestion> missed;
  while (screen->currentFrame() != PracticeScreen::kEndFrame) {
    // Stops the test if the drill runs past its twenty questions; otherwise the loop might never
    // end.
    ASSERT_LE(screen->asked().size(), 20U);
    // Skips questions 1, 6, 11 and 16 and answers the other sixteen right.
    if (screen->asked().size() % 5 == 1) {
      missed.push_back(shown());
      tap("btn_skip");
      tap("btn_next");
    } else {
      tapOnBoard(rightPart());
      ticks(static_cast<int>(PracticeScreen::kRightShownSeconds * kFps + 0.5));
    }
  }
  EXPECT_EQ(screen->asked().size(), 20U);
  EXPECT_EQ(board(), nullptr);
  for (const PracticeQuestion& q : missed) {
    const auto weak = screen->toWorkOn();
    // A skipped note may have come back and been answered right before the end. It must be listed
    // as one to work on all the same.
    EXPECT_NE(std::find(weak.begin(), weak.end(), q), weak.end()) << music::toString(q.note);
  }
  // Counts questions asked, not different notes: 20 asked less 4 skipped is 16, whether or not a
  // skipped note came back later.
  EXPECT_EQ(std::count_if(screen->asked().begin(), screen->asked().end(),
                          [](const PracticeScreen::Asked& a) { return a.rightFirstTry; }),
            16);
  tap("btn_again");
  EXPECT_EQ(screen->currentFrame(), PracticeScreen::kQuestionFrame);
  EXPECT_EQ(screen->asked().size(), 1U);
  EXPECT_NE(board(), nullptr);
}

/// Draws nothing; keeps every text drawn.
class TextsDrawn : public Canvas {
 public:
  // A made-up but repeatable measure: half the type size for each byte, so four ASCII letters at
  // size 10 are 20 wide and 10 high. A character outside ASCII takes several bytes and counts as
  // wider.
  Size measureText(std::string_view utf8, const TextStyle& style) override {
    return {static_cast<float>(utf8.size()) * style.size / 2, style.size};
  }
  std::vector<std::string> texts;

 protected:
  void doFillRect(Rect, Color) override {}
  void doFillRoundedRect(Rect, float, Color) override {}
  void doLine(Point, Point, Color, float) override {}
  void doFillEllipse(Rect, Color) override {}
  void doStrokeEllipse(Rect, Color, float) override {}
  // Copies the text, since a string_view need not outlive the call.
  void doText(std::string_view utf8, Point, const TextStyle&) override { texts.emplace_back(utf8); }
};

TEST_F(PracticeScreenTest, AnEndWithNoNoteAnsweredInTimeSaysSoWithoutAUnit) {
  tap("btn_start");
  // Every question is skipped, so the end screen has no answer time from which to take a median.
  while (screen->currentFrame() != PracticeScreen::kEndFrame) {
    ASSERT_LE(screen->asked().size(), 20U);
    tap("btn_skip");
    tap("btn_next");
  }
  TextsDrawn canvas;
  stage.draw(canvas);
  EXPECT_NE(std::find(canvas.texts.begin(), canvas.texts.end(), "Median time: \u2013"), canvas.texts.end());
  // A dash stands for the missing time, and no text may put the unit for seconds after it.
  for (const std::string& text : canvas.texts) EXPECT_EQ(text.find("\u2013 s"), std::string::npos) << text;
}

TEST_F(PracticeScreenTest, PlaceToNameAsksAPlaceAndTakesEitherNameFromThePad) {
  tap("btn_place_to_name");
  tap("btn_all_notes");
  tap("btn_one_string");
  tap("btn_position_on");  // string 6 → string 1
  tap("btn_start");
  ASSERT_NE(board(), nullptr);
  // One part for each name: 7 naturals, 5 sharps and 5 flats make 17. The pad has no octaves.
  EXPECT_EQ(board()->children().size(), 17U);
  const PracticeQuestion& q = shown();
  ASSERT_TRUE(q.shown);
  EXPECT_EQ(q.shown->string, 1);
  const int pitch = music::pitchAt(*q.shown);
  tapOnBoard(PracticeBoard::namePartName(music::flatNameOf(pitch)));
  EXPECT_TRUE(screen->asked().back().rightFirstTry);
  ticks(static_cast<int>(PracticeScreen::kRightShownSeconds * kFps + 0.5));
  // A name of another note misses, and the place stays lit with its names until Next.
  const int next = music::pitchAt(*shown().shown);
  tapOnBoard(PracticeBoard::namePartName(music::sharpNameOf(next + 1)));
  EXPECT_EQ(screen->currentFrame(), PracticeScreen::kMissedFrame);
  EXPECT_TRUE(screen->asked().back().missed);
}

TEST_F(PracticeScreenTest, TheNoteHeardAnswersAndAnotherIsOnlyShown) {
  tap("btn_start");
  const sound::Pitch pitch = music::pitchOf(shown().note);
  // A wrong note that is heard, unlike a wrong place that is tapped, leaves the question open and
  // does not cost the first try, as the last check shows.
  screen->noteHeard(sound::Pitch{pitch.written + 1});
  EXPECT_EQ(screen->currentFrame(), PracticeScreen::kQuestionFrame);
  EXPECT_FALSE(screen->asked().back().seconds.has_value());
  screen->noteHeard(pitch);
  EXPECT_TRUE(screen->asked().back().rightFirstTry);
}

TEST_F(PracticeScreenTest, TheLeftHandedNeckPutsEveryPlaceWhereItIsDrawn) {
  tap("btn_start");
  // Both areas are measured before the neck is mirrored and then used as fixed points on the
  // stage. Frets 0 and 4 are the two ends of the position, so mirroring must swap exactly these
  // two.
  const Rect open = stageHitArea(*board()->child("place_6_0"));
  const Rect fourth = stageHitArea(*board()->child("place_6_4"));
  EXPECT_LT(open.x, fourth.x);
  EXPECT_EQ(stage.hitAt(open.center()), board()->child("place_6_0"));
  // Mirrored, the open string is on the right, where the fourth fret was.
  run_settings::setLeftHanded(true);
  EXPECT_EQ(stage.hitAt(fourth.center()), board()->child("place_6_0"));
  EXPECT_EQ(stage.hitAt(open.center()), board()->child("place_6_4"));
}

TEST_F(PracticeScreenTest, AKeyboardMissGoesOnToNextUnlessTheDrillIsTimed) {
  for (const bool timed : {false, true}) {
    SCOPED_TRACE(timed ? "timed" : "untimed");
    SetUp();
    if (timed) tap("btn_time_3");
    tap("btn_start");
    DisplayObject* wrong = board()->child(wrongPlace());
    stage.focus().set(wrong);
    ASSERT_TRUE(stage.focus().activate());
    ASSERT_EQ(screen->currentFrame(), PracticeScreen::kMissedFrame);
    // Untimed, the focus moves to Next so that the learner can go on from the keyboard. A timed
    // drill goes on by itself, so the focus stays on the place just pressed.
    EXPECT_EQ(stage.focus().current(), timed ? wrong : screen->child("btn_next"));
  }
}

TEST_F(PracticeScreenTest, TheCloseButtonClosesTheParentAndRemovesTheScreen) {
  tap("btn_start");
  tap("btn_close");
  EXPECT_EQ(holder->entered.back(), PracticeScreen::kParentClosedFrame);
  EXPECT_TRUE(screen->removed());
}

TEST_F(PracticeScreenTest, TheScheduleStartsFromStoredAnswers) {
  // The source is set on the class, not on one screen, so it would reach later tests too. It is
  // cleared once the start has built the schedule, which keeps the boxes it was given.
  PracticeScreen::setHistorySource(
      [](const PracticeChoices&, const PracticeQuestion& q) -> std::optional<QuestionHistory> {
        if (q.note == music::noteName("E3")) return QuestionHistory{.answers = 4, .rightFirstTry = 4};
        return std::nullopt;
      });
  tap("btn_start");
  PracticeScreen::setHistorySource({});
  EXPECT_EQ(screen->schedule()->box(0), 5);  // E3, the lowest note
  EXPECT_EQ(screen->schedule()->box(1), 1);
}

// With progress kept, a drill starts from what is stored: a note (or, place → name, a place)
// always right at the first try starts in the top box, one right half the time in the middle,
// one never asked in the first.
TEST_F(PracticeScreenTest, TheScheduleStartsFromTheAnswersTheLearnerKept) {
  const std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("gn-practice-store-" + std::to_string(getpid()));
  progress::setDataFolder(data.string());
  ASSERT_TRUE(progress::startKeeping()) << progress::unavailable();
  using progress::Outcome;
  for (int i = 0; i < 4; ++i)
    progress::record({.note = "G3", .notePlace = {6, 3}, .outcome = Outcome::FirstTry});
  // One right and one timed out make F3 right half the time, which is the middle box, 3. G3, right
  // four times out of four, goes to box 5.
  progress::record({.note = "F3", .notePlace = {6, 1}, .outcome = Outcome::FirstTry});
  progress::record({.note = "F3", .notePlace = {6, 1}, .outcome = Outcome::TimeOut});

  // The schedule numbers its boxes in the order of questionsFor(), so a question's index there is
  // its box index. This holds only while the screen keeps the choices the drill was started with.
  const auto boxOf = [&](auto matches) {
    const std::vector<PracticeQuestion> questions = questionsFor(screen->choices());
    const auto found = std::find_if(questions.begin(), questions.end(), matches);
    EXPECT_NE(found, questions.end());
    return screen->schedule()->box(static_cast<int>(found - questions.begin()));
  };
  const auto note = [](std::string_view name) {
    return [name](const PracticeQuestion& q) { return music::toString(q.note) == name; };
  };
  tap("btn_start");
  EXPECT_EQ(boxOf(note("G3")), 5);
  EXPECT_EQ(boxOf(note("F3")), 3);
  EXPECT_EQ(boxOf(note("E3")), 1);

  tap("btn_close");
  screen = Clip::create<PracticeScreen>();
  holder->addChild(screen);
  tap("btn_place_to_name");
  tap("btn_start");
  // The same stored answers now serve the other direction, looked up by the place of the note
  // instead of its name.
  const auto place = [](int string, int fret) {
    return [=](const PracticeQuestion& q) { return q.shown == music::FretPlace{string, fret}; };
  };
  EXPECT_EQ(boxOf(place(6, 3)), 5);
  EXPECT_EQ(boxOf(place(6, 1)), 3);
  EXPECT_EQ(boxOf(place(6, 0)), 1);

  std::filesystem::remove_all(data);
}

// With progress kept, every try is stored as the lessons' drills store theirs, marked as
// practice (exercise 0, no range) with the position and the direction chosen.
TEST_F(PracticeScreenTest, EveryTryIsStoredAsPracticeWithItsPositionAndDirection) {
  const std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("gn-practice-answers-" + std::to_string(getpid()));
  // A folder left behind under the same process id would add its answers to the four counted
  // below.
  std::filesystem::remove_all(data);
  progress::setDataFolder(data.string());
  ASSERT_TRUE(progress::startKeeping()) << progress::unavailable();

  tap("btn_start");
  ticks(6);
  const PracticeQuestion found = shown();
  // Worked out before the tap, while this question is still the one on show. Only natural notes
  // are asked, so the name is that of a whole place.
  const std::string foundAt = rightPart();
  tapOnBoard(foundAt);
  ticks(static_cast<int>(PracticeScreen::kRightShownSeconds * kFps + 0.5));
  const PracticeQuestion missed = shown();
  tapOnBoard(wrongPlace());
  tap("btn_next");
  tap("btn_skip");
  tap("btn_close");

  screen = Clip::create<PracticeScreen>();
  holder->addChild(screen);
  tap("btn_place_to_name");
  tap("btn_one_string");
  tap("btn_position_on");  // string 6 → string 1
  tap("btn_start");
  const PracticeQuestion named = shown();
  tapOnBoard(rightPart());

  std::vector<progress::Answer> stored;
  {
    // Reads the answers back from the store's own path rather than from the screen. The inner
    // scope closes this second opening before the checks begin.
    progress::OpenReport report;
    const auto store = progress::ProgressStore::open(progress::storePath(), report);
    ASSERT_NE(store, nullptr) << report.unavailable;
    store->forEachAnswer([&](const progress::Answer& a) { stored.push_back(a); });
  }
  ASSERT_EQ(stored.size(), 4U);
  using progress::Outcome;
  const std::array<Outcome, 4> outcomes{Outcome::FirstTry, Outcome::Missed, Outcome::Skip, Outcome::FirstTry};
  for (std::size_t i = 0; i < stored.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(stored[i].outcome, outcomes[i]);
    EXPECT_EQ(stored[i].exercise, 0);
    EXPECT_EQ(stored[i].range, 0);
    EXPECT_FALSE(stored[i].timed);
    // The first three answers come from the staff drill and the fourth from the place drill on
    // string 1.
    EXPECT_EQ(stored[i].position, i < 3 ? "frets 0-4" : "string 1");
    EXPECT_EQ(stored[i].direction, i < 3 ? "staff_to_place" : "place_to_name");
  }
  EXPECT_EQ(stored[0].note, music::toString(found.note));
  // The six ticks before the first answer, in whole milliseconds.
  EXPECT_EQ(stored[0].ms, 6 * 1000 / kFps);
  ASSERT_TRUE(stored[0].tapped);
  EXPECT_EQ(PracticeBoard::placePartName({stored[0].tapped->string, stored[0].tapped->fret}, Half::Whole),
            foundAt);
  // A right answer taps the note's own place, so the two stored places agree; for the miss below
  // they must differ.
  EXPECT_EQ(stored[0].notePlace, stored[0].tapped);
  EXPECT_EQ(stored[1].note, music::toString(missed.note));
  ASSERT_TRUE(stored[1].tapped) << "the wrong place tapped";
  EXPECT_NE(stored[1].notePlace, stored[1].tapped);
  EXPECT_FALSE(stored[2].tapped) << "a skip taps nothing";
  EXPECT_FALSE(stored[3].tapped) << "a name, not a place";
  // When a place is asked, the place stored is the one shown, even though nothing on the neck was
  // tapped.
  EXPECT_EQ(stored[3].notePlace, (progress::NeckPlace{named.shown->string, named.shown->fret}));
  // Of the four answers only the miss tapped a wrong place; the skip does not count as one.
  EXPECT_EQ(progress::view().wrongPlaces, 1);

  std::filesystem::remove_all(data);
}

}  // namespace
}  // namespace gn::content::practice
