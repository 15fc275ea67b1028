/*
 * Opens and closes the learner's progress store, puts answers in it and adds them up for show,
 * working on the State that state() picks. Answers are let in while `keeping` is set and a store
 * is open; they pass through a queue, so they are written in the order given. A write's result
 * goes to handled(), which may swap the store for a fresh one or close it, so code that writes
 * looks at `store` again afterwards. Changes raise one counter, which revision() hands out and
 * lastSection() uses to know when its copy is old.
 */
#include "store/progress.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>

#include "files/replace_file.h"
#include "listen/hearing.h"
#include "settings/run_settings.h"
#include "store/persist.h"
#include "store/progress_store.h"
#include "trace/trace.h"

namespace gn::progress {

struct State {
  std::string folder;
  std::unique_ptr<ProgressStore> store;
  bool keeping = false;
  std::string unavailable;
  std::string setAsideAs;
  std::deque<Answer> waiting;  ///< answers another instance kept us from writing yet
  /// The last section as read at `lastSectionRevision` (asked for on every frame of the home
  /// screen; read again only after a change).
  std::optional<std::pair<std::string, std::string>> lastSection;
  // The counter starts at 0 and only goes up, so -1 makes the first call read the store.
  long lastSectionRevision = -1;
};

State& state();  // the newest alive run's (below)

namespace {

constexpr std::string_view kKeepKey = "keep";
constexpr std::string_view kListenKey = "listening";
constexpr std::string_view kHandKey = "left_handed";
constexpr std::string_view kTrackKey = "track";
constexpr std::string_view kLanguageKey = "language";
constexpr std::string_view kFileName = "progress.sqlite";

constinit alive::AliveChain<RunProgress> runProgresses;
// Counts changes across runs: a run's progress that comes or goes counts as one, so that what
// is shown of an earlier run's progress is shown again.
long changes = 0;
// The settings' hook is one per process, like the settings' listener it sets.
bool followingSettings = false;

std::int64_t nowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void changed() {
  ++changes;
  persist::changed();
}

// Answers still waiting are dropped with the store. `why` is a string of its own, so a reason
// built from the store's last error outlives the reset.
void turnOff(std::string why) {
  State& s = state();
  s.store.reset();
  s.keeping = false;
  s.waiting.clear();
  s.unavailable = std::move(why);
  trace::write("progress is not kept: " + s.unavailable);
  changed();
}

bool open() {
  State& s = state();
  OpenReport report;
  s.store = ProgressStore::open(storePath(), report);
  // Only a new name replaces the old one, so a later clean open does not wipe what setAsideAs()
  // tells the learner. `keeping` is left for the caller to set.
  if (!report.setAsideAs.empty()) s.setAsideAs = report.setAsideAs;
  if (!s.store) {
    turnOff(report.unavailable);
    return false;
  }
  s.unavailable.clear();
  changed();
  return true;
}

// A write that failed: another instance may be busy (try again with the next answer), the
// file may have turned out damaged (kept aside, a fresh store started), or the disk refused.
bool handled(WriteResult result) {
  State& s = state();
  switch (result) {
    case WriteResult::Done:
    case WriteResult::Busy:
      return true;
    case WriteResult::Corrupt: {
      // The damaged file is closed before it is moved. True from here means a different store is
      // now open.
      s.store.reset();
      std::string aside;
      if (ProgressStore::setAside(storePath(), aside)) s.setAsideAs = aside;
      return open();
    }
    case WriteResult::Failed:
      // The error text is read here, while the store that holds it is still open: turnOff() closes
      // it.
      turnOff(s.store->lastError().empty() ? storePath() : storePath() + ": " + s.store->lastError());
      return false;
  }
  return false;
}

void writeSetting(std::string_view key, std::string_view value) {
  State& s = state();
  if (s.store) handled(s.store->setSetting(key, value));
  persist::changed();
}

void writeSettings() {
  writeSetting(kListenKey, run_settings::listening() ? "1" : "0");
  writeSetting(kHandKey, run_settings::leftHanded() ? "1" : "0");
}

void followSettings() {
  if (followingSettings) return;
  followingSettings = true;
  // The state is looked up when a setting changes, not captured, so this one hook serves whichever
  // run is newest by then.
  run_settings::setChangeListener([] {
    if (state().keeping) writeSettings();
  });
}

void flushWaiting() {
  State& s = state();
  // An answer leaves the queue only once it is written. With A, B and C waiting, if A is Done and
  // B is Busy, B and C stay for the next record() or view(). After a damaged file the same front
  // answer is tried again in the fresh store, and the loop ends if handled() closed the store.
  while (s.store && !s.waiting.empty()) {
    const WriteResult result = s.store->add(s.waiting.front());
    if (result == WriteResult::Busy) return;
    if (result == WriteResult::Done) {
      s.waiting.pop_front();
      continue;
    }
    if (!handled(result)) return;
  }
}

}  // namespace

State& state() {
  if (RunProgress* run = runProgresses.newest()) return *run->state_;
  static State withoutARun;
  return withoutARun;
}

// `state_` is built before the link, so a run that state() finds in the chain already has a State
// to give.
RunProgress::RunProgress() : state_(std::make_unique<State>()), alive_(runProgresses, *this) { ++changes; }

RunProgress::~RunProgress() { ++changes; }

std::string defaultDataFolder() {
  namespace fs = std::filesystem;
#ifdef __EMSCRIPTEN__
  return "/persistent/guitar-notes";  // the page's folder kept in the browser's storage
#endif
  // A relative XDG_DATA_HOME is passed over: with "data" there and HOME at "/home/me", the folder
  // is "/home/me/.local/share/guitar-notes". With neither usable the result is empty, and
  // startKeeping() refuses.
  if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && fs::path(data).is_absolute())
    return (fs::path(data) / "guitar-notes").string();
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
    return (fs::path(home) / ".local/share/guitar-notes").string();
  return {};
}

