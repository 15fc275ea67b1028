// The progress store's costs on the frame's thread: storing one answer (the answer and its
// share of the running tallies in one transaction in the WAL, unsynced), and opening "My
// progress" over 100 000 stored answers (reading the tallies, adding them up and painting
// the page at 1280×720). References in the same run: appending one line of the same answer
// to a plain file (the least a lasting store does), painting the same page with nothing
// stored, and bare SQLite queries stepping through the same tallies and through every answer.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>

#include "display/stage.h"
#include "exercises/note_catalogue.h"
#include "music/fretboard.h"
#include "progress/progress_screen.h"
#include "render/headless_renderer.h"
#include "store/progress.h"
#include "store/progress_store.h"

namespace {

namespace fs = std::filesystem;

// Now, so that the page's last 30 days hold half of the answers written below.
std::int64_t nowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}
using gn::progress::Answer;
using gn::progress::Outcome;

fs::path scratch(const std::string& name) {
  const fs::path dir = fs::temp_directory_path() / ("gn-progress-bench-" + std::to_string(getpid())) / name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// An answer as a drill gives one: a note of a range, found, missed or skipped, in a second or few.
Answer drillAnswer(std::mt19937& rng, std::int64_t atMs) {
  using namespace gn::content::exercises;
  const int range = std::uniform_int_distribution(1, 3)(rng);
  const int question = std::uniform_int_distribution(1, kQuestionCount)(rng);
  const gn::music::NoteName note = questionNote(range, question);
  const auto place =
      gn::music::placeOf(gn::music::writtenPitch(note), kRangeFrets[static_cast<std::size_t>(range - 1)]);
  const int roll = std::uniform_int_distribution(0, 9)(rng);
  const Outcome outcome = roll < 6   ? Outcome::FirstTry
                          : roll < 8 ? Outcome::WrongPlace
                          : roll < 9 ? Outcome::AfterMisses
                                     : Outcome::TimeOut;
  Answer a{.atMs = atMs,
           .track = "zoom",
           .language = "en",
           .exercise = range,
           .range = range,
           .timed = outcome == Outcome::TimeOut,
           .note = std::string(questionNoteText(range, question)),
           .notePlace = {place->string, place->fret},
           .outcome = outcome,
           // A drill times its answers in display frames, as here: 0.4 s to 4 s at 24 a second.
           .ms = std::uniform_int_distribution(10, 96)(rng) * 1000 / 24};
  if (outcome != Outcome::TimeOut) a.tapped = a.notePlace;
  return a;
}

void BM_StoreOneAnswer(benchmark::State& state) {
  const gn::progress::RunProgress run;  // a fresh run's progress, closed at the end
  const fs::path dir = scratch("store");
  gn::progress::setDataFolder(dir.string());
  gn::progress::startKeeping();
  std::mt19937 rng(1);
  const Answer answer = drillAnswer(rng, 1'766'700'000'000);
  for (auto _ : state) gn::progress::record(answer);
  state.counters["answers"] = static_cast<double>(gn::progress::view().answers);
  fs::remove_all(dir);
}
BENCHMARK(BM_StoreOneAnswer)->Unit(benchmark::kMicrosecond)->Iterations(5000);

void BM_ReferenceAppendALine(benchmark::State& state) {
  const fs::path dir = scratch("line");
  const int fd = open((dir / "answers.csv").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  const std::string line = "2025-12-26T01:45:00.123Z,zoom,en,1,1,0,0,E4,6,12,6,12,first_try,1234,0\n";
  for (auto _ : state) benchmark::DoNotOptimize(write(fd, line.data(), line.size()));
  close(fd);
  fs::remove_all(dir);
}
BENCHMARK(BM_ReferenceAppendALine)->Unit(benchmark::kMicrosecond)->Iterations(5000);

// 100 000 answers over the last 60 days, written once for the page's benchmarks.
const fs::path& storedAnswers() {
  static const fs::path dir = [] {
    const fs::path d = scratch("open");
    gn::progress::OpenReport report;
    auto store = gn::progress::ProgressStore::open((d / "progress.sqlite").string(), report);
    std::mt19937 rng(2);
    constexpr int kAnswers = 100'000;
    const std::int64_t now = nowMs();
    for (int i = 0; i < kAnswers; ++i) store->add(drillAnswer(rng, now - (kAnswers - i) * 51'840LL));
    store->setSetting("keep", "1");
    return d;
  }();
  return dir;
}

// Each time: the page opened (the tallies read and added up) and painted. `firstInRun`: as
// the first opening of a run, at the very moment the store was opened; else as a later one,
// after one more answer was stored.
void openPage(benchmark::State& state, bool withAnswers, bool firstInRun) {
  const gn::progress::RunProgress run;  // a fresh run's progress, closed at the end
  gn::Stage stage;
  gn::progress::setDataFolder(withAnswers ? storedAnswers().string() : scratch("empty").string());
  if (!withAnswers) gn::progress::startKeeping();
  gn::render::HeadlessRenderer renderer;
  auto screen = gn::Clip::create<gn::content::progress_screen::ProgressScreen>();
  std::mt19937 rng(3);
  for (auto _ : state) {
    state.PauseTiming();
    if (firstInRun) {
      gn::progress::setDataFolder(storedAnswers().string());
    } else if (withAnswers) {
      gn::progress::record(drillAnswer(rng, nowMs()));
    }
    state.ResumeTiming();
    screen->open(stage, gn::content::Language::English);
    renderer.render(stage);
    screen->close();
  }
  state.counters["answers"] = static_cast<double>(screen->shown().answers);
}

void BM_OpenMyProgressOver100kAnswersAtOnce(benchmark::State& state) { openPage(state, true, true); }
BENCHMARK(BM_OpenMyProgressOver100kAnswersAtOnce)->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_OpenMyProgressOver100kAnswersAgain(benchmark::State& state) { openPage(state, true, false); }
BENCHMARK(BM_OpenMyProgressOver100kAnswersAgain)->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_ReferenceOpenMyProgressWithNothingStored(benchmark::State& state) { openPage(state, false, false); }
BENCHMARK(BM_ReferenceOpenMyProgressWithNothingStored)->Unit(benchmark::kMillisecond)->MinTime(2);

// The least opening the page can cost: a bare query stepping through the same tallies
// (every column read, nothing added up or painted) on a connection of its own.
void BM_ReferenceBareQueryOfTheTallies(benchmark::State& state) {
  sqlite3* db = nullptr;
  sqlite3_open_v2((storedAnswers() / "progress.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* select = nullptr;
  sqlite3_prepare_v2(db, "SELECT kind, key, note, ms, questions, first_try FROM tallies", -1, &select,
                     nullptr);
  std::int64_t rows = 0;
  for (auto _ : state) {
    rows = 0;
    std::int64_t sum = 0;
    while (sqlite3_step(select) == SQLITE_ROW) {
      sum += sqlite3_column_int64(select, 0) + sqlite3_column_int64(select, 1) +
             sqlite3_column_bytes(select, 2) + sqlite3_column_int64(select, 3) +
             sqlite3_column_int64(select, 4) + sqlite3_column_int64(select, 5);
      ++rows;
    }
    sqlite3_reset(select);
    benchmark::DoNotOptimize(sum);
  }
  state.counters["rows"] = static_cast<double>(rows);
  sqlite3_finalize(select);
  sqlite3_close(db);
}
BENCHMARK(BM_ReferenceBareQueryOfTheTallies)->Unit(benchmark::kMillisecond)->MinTime(2);

// What opening the page read before the tallies were kept: every answer, from a bare query.
void BM_ReferenceBareQueryOfEveryAnswer(benchmark::State& state) {
  sqlite3* db = nullptr;
  sqlite3_open_v2((storedAnswers() / "progress.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* select = nullptr;
  sqlite3_prepare_v2(
      db, "SELECT at_ms, neck_range, note, note_string, note_fret, outcome, ms, heard FROM answers", -1,
      &select, nullptr);
  std::int64_t rows = 0;
  for (auto _ : state) {
    rows = 0;
    std::int64_t sum = 0;
    while (sqlite3_step(select) == SQLITE_ROW) {
      for (int c = 0; c < 8; ++c) sum += sqlite3_column_int64(select, c);
      ++rows;
    }
    sqlite3_reset(select);
    benchmark::DoNotOptimize(sum);
  }
  state.counters["rows"] = static_cast<double>(rows);
  sqlite3_finalize(select);
  sqlite3_close(db);
}
BENCHMARK(BM_ReferenceBareQueryOfEveryAnswer)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace
