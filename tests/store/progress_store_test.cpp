// The progress store in this process, over real SQLite files in a scratch folder: every
// field of an answer comes back, off writes nothing, settings outlive the run, deletion,
// export, and the files it cannot use (damaged, foreign, read-only, a full disk, a newer
// schema), and two writers at once.

#include "store/progress_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app_process.h"
#include "settings/run_settings.h"
#include "store/progress.h"

namespace gn::progress {
namespace {

namespace fs = std::filesystem;

// Only the time, the track and the milliseconds depend on `n`: 0 gives "zoom_tab" and 1234 ms, 1
// gives "zoom" and 1235 ms. Since `ms` differs for each `n`, a test can tell from it whether an
// answer was lost or stored twice.
Answer sampleAnswer(int n) {
  return {.atMs = 1'766'700'000'000 + n,
          .track = n % 2 == 0 ? "zoom_tab" : "zoom",
          .language = "fr",
          .exercise = 5,
          .range = 2,
          .timed = true,
          .bareNeck = true,
          .note = "Db7",
          .notePlace = {1, 21},
          .tapped = NeckPlace{2, 20},
          .outcome = Outcome::WrongPlace,
          .ms = 1234 + n,
          .heard = false};
}

// Reads the file back through a store of its own, closed again on return. A file that cannot be
// opened gives an empty list, so callers compare the size and not just the contents.
std::vector<Answer> storedAnswers(const std::string& path) {
  OpenReport report;
  const auto store = ProgressStore::open(path, report);
  std::vector<Answer> answers;
  if (store) store->forEachAnswer([&](const Answer& a) { answers.push_back(a); });
  return answers;
}

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs `work` in a child process and answers its exit status (a store of its own there).
template <class Work>
int inChild(Work work) {
  // The child leaves by `_exit`, so it runs neither the fixture's destructors nor the test
  // runner's closing work, which belong to the parent. An EXPECT that failed in the child would
  // not count in the parent, hence verdicts passed as exit statuses.
  const pid_t pid = fork();
  if (pid == 0) _exit(work());
  int status = 0;
  waitpid(pid, &status, 0);
  // A child killed by a signal answers 100 plus its number, for instance 111 for signal 11, which
  // stays apart from the small statuses that the jobs return themselves.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

// Plays several runs of the app in one process. Calling `emplace` on `runProgress` or
// `runSettings` destroys the old run's state before it builds the new, so what a later run knows
// must have come from the data folder. The members are destroyed in reverse order, which keeps the
// scratch folder until both states are gone.
class ProgressTest : public ::testing::Test {
 protected:
  [[nodiscard]] std::string data() const { return (scratch.path() / "data").string(); }
  // Must name the same file that `setDataFolder(data())` leads to, because tests write through the
  // free functions and then look at this path directly.
  [[nodiscard]] std::string file() const { return data() + "/progress.sqlite"; }

  faults::ScratchFolder scratch;
  std::optional<run_settings::RunSettings> runSettings{std::in_place};  ///< this run's
  std::optional<RunProgress> runProgress{std::in_place};                ///< this run's
};

TEST_F(ProgressTest, EveryFieldOfAnAnswerComesBackFromTheFile) {
  Answer tapped = sampleAnswer(0);
  Answer heard = sampleAnswer(1);
  // The second answer differs from the first in each optional or two-way field: no tapped place,
  // flags turned over, and a position and direction where the first leaves them empty. Both forms
  // of each must survive the file.
  heard.tapped.reset();
  heard.outcome = Outcome::FirstTry;
  heard.heard = true;
  heard.exercise = 1;
  heard.range = 3;
  heard.timed = false;
  heard.bareNeck = false;
  heard.language = "pt";
  heard.note = "E4";
  heard.notePlace = {6, 0};
  heard.position = "frets 0-4";
  heard.direction = "place_to_name";
  {
    // The block closes this store before the file is read again, so the answers compared below
    // come from a second opening and not from anything the first one held in memory.
    OpenReport report;
    const auto store = ProgressStore::open(file(), report);
    ASSERT_NE(store, nullptr) << report.unavailable;
    EXPECT_EQ(store->add(tapped), WriteResult::Done);
    EXPECT_EQ(store->add(heard), WriteResult::Done);
  }
  const std::vector<Answer> back = storedAnswers(file());
  ASSERT_EQ(back.size(), 2U);
  // Pairs by position, which relies on `forEachAnswer` handing answers back in the order they were
  // added.
  for (const auto& [want, got] : {std::pair{tapped, back[0]}, std::pair{heard, back[1]}}) {
    EXPECT_EQ(got.atMs, want.atMs);
    EXPECT_EQ(got.track, want.track);
    EXPECT_EQ(got.language, want.language);
    EXPECT_EQ(got.exercise, want.exercise);
    EXPECT_EQ(got.range, want.range);
    EXPECT_EQ(got.timed, want.timed);
    EXPECT_EQ(got.bareNeck, want.bareNeck);
    EXPECT_EQ(got.note, want.note);
    EXPECT_EQ(got.notePlace, want.notePlace);
    EXPECT_EQ(got.tapped, want.tapped);
    EXPECT_EQ(got.outcome, want.outcome);
    EXPECT_EQ(got.ms, want.ms);
    EXPECT_EQ(got.heard, want.heard);
    EXPECT_EQ(got.position, want.position);
    EXPECT_EQ(got.direction, want.direction);
  }
  // The file is ours, at this schema, in WAL.
  sqlite3* db = nullptr;
  // Asks SQLite itself, read-only and without the store, so the checks rest on what is in the file
  // and cannot alter it.
  ASSERT_EQ(sqlite3_open_v2(file().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  for (const auto& [pragma, want] : {std::pair{"PRAGMA application_id", ProgressStore::kApplicationId},
                                     std::pair{"PRAGMA user_version", ProgressStore::kSchemaVersion}}) {
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, pragma, -1, &statement, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(statement, 0), want) << pragma;
    sqlite3_finalize(statement);
  }
  // WAL mode is recorded in the database file, so a new connection reports it too. The text
  // returned belongs to the statement and must be compared before `sqlite3_finalize`.
  sqlite3_stmt* journal = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &journal, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(journal), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(journal, 0)), "wal");
  sqlite3_finalize(journal);
  sqlite3_close(db);
}

TEST_F(ProgressTest, OffWritesNothingAndMakesNoFile) {
  setDataFolder(data());
  // A setting, an answer and a section are each offered while progress is off, and none of them
  // may bring the data folder into being.
  run_settings::setLeftHanded(true);
  record(sampleAnswer(0));
  rememberSection("zoom", "es");
  EXPECT_FALSE(keeping());
  EXPECT_EQ(summary(), "off");
  std::string why;
  EXPECT_FALSE(exportCsv((scratch.path() / "a.csv").string(), why));
  EXPECT_FALSE(fs::exists(data())) << "not even the folder";
  EXPECT_FALSE(fs::exists(scratch.path() / "a.csv"));
}

TEST_F(ProgressTest, SettingsAndTheLastSectionOutliveTheRunWhileKept) {
  setDataFolder(data());
  ASSERT_TRUE(startKeeping()) << unavailable();
  run_settings::setLeftHanded(true);
  rememberSection("zoom_tab", "it");
  record(sampleAnswer(0));

  // The next run: everything of this one forgotten, then the same folder.
  runProgress.emplace();
  // With the settings renewed too, the hand is back to its default, which the next line asserts.
  // Left-handed after `setDataFolder` can then only have been read from the store.
  runSettings.emplace();
  ASSERT_FALSE(run_settings::leftHanded());
  setDataFolder(data());
  // Nobody calls `startKeeping` in this run: `setDataFolder` alone finds that the folder was being
  // kept and takes it up again.
  EXPECT_TRUE(keeping());
  EXPECT_TRUE(run_settings::leftHanded());
  EXPECT_EQ(lastSection(), (std::pair<std::string, std::string>{"zoom_tab", "it"}));
  EXPECT_EQ(view().answers, 1);

  // Turned off without deleting: the next run takes nothing up, and the answers stay.
  stopKeeping(false);
  runProgress.emplace();
  runSettings.emplace();
  setDataFolder(data());
  EXPECT_FALSE(keeping());
  EXPECT_FALSE(run_settings::leftHanded());
  // Read from the file directly, as this run is not keeping progress.
  EXPECT_EQ(storedAnswers(file()).size(), 1U);
}

TEST_F(ProgressTest, DeletingRemovesEveryFileAndStoppingCanDeleteToo) {
  setDataFolder(data());
  ASSERT_TRUE(startKeeping());
  for (int n = 0; n < 3; ++n) record(sampleAnswer(n));
  EXPECT_TRUE(deleteStored());
  // `deleteStored` empties the store but leaves the run keeping, so the next `record` must find a
  // store it can write to. The count goes from 3 to 0 and then to 1.
  EXPECT_TRUE(keeping()) << "deleting is not turning off";
  EXPECT_EQ(view().answers, 0);
  record(sampleAnswer(9));
  EXPECT_EQ(view().answers, 1);

  stopKeeping(true);
  EXPECT_FALSE(keeping());
  // In WAL mode SQLite may keep a "-wal" and a "-shm" file beside the database; answers can still
  // sit in the first, so deletion has to cover all three names.
  for (const char* suffix : {"", "-wal", "-shm"}) EXPECT_FALSE(fs::exists(file() + suffix)) << suffix;
}

TEST_F(ProgressTest, ExportWritesAHeaderAndOneLinePerAnswer) {
  setDataFolder(data());
  ASSERT_TRUE(startKeeping());
  Answer skipped = sampleAnswer(0);
  skipped.tapped.reset();
  skipped.outcome = Outcome::Skip;
  skipped.atMs = 1'766'713'500'123;  // 2025-12-26T01:45:00.123Z
  record(skipped);
  // This answer's time is earlier than the skipped one's, yet its line is expected second: the
  // export follows the order of recording, not the clock.
  Answer practised = sampleAnswer(1);
  practised.exercise = 0;
  practised.range = 0;
  practised.outcome = Outcome::Missed;
  practised.position = "string 1";
  practised.direction = "staff_to_place";
  record(practised);
  const fs::path csv = scratch.path() / "answers.csv";
  std::string why;
  ASSERT_TRUE(exportCsv(csv.string(), why)) << why;
  // Compared as a whole, so column order, line ends and empty fields all count. The skip has no
  // tapped place and leaves two fields empty, where the practised answer has 2 and 20.
  EXPECT_EQ(readFile(csv),
            "time,track,language,exercise,range,timed,bare_neck,note,note_string,note_fret,tapped_string,"
            "tapped_fret,outcome,ms,heard,position,direction\n"
            "2025-12-26T01:45:00.123Z,zoom_tab,fr,5,2,1,1,Db7,1,21,,,skip,1234,0,,\n"
            "2025-12-25T22:00:00.001Z,zoom,fr,0,0,1,1,Db7,1,21,2,20,missed,1235,0,string 1,staff_to_place\n");
  // The export does not create a missing folder; it fails and puts the reason in `why`.
  EXPECT_FALSE(exportCsv((scratch.path() / "no-such-folder/a.csv").string(), why));
  EXPECT_NE(why.find("cannot write"), std::string::npos);
}

TEST_F(ProgressTest, ADamagedOrForeignFileIsKeptAsideAndAFreshStoreStarted) {
  struct Case {
    const char* name;
    void (*make)(const std::string& path);
  };
  const Case cases[] = {
      {"not SQLite", [](const std::string& path) { std::ofstream(path) << std::string(8192, 'x'); }},
      {"another app's SQLite file",
       [](const std::string& path) {
         sqlite3* db = nullptr;
         sqlite3_open(path.c_str(), &db);
         sqlite3_exec(db, "CREATE TABLE recipes (name TEXT)", nullptr, nullptr, nullptr);
         sqlite3_close(db);
       }},
      {"SQLite's header, then nothing but damage",
       [](const std::string& path) {
         // The explicit length of 16 keeps the header's closing NUL, at which a plain C string
         // would end. With 4080 bytes of 0xFF after it the file is 4096 bytes long and passes for
         // SQLite only at its very start.
         std::ofstream(path, std::ios::binary)
             << std::string("SQLite format 3\0", 16) << std::string(4080, '\xff');
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Lets go of the store of the case before, so that its folder is not removed while the
    // database is still open.
    runProgress.emplace();
    fs::remove_all(data());
    fs::create_directories(data());
    c.make(file());
    // Taken before the app touches the file, to show afterwards that setting it aside changed its
    // name but not a byte of it.
    const std::string before = readFile(file());
    setDataFolder(data());
    ASSERT_TRUE(startKeeping()) << unavailable();
    ASSERT_FALSE(setAsideAs().empty());
    EXPECT_EQ(fs::path(setAsideAs()).parent_path(), fs::path(data()));
    EXPECT_EQ(readFile(setAsideAs()), before) << "kept as it was";
    record(sampleAnswer(0));
    EXPECT_EQ(view().answers, 1);
  }
}

TEST_F(ProgressTest, AStoreFromANewerVersionIsLeftAloneAndProgressStaysOff) {
  fs::create_directories(data());
  sqlite3* db = nullptr;
  sqlite3_open(file().c_str(), &db);
  sqlite3_exec(db, "PRAGMA application_id = 1196314706; PRAGMA user_version = 99; CREATE TABLE t (x)",
               nullptr, nullptr, nullptr);
  sqlite3_close(db);
  setDataFolder(data());
  EXPECT_FALSE(startKeeping());
  EXPECT_NE(unavailable().find("newer version"), std::string::npos) << unavailable();
  // Unlike a damaged file, a store with a higher schema version is not moved aside, and no fresh
  // one is started in its place.
  EXPECT_TRUE(setAsideAs().empty());
  // With a reason at hand the summary is "off; " and that reason; a run that never tried to keep
  // progress says just "off".
  EXPECT_EQ(summary(), "off; " + unavailable());
}

// Root may write anywhere: the child gives that up before it tries.
int asAnotherUser() {
  // The group has to go first, since a process that has given up root may no longer change it.
  // Status 90 marks a failure here, apart from the test's own 1 to 3. A user who is not root has
  // nothing to give up.
  if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return 90;
  return 0;
}

TEST_F(ProgressTest, AReadOnlyFolderOrFileLeavesProgressOffWithTheReason) {
  fs::create_directories(data());
  {  // a store made while the folder could be written
    setDataFolder(data());
    ASSERT_TRUE(startKeeping());
    record(sampleAnswer(0));
    // Closes the store before the permissions change, so the child has to open it under the new
    // ones.
    runProgress.emplace();
  }
  // The other user must be able to pass through the scratch folder to reach the data folder;
  // otherwise the refusal would come from the path and not from the read-only store.
  chmod(scratch.path().c_str(), 0755);
  // Mode 0555 lets the folder be listed and entered but nothing be created in it, which also rules
  // out SQLite's side files.
  chmod(data().c_str(), 0555);
  chmod(file().c_str(), 0444);
  // Done in a child because giving up root cannot be taken back. Each status names the step that
  // went wrong: 1 taking up the old store, 2 starting it by hand, 3 a folder that cannot be made.
  const int status = inChild([&] {
    if (const int refused = asAnotherUser()) return refused;
    setDataFolder(data());  // it keeps progress: taken up, but cannot be written
    if (keeping() || unavailable().find("read-only") == std::string::npos) return 1;
    if (startKeeping()) return 2;
    fs::path elsewhere = fs::path(data()) / "sub";
    setDataFolder(elsewhere.string());  // nothing there, and nothing can be made
    if (startKeeping() || unavailable().empty()) return 3;
    return 0;
  });
  // Writable again before the parent opens the store for the last check.
  chmod(data().c_str(), 0755);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(storedAnswers(file()).size(), 1U) << "the store is as it was";
}

TEST_F(ProgressTest, AFullDiskTurnsProgressOffWithTheReasonAndTheAppGoesOn) {
  const int status = inChild([&] {
    // By default SIGXFSZ ends a process that writes past its file size limit. Ignored, it lets the
    // write fail with an error instead, which the store can meet as it would a full disk. Signal
    // handling and limit both stay in the child.
    std::signal(SIGXFSZ, SIG_IGN);
    setDataFolder(data());
    if (!startKeeping()) return 1;
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // Leaves 64 KiB of growth beyond the present "-wal" file, so a number of answers still go in
    // before a write fails.
    limit.rlim_cur = static_cast<rlim_t>(fs::file_size(file() + "-wal") + 64 * 1024);
    setrlimit(RLIMIT_FSIZE, &limit);
    // `record` reports nothing, so the loop watches `keeping()`, which turns false once a write
    // has failed. The 20000 only bounds the loop should that never happen, and status 2 then
    // tells.
    for (int n = 0; n < 20000 && keeping(); ++n) record(sampleAnswer(n));
    if (keeping()) return 2;
    return unavailable().empty() ? 3 : 0;
  });
  EXPECT_EQ(status, 0);
}

TEST_F(ProgressTest, TwoWritersAtOnceLoseNothing) {
  setDataFolder(data());
  ASSERT_TRUE(startKeeping());
  // The parent makes the store and closes it before forking, because an SQLite connection must not
  // be carried into a child. Each writer opens its own.
  runProgress.emplace();
  constexpr int kEach = 400;
  std::vector<pid_t> writers;
  for (int w = 0; w < 2; ++w) {
    const pid_t pid = fork();
    if (pid == 0) {
      setDataFolder(data());
      // Writer 0 records numbers 0 to 399 and writer 1 records 400 to 799, so `ms` runs from 1234
      // to 2033 without a repeat.
      for (int n = 0; n < kEach; ++n) record(sampleAnswer(w * kEach + n));
      // At least `kEach`, not exactly: the view may already include answers from the other writer.
      const bool ok = keeping() && view().answers >= kEach;
      // `_exit` runs no destructors, so the store is closed here by hand.
      runProgress.emplace();
      _exit(ok ? 0 : 1);
    }
    writers.push_back(pid);
  }
  for (const pid_t pid : writers) {
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  const std::vector<Answer> answers = storedAnswers(file());
  ASSERT_EQ(answers.size(), 2U * kEach);
  std::vector<int> ms;
  for (const Answer& a : answers) ms.push_back(a.ms);
  // `adjacent_find` sees only neighbours, so equal times must be brought together first. With 800
  // answers and no two alike, none was lost or doubled.
  std::sort(ms.begin(), ms.end());
  EXPECT_EQ(std::adjacent_find(ms.begin(), ms.end()), ms.end()) << "each answer once";
}

// What the tallies table adds up to must be what the answers themselves add up to: for
// answers stored one by one, and for a file of the first schema, whose tallies are made from
// its answers on opening.
void expectSameView(const ProgressView& got, const ProgressView& want) {
  auto same = [](const Tally& a, const Tally& b) {
    return a.questions == b.questions && a.firstTryRights == b.firstTryRights && a.rights == b.rights &&
           a.medianMs == b.medianMs;
  };
  EXPECT_EQ(got.answers, want.answers);
  EXPECT_TRUE(same(got.all, want.all));
  EXPECT_EQ(got.wrongPlaces, want.wrongPlaces);
  EXPECT_EQ(got.timeOuts, want.timeOuts);
  EXPECT_EQ(got.skips, want.skips);
  EXPECT_EQ(got.heard, want.heard);
  // The sizes are asserted before the loop indexes both lists. A failed ASSERT leaves only this
  // function; the calling test carries on.
  ASSERT_EQ(got.places.size(), want.places.size());
  for (std::size_t i = 0; i < got.places.size(); ++i) {
    EXPECT_EQ(got.places[i].place, want.places[i].place);
    EXPECT_TRUE(same(got.places[i].tally, want.places[i].tally)) << i;
  }
  ASSERT_EQ(got.notes.size(), want.notes.size());
  for (std::size_t i = 0; i < got.notes.size(); ++i) {
    EXPECT_EQ(got.notes[i].note, want.notes[i].note);
    EXPECT_TRUE(same(got.notes[i].tally, want.notes[i].tally)) << got.notes[i].note;
  }
  ASSERT_EQ(got.days.size(), want.days.size());
  for (std::size_t i = 0; i < got.days.size(); ++i) {
    EXPECT_EQ(got.days[i].daysAgo, want.days[i].daysAgo);
    EXPECT_EQ(got.days[i].range, want.days[i].range);
    EXPECT_TRUE(same(got.days[i].tally, want.days[i].tally)) << i;
  }
}

TEST_F(ProgressTest, TheTalliesAddUpAsTheAnswersDoStoredOrMigrated) {
  constexpr std::int64_t kDay = 86'400'000;
  const std::int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                               std::chrono::system_clock::now().time_since_epoch())
                               .count();
  constexpr std::array kOutcomes{Outcome::FirstTry, Outcome::WrongPlace, Outcome::AfterMisses,
                                 Outcome::TimeOut,  Outcome::Skip,       Outcome::Heard};
  constexpr std::array<const char*, 3> kNotes{"E4", "Ab6", "C5"};
  std::vector<int> rightMs;
  {
    OpenReport report;
    const auto store = ProgressStore::open(file(), report);
    ASSERT_NE(store, nullptr) << report.unavailable;
    for (int n = 0; n < 240; ++n) {
      Answer a = sampleAnswer(n);
      // Ages run from 0 to 39 days, six answers to each, so the list of days has both answers to
      // include and answers to leave out.
      a.atMs = now - (n % 40) * kDay;  // some older than the last 30 days
      a.range = 1 + n % 3;
      a.note = kNotes[static_cast<std::size_t>(n % 3)];
      a.notePlace = {1 + n % 6, n % 25};
      // 7 leaves 1 when divided by 6, so the index is simply `n % 6` and each of the six outcomes
      // comes up 40 times.
      a.outcome = kOutcomes[static_cast<std::size_t>(n * 7 % 6)];
      a.heard = n % 5 == 0;
      // Worked from left to right in whole numbers, this rounds down to a multiple of 24: 1000
      // becomes 41 * 24 = 984 and 2000 becomes 1992. Only eleven values occur, so the median is
      // taken over many equal times.
      a.ms = 1000 * (n % 11) / 24 * 24;  // display frames, with repeats
      if (isRight(a.outcome)) rightMs.push_back(a.ms);
      ASSERT_EQ(store->add(a), WriteResult::Done);
    }
    // Stands in for `startKeeping`: with this setting in the file, `setDataFolder` below takes the
    // store up by itself.
    ASSERT_EQ(store->setSetting("keep", "1"), WriteResult::Done);
  }
  // Adds up the raw answers without using the tallies, which gives the view an independent figure
  // to match.
  auto fromAnswers = [&] {
    ViewBuilder builder(now);
    OpenReport report;
    const auto store = ProgressStore::open(file(), report);
    store->forEachAnswer([&](const Answer& a) { builder.add(a); });
    return builder.finish();
  };
  const ProgressView want = fromAnswers();
  EXPECT_EQ(want.all.medianMs, medianOf(rightMs)) << "the median of the times themselves";

  setDataFolder(data());
  ASSERT_TRUE(keeping());
  expectSameView(view(), want);
  runProgress.emplace();

  // The same file as the first schema wrote it: no tallies table.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
  // Takes the file back to schema 1 by dropping the tallies and the two later columns as well as
  // lowering the version. The next opening then has to rebuild the tallies from the answers, and
  // must reach the same view as before.
  ASSERT_EQ(sqlite3_exec(db,
                         "DROP TABLE tallies; ALTER TABLE answers DROP COLUMN position;"
                         " ALTER TABLE answers DROP COLUMN direction; PRAGMA user_version = 1",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  setDataFolder(data());
  ASSERT_TRUE(keeping()) << unavailable();
  expectSameView(view(), want);
}

TEST(ProgressView, AddsUpPlacesNotesAndDays) {
  constexpr std::int64_t kDay = 86'400'000;
  const std::int64_t now = 20'000 * kDay + 5'000;
  ViewBuilder builder(now);
  // Going back whole days keeps the time of day, so `daysAgo` alone decides which day an answer
  // falls in.
  auto answer = [&](std::string note, NeckPlace place, Outcome outcome, int ms, int range, int daysAgo) {
    builder.add(Answer{.atMs = now - daysAgo * kDay,
                       .range = range,
                       .note = std::move(note),
                       .notePlace = place,
                       .outcome = outcome,
                       .ms = ms});
  };
  answer("E4", {6, 12}, Outcome::FirstTry, 1000, 1, 0);
  answer("E4", {6, 12}, Outcome::WrongPlace, 400, 1, 0);
  answer("E4", {6, 12}, Outcome::AfterMisses, 3000, 1, 0);
  answer("E4", {6, 12}, Outcome::FirstTry, 2000, 1, 1);
  answer("B5", {3, 16}, Outcome::TimeOut, 1500, 1, 1);
  answer("B5", {3, 16}, Outcome::Skip, 700, 2, 40);  // too old for the days
  const ProgressView v = builder.finish();
  EXPECT_EQ(v.answers, 6);
  // Five questions from six answers: a wrong place is counted on its own and does not close a
  // question.
  EXPECT_EQ(v.all.questions, 5);
  EXPECT_EQ(v.all.firstTryRights, 2);
  EXPECT_EQ(v.all.rights, 3);
  // The median of the right answers' times, 1000, 2000 and 3000. The 400 ms of the wrong place and
  // the times of the time-out and skip stay out of it.
  EXPECT_EQ(v.all.medianMs, 2000);
  EXPECT_EQ(v.wrongPlaces, 1);
  EXPECT_EQ(v.timeOuts, 1);
  EXPECT_EQ(v.skips, 1);
  ASSERT_EQ(v.places.size(), 2U);
  EXPECT_EQ(v.places[0].place, (NeckPlace{3, 16}));
  EXPECT_EQ(v.places[0].tally.questions, 2);
  EXPECT_EQ(v.places[1].tally.medianMs, 2000);
  // E4's place has three questions, all answered right in the end, but only two at the first try;
  // accuracy counts just those two.
  EXPECT_DOUBLE_EQ(v.places[1].tally.accuracy(), 2.0 / 3);
  ASSERT_EQ(v.notes.size(), 2U);
  EXPECT_EQ(v.notes[0].note, "B5") << "most missed first";
  EXPECT_EQ(v.notes[0].tally.misses(), 2);
  // The skip of 40 days ago is in the totals above but makes no day of its own, which leaves today
  // and yesterday.
  ASSERT_EQ(v.days.size(), 2U);
  EXPECT_EQ(v.days[0].daysAgo, 0);
  EXPECT_EQ(v.days[0].tally.questions, 2);
  // Today's right answers took 1000 and 3000 ms; with an even number of times the median is the
  // mean of the middle two.
  EXPECT_EQ(v.days[0].tally.medianMs, 2000);
  EXPECT_EQ(v.days[1].tally.questions, 2);
}

}  // namespace
}  // namespace gn::progress