void setDataFolder(std::string folder) {
  State& s = state();
  s.store.reset();
  s.keeping = false;
  s.folder = std::move(folder);
  // Counted before resume(), which returns without counting when the new folder holds no store.
  changed();
  resume();
}

std::string storePath() {
  State& s = state();
  // The default is worked out once and kept in the State. startKeeping() relies on this: it calls
  // storePath() before it hands `folder` to persist::ready().
  if (s.folder.empty()) s.folder = defaultDataFolder();
  if (s.folder.empty()) return {};
  return (std::filesystem::path(s.folder) / kFileName).string();
}

void resume() {
  State& s = state();
  const std::string path = storePath();
  std::error_code error;
  // The error code form keeps a folder that cannot be read from throwing at launch.
  if (path.empty() || !std::filesystem::exists(path, error)) return;
  if (!open()) return;
  if (s.store->setting(kKeepKey) != "1") {
    s.store.reset();  // kept, but not to be added to
    return;
  }
  s.keeping = true;
  if (const auto hand = s.store->setting(kHandKey)) run_settings::setLeftHanded(*hand == "1");
  if (s.store->setting(kListenKey) == "1") listen::setListening(true);
  followSettings();
  changed();
}

bool keeping() { return state().keeping; }

bool startKeeping() {
  State& s = state();
  if (s.keeping) return true;
  if (storePath().empty()) {
    turnOff("no folder to keep it in (neither XDG_DATA_HOME nor HOME is set)");
    return false;
  }
  if (!persist::ready(s.folder)) {
    turnOff("the page's storage is not open yet");
    return false;
  }
  if (!s.store && !open()) return false;
  s.keeping = true;
  writeSetting(kKeepKey, "1");
  writeSettings();
  followSettings();
  changed();
  // Not simply true: the settings written above may have failed and turned keeping off again.
  return s.keeping;
}

void stopKeeping(bool deleteStored) {
  State& s = state();
  if (deleteStored) {
    // Cleared first, or deleteStored() would start a fresh store. The call needs its namespace
    // because the parameter hides the function's name.
    s.keeping = false;
    progress::deleteStored();
    return;
  }
  if (s.keeping) {
    flushWaiting();
    writeSetting(kKeepKey, "0");
  }
  s.store.reset();
  s.keeping = false;
  s.waiting.clear();
  changed();
}

bool deleteStored() {
  State& s = state();
  s.store.reset();
  s.waiting.clear();
  const bool removed = ProgressStore::removeFiles(storePath());
  changed();
  if (s.keeping) {
    // startKeeping() returns at once while this is set, so it is cleared to have a fresh store
    // made. The run's settings are written again, but the remembered track and language are gone.
    s.keeping = false;
    startKeeping();
  }
  return removed;
}

bool anythingStored() {
  // While keeping, the store's file exists even with no answer in it, so the answers are counted
  // instead.
  if (state().keeping) return view().answers > 0;
  std::error_code ignored;
  return std::filesystem::exists(storePath(), ignored);
}

void refuseStorage(std::string why) { turnOff(std::move(why)); }

const std::string& unavailable() { return state().unavailable; }
const std::string& setAsideAs() { return state().setAsideAs; }

void record(const Answer& answer) {
  State& s = state();
  if (!s.keeping || !s.store) return;
  Answer stamped = answer;
  if (stamped.atMs == 0) stamped.atMs = nowMs();
  // Queued even when nothing waits, so a new answer cannot overtake one held back by a busy store.
  s.waiting.push_back(std::move(stamped));
  flushWaiting();
  changed();
}

void rememberSection(std::string_view track, std::string_view language) {
  State& s = state();
  if (!s.keeping || !s.store) return;
  // A section already stored costs no write and leaves the counter alone. A setting not stored yet
  // compares as different, so it is written.
  if (s.store->setting(kTrackKey) == track && s.store->setting(kLanguageKey) == language) return;
  writeSetting(kTrackKey, track);
  writeSetting(kLanguageKey, language);
  // Only the counter: writeSetting() has already told persist.
  ++changes;
}

std::optional<std::pair<std::string, std::string>> lastSection() {
  State& s = state();
  if (!s.keeping || !s.store) return std::nullopt;
  if (s.lastSectionRevision == changes) return s.lastSection;
  auto track = s.store->setting(kTrackKey);
  auto language = s.store->setting(kLanguageKey);
  s.lastSection.reset();
  // Both settings are needed; with one missing the result is none, and that is remembered for this
  // revision too.
  if (track && language) s.lastSection = std::pair{std::move(*track), std::move(*language)};
  s.lastSectionRevision = changes;
  return s.lastSection;
}

ProgressView view() {
  State& s = state();
  ViewBuilder builder(nowMs());
  if (!s.keeping || !s.store) return builder.finish();
  flushWaiting();
  // The store keeps the tallies up to date with every answer, whoever stored it: reading
  // them is reading one small table.
  if (s.store &&
      !s.store->forEachTallyRow(builder.firstDayKey(), [&](const TallyRow& row) { builder.add(row); })) {
    // A failed read is treated as a damaged file. The builder may hold some of the rows by then,
    // so an empty view is returned instead of a partial sum.
    handled(WriteResult::Corrupt);
    return ViewBuilder(nowMs()).finish();
  }
  return builder.finish();
}

// Each of these two adds up the whole view again; a caller that wants both does better to call
// view() once.
std::vector<PlaceTally> placeTallies() { return view().places; }
std::vector<NoteTally> noteTallies() { return view().notes; }

std::string summary() {
  if (!keeping()) return unavailable().empty() ? "off" : "off; " + unavailable();
  const ProgressView v = view();
  return "answers " + std::to_string(v.answers) + "; right " + std::to_string(v.all.rights) + "; first try " +
         std::to_string(v.all.firstTryRights) + "; wrong places " + std::to_string(v.wrongPlaces) +
         "; time-outs " + std::to_string(v.timeOuts) + "; skips " + std::to_string(v.skips) + "; heard " +
         std::to_string(v.heard) + "; median " + std::to_string(v.all.medianMs) + " ms";
}

bool exportCsv(const std::string& path, std::string& why) {
  State& s = state();
  if (!s.keeping || !s.store) {
    why = "progress is not kept: nothing to export";
    return false;
  }
  // Gives waiting answers a chance to be in the file; those a busy store still refuses are left
  // out.
  flushWaiting();
  if (!files::replaceFile(path, [&](std::FILE* out) { return writeCsv(*s.store, out); })) {
    why = "cannot write " + path;
    return false;
  }
  return true;
}

std::optional<Exported> exportForLearner(std::string& why) {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char name[64];
  // The name takes 41 characters and its end mark, well within the 64. It is in UTC and goes down
  // to the second, so two exports within one second share a name.
  std::strftime(name, sizeof name, "guitar-notes-progress-%Y%m%d-%H%M%S.csv", &utc);
#ifdef __EMSCRIPTEN__
  // Written in the page's memory, then handed to the browser.
  const std::string path = std::string("/tmp/") + name;
#else
  const std::string path = (std::filesystem::path(state().folder) / name).string();
#endif
  if (!exportCsv(path, why)) return std::nullopt;
#ifdef __EMSCRIPTEN__
  if (!persist::offerDownload(path, name)) {
    why = "the page cannot offer the file";
    return std::nullopt;
  }
  return Exported{.downloaded = true, .where = name};
#else
  return Exported{.downloaded = false, .where = path};
#endif
}

long revision() { return changes; }

}  // namespace gn::progress
