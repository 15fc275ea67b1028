/*
 * Keeps drill answers, their running tallies and the settings in one SQLite file. Opening
 * connects, works out what sort of file is there, switches it to WAL, migrates the schema and
 * prepares the statements that later calls share. An answer and its tally rows go in together, so
 * the two tables agree. Since the statements are kept and reused, each must be reset after
 * stepping before it can be bound again. SQLite's result codes travel up as plain ints and become
 * a reason text or a WriteResult at the public methods.
 */
#include "store/progress_store.h"

#include <sqlite3.h>

#include <array>
#include <cerrno>
#include <cinttypes>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <span>
#include <system_error>

#include "store/sqlite_library.h"
#include "store/tally_rows.h"

namespace gn::progress {
namespace {

namespace fs = std::filesystem;

// Each step takes the schema from the version before it to its own; a file is brought up
// to date by the steps it has not had, in one transaction.
constexpr std::string_view kVersion1[] = {
    "CREATE TABLE answers ("
    " id INTEGER PRIMARY KEY,"
    " at_ms INTEGER NOT NULL,"
    " track TEXT NOT NULL,"
    " language TEXT NOT NULL,"
    " exercise INTEGER NOT NULL,"
    " neck_range INTEGER NOT NULL,"
    " timed INTEGER NOT NULL,"
    " bare_neck INTEGER NOT NULL,"
    " note TEXT NOT NULL,"
    " note_string INTEGER NOT NULL,"
    " note_fret INTEGER NOT NULL,"
    " tapped_string INTEGER,"
    " tapped_fret INTEGER,"
    " outcome TEXT NOT NULL,"
    " ms INTEGER NOT NULL,"
    " heard INTEGER NOT NULL)",
    "CREATE INDEX answers_by_time ON answers (at_ms)",
    "CREATE TABLE settings (key TEXT PRIMARY KEY, value TEXT NOT NULL)",
};
// The running tallies (see store/tally_rows.h), filled from the answers a file already has;
// from then on each answer adds to them in its own transaction.
static_assert(kOutcomeWords[0] == "first_try" && kOutcomeWords[1] == "after_misses" &&
                  kOutcomeWords[2] == "wrong_place" && kOutcomeWords[3] == "time_out" &&
                  kOutcomeWords[4] == "skip" && kOutcomeWords[5] == "heard" && kOutcomeWords[6] == "missed",
              "the tallies' outcome keys below follow this order");
// Minus 1 marks a question that was not answered right, so its time stays out of the medians while
// the question still counts.
#define GN_RIGHT_MS "CASE WHEN outcome IN ('first_try', 'after_misses') THEN ms ELSE -1 END"
// A comparison in SQLite yields 1 or 0, so the sum counts the rows that match.
#define GN_FIRST_TRY "sum(outcome = 'first_try')"
// These four outcomes end a question. The others are counted by outcome in kind 4 but must not add
// a question here, or one question with two wrong taps would count three times.
#define GN_CLOSING " WHERE outcome IN ('first_try', 'after_misses', 'time_out', 'skip')"
// The first column is the tally's kind, and the key packs what it is about: string 6, fret 3 gives
// 6 * 32 + 3 = 195, and day 20000 with range 2 gives 20000 * 4 + 2 = 80002. The packing must stay
// in step with the rows that add() writes later, or old and new answers would land under different
// keys. Kind 5 needs its HAVING, because a count without GROUP BY returns a row of zero even for
// an empty table.
constexpr std::string_view kVersion2[] = {
    "CREATE TABLE tallies ("
    " kind INTEGER NOT NULL,"
    " key INTEGER NOT NULL,"
    " note TEXT NOT NULL,"
    " ms INTEGER NOT NULL,"
    " questions INTEGER NOT NULL,"
    " first_try INTEGER NOT NULL,"
    " PRIMARY KEY (kind, key, note, ms)) WITHOUT ROWID",
    "INSERT INTO tallies SELECT 0, 0, '', " GN_RIGHT_MS " AS m, count(*), " GN_FIRST_TRY
    " FROM answers" GN_CLOSING " GROUP BY m",
    "INSERT INTO tallies SELECT 1, note_string * 32 + note_fret AS k, '', " GN_RIGHT_MS
    " AS m, count(*), " GN_FIRST_TRY " FROM answers" GN_CLOSING " GROUP BY k, m",
    "INSERT INTO tallies SELECT 2, 0, note, " GN_RIGHT_MS " AS m, count(*), " GN_FIRST_TRY
    " FROM answers" GN_CLOSING " GROUP BY note, m",
    "INSERT INTO tallies SELECT 3, (at_ms / 86400000) * 4 + neck_range AS k, '', " GN_RIGHT_MS
    " AS m, count(*), " GN_FIRST_TRY " FROM answers" GN_CLOSING " GROUP BY k, m",
    // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): one statement, written over three lines
    ("INSERT INTO tallies SELECT 4, CASE outcome WHEN 'first_try' THEN 0 WHEN 'after_misses' THEN 1"
     " WHEN 'wrong_place' THEN 2 WHEN 'time_out' THEN 3 WHEN 'skip' THEN 4 ELSE 5 END AS k, '', -1,"
     " count(*), 0 FROM answers GROUP BY k"),
    "INSERT INTO tallies SELECT 5, 0, '', -1, count(*), 0 FROM answers WHERE heard <> 0 HAVING count(*) > 0",
};
#undef GN_RIGHT_MS
#undef GN_FIRST_TRY
#undef GN_CLOSING
// The practice drill's answers: the position and direction chosen (empty for the lessons').
// No older file holds a "missed" answer, so the tallies need nothing more.
constexpr std::string_view kVersion3[] = {
    "ALTER TABLE answers ADD COLUMN position TEXT NOT NULL DEFAULT ''",
    "ALTER TABLE answers ADD COLUMN direction TEXT NOT NULL DEFAULT ''",
};
// Entry n takes a file from version n to n + 1, so the order is fixed. Raising kSchemaVersion
// without adding a step here still compiles: the last span would be empty, and files would be
// marked with a version whose changes they never got.
constexpr std::array<std::span<const std::string_view>, ProgressStore::kSchemaVersion> kMigrations{
    std::span<const std::string_view>(kVersion1), std::span<const std::string_view>(kVersion2),
    std::span<const std::string_view>(kVersion3)};

// The insert and the full read both use this order. Bound parameters count from 1 and result
// columns from 0, so outcome is parameter 13 in add() and column 12 in forEachAnswer(). A new
// column belongs at the end, with both methods and the parameter list extended.
constexpr std::string_view kColumns =
    "at_ms, track, language, exercise, neck_range, timed, bare_neck, note, note_string, note_fret,"
    " tapped_string, tapped_fret, outcome, ms, heard, position, direction";

// Extended codes keep the primary code in their low byte: SQLITE_CORRUPT_VTAB is 267, and 267 &
// 0xFF is 11, SQLITE_CORRUPT. Comparing the whole code would miss such variants.
bool isDamage(int code) {
  const int primary = code & 0xFF;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Picks the text by primary code, so extended variants read alike; `detail` appears just for codes
// without a wording of their own.
std::string reasonFor(const std::string& path, int code, const std::string& detail) {
  switch (code & 0xFF) {
    case SQLITE_READONLY:
      return path + ": read-only";
    case SQLITE_FULL:
      return path + ": the disk is full";
    case SQLITE_CANTOPEN:
      return path + ": cannot be opened or made";
    default:
      return path + ": " + detail;
  }
}

std::optional<std::int64_t> pragmaNumber(const sql::Database& db, std::string_view pragma, int& code) {
  sql::Statement statement(db, pragma);
  if (!statement.prepared()) {
    code = statement.code();
    return std::nullopt;
  }
  code = statement.step();
  if (code != SQLITE_ROW) return std::nullopt;
  const std::int64_t value = statement.integer(0);
  code = SQLITE_OK;
  return value;
}

// "progress.sqlite.unreadable-20261226-014500", with "-2", "-3" … should that name be taken.
std::string asideName(const std::string& path) {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
  // The stamp has a resolution of one second, so two files set aside within the same second need
  // the number that the loop adds.
  std::string name = path + ".unreadable-" + stamp;
  for (int n = 2; fs::exists(name); ++n) name = path + ".unreadable-" + stamp + "-" + std::to_string(n);
  return name;
}

}  // namespace

// The connection to the file must be let go before this is called. `asideAs` is filled in before
// the rename is tried, so it names a real file only when the result is true.
bool ProgressStore::setAside(const std::string& path, std::string& asideAs) {
  asideAs = asideName(path);
  std::error_code error;
  fs::rename(path, asideAs, error);
  if (error) return false;
  // The journal belongs to the damaged file: it goes with it; the index of shared memory
  // is only a cache.
  fs::rename(path + "-wal", asideAs + "-wal", error);
  // The errors of these last two steps do not change the result: there may be no journal to move,
  // and the main file already has its new name.
  fs::remove(path + "-shm", error);
  return true;
}

namespace {

// Decides what open() does next: Ours and Fresh go on to the migration, Foreign and Damaged are
// renamed aside, Newer and Failed end the opening with the file left where it is.
enum class FileKind { Ours, Fresh, Foreign, Damaged, Newer, Failed };

// SQLite does not read the file's header until the first query, so a damaged file can pass
// connect() and show itself here. Damage is kept apart from other failures because it leads to a
// rename; a busy or unreadable disk must not cost the user their file.
FileKind inspect(const sql::Database& db, int& code) {
  const auto id = pragmaNumber(db, "PRAGMA application_id", code);
  if (!id) return isDamage(code) ? FileKind::Damaged : FileKind::Failed;
  const auto version = pragmaNumber(db, "PRAGMA user_version", code);
  if (!version) return isDamage(code) ? FileKind::Damaged : FileKind::Failed;
  // The version is compared for our own files alone, since another program may use user_version
  // for its own purposes.
  if (*id == ProgressStore::kApplicationId) {
    return *version > ProgressStore::kSchemaVersion ? FileKind::Newer : FileKind::Ours;
  }
  const auto objects = pragmaNumber(db, "SELECT count(*) FROM sqlite_schema", code);
  if (!objects) return isDamage(code) ? FileKind::Damaged : FileKind::Failed;
  // A file just made has application id 0 and an empty schema. With id 0 but a table in it, it
  // belongs to something else and counts as Foreign.
  return *id == 0 && *objects == 0 ? FileKind::Fresh : FileKind::Foreign;
}

// Brings the schema up to this build's version in one write transaction, which also shows
// at once whether the file can be written at all.
int migrate(const sql::Database& db) {
  // IMMEDIATE takes the write lock at once, so two instances starting together cannot both run the
  // same steps.
  int code = sql::run(db, "BEGIN IMMEDIATE");
  if (code != SQLITE_DONE) return code;
  // Read again inside the lock, because another instance may have migrated the file since
  // inspect() looked at it.
  auto version = pragmaNumber(db, "PRAGMA user_version", code);
  if (version) {
    // A file at version 1 runs entries 1 and 2, kVersion2 and then kVersion3; one already at
    // version 3 runs none. The test on `code` ends the outer loop after the inner one has broken
    // off.
    for (auto step = *version; step < ProgressStore::kSchemaVersion && code == SQLITE_OK; ++step) {
      for (const std::string_view statement : kMigrations[static_cast<std::size_t>(step)]) {
        code = sql::run(db, statement);
        if (code != SQLITE_DONE) break;
        // sql::run reports success as SQLITE_DONE, while the loop and the checks after it look for
        // SQLITE_OK.
        code = SQLITE_OK;
      }
    }
    // Pragmas take no bound values; these two are numbers of our own.
    if (code == SQLITE_OK && *version < ProgressStore::kSchemaVersion) {
      // Id and version are set within the same transaction as the tables. If anything fails, the
      // rollback undoes the marks too, and the next opening starts from the old version.
      code = sql::run(db, "PRAGMA application_id = " + std::to_string(ProgressStore::kApplicationId));
      if (code == SQLITE_DONE)
        code = sql::run(db, "PRAGMA user_version = " + std::to_string(ProgressStore::kSchemaVersion));
      if (code == SQLITE_DONE) code = SQLITE_OK;
    }
  }
  if (code != SQLITE_OK) {
    // The rollback's own result is dropped so that the caller gets the code of the first failure.
    sql::run(db, "ROLLBACK");
    return code;
  }
  // COMMIT can fail too, on a full disk for instance, and then its code is what open() sees.
  code = sql::run(db, "COMMIT");
  return code == SQLITE_DONE ? SQLITE_OK : code;
}

sql::Database connect(const std::string& path, int& code) {
  sqlite3* handle = nullptr;
  code = sql::sqliteLibrary().open(path.c_str(), &handle,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  // SQLite usually gives a handle even when opening fails, so it is wrapped before the code is
  // checked; the caller can then still read the error text from it.
  sql::Database db(handle);
  if (code != SQLITE_OK) return db;
  // One thread uses the connection: no mutex around every call (a tenth of a 100 000-answer scan).
  sql::sqliteLibrary().extendedResultCodes(handle, 1);
  // Another instance writes an answer in well under a millisecond; waiting for it is safe.
  sql::sqliteLibrary().busyTimeout(handle, 1000);
  return db;
}

}  // namespace

// The order of the steps matters: the file is identified before anything is written to it, so a
// foreign or newer one is not altered, and the journal mode is set before migrate() begins, since
// SQLite cannot switch to WAL inside a transaction.
std::unique_ptr<ProgressStore> ProgressStore::open(const std::string& path, OpenReport& report) {
  report = {};
  if (const std::string& missing = sql::sqliteLibrary().missing; !missing.empty()) {
    report.unavailable = missing;
    return nullptr;
  }
  std::error_code error;
  fs::create_directories(fs::path(path).parent_path(), error);
  if (error) {
    report.unavailable = fs::path(path).parent_path().string() + ": " + error.message();
    return nullptr;
  }
  // Two passes at most: the first may move a damaged or foreign file away, and the second then
  // finds the path free and makes a new file. Trouble on the second pass ends the opening instead
  // of renaming file after file.
  for (int attempt = 0; attempt < 2; ++attempt) {
    int code = SQLITE_OK;
    sql::Database db = connect(path, code);
    if (code != SQLITE_OK) {
      report.unavailable = reasonFor(path, code, db.error());
      return nullptr;
    }
    const FileKind kind = inspect(db, code);
    if (kind == FileKind::Damaged || kind == FileKind::Foreign) {
      // Drops the connection before the rename, so that SQLite is no longer using the file or its
      // journal when they move.
      db = sql::Database();
      if (attempt > 0 || !setAside(path, report.setAsideAs)) {
        report.unavailable = path + ": unreadable, and it could not be renamed aside";
        return nullptr;
      }
      continue;
    }
    if (kind == FileKind::Newer) {
      report.unavailable = path + ": written by a newer version of the app";
      return nullptr;
    }
    if (kind == FileKind::Failed) {
      report.unavailable = reasonFor(path, code, db.error());
      return nullptr;
    }
    // Asking for read and write access does not fail on a write-protected file; SQLite quietly
    // opens it for reading, so it has to be asked.
    if (sql::sqliteLibrary().readOnly(db.get(), "main") == 1) {
      report.unavailable = path + ": read-only";
      return nullptr;
    }
    // WAL: an answer is one small append, and a reader never blocks a writer; a kill
    // loses at most the transaction in flight. NORMAL syncs at checkpoints only.
#ifdef __EMSCRIPTEN__
    // A page has no shared memory between processes: WAL keeps its index in the heap when the
    // one connection holds the file for itself (a page's store is its own).
    sql::run(db, "PRAGMA locking_mode = EXCLUSIVE");
#endif
    sql::Statement journal(db, "PRAGMA journal_mode = WAL");
    if (journal.step() != SQLITE_ROW || journal.text(0) != "wal") {
      report.unavailable = reasonFor(path, journal.code(), db.error());
      return nullptr;
    }
    // The statement is still standing on its row; it is dropped so that it is not left running
    // during the migration.
    journal = sql::Statement();
    sql::run(db, "PRAGMA synchronous = NORMAL");

    code = migrate(db);
    if (code != SQLITE_OK) {
      report.unavailable = reasonFor(path, code, db.error());
      return nullptr;
    }
    // The constructor is private, which std::make_unique could not call.
    std::unique_ptr<ProgressStore> store(new ProgressStore(path, std::move(db)));
    if (!store->prepareStatements()) {
      report.unavailable = reasonFor(path, store->insert_.code(), store->lastError());
      return nullptr;
    }
    return store;
  }
  return nullptr;
}

ProgressStore::ProgressStore(std::string path, sql::Database db)
    : path_(std::move(path)), db_(std::move(db)) {}

ProgressStore::~ProgressStore() {
  // Statements first: the connection closes once none is left.
  insert_ = {};
  count_ = {};
  begin_ = {};
  commit_ = {};
  rollback_ = {};
  addToTally_ = {};
  tallyRows_ = {};
  readSetting_ = {};
  writeSetting_ = {};
}

// Compiles the statements once for the life of the store. The tables must already be at the
// current version, because SQLite checks names when it prepares.
bool ProgressStore::prepareStatements() {
  insert_ = sql::Statement(
      db_, "INSERT INTO answers (" + std::string(kColumns) +
               ") VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17)");
  count_ = sql::Statement(db_, "SELECT count(*) FROM answers");
  begin_ = sql::Statement(db_, "BEGIN IMMEDIATE");
  commit_ = sql::Statement(db_, "COMMIT");
  rollback_ = sql::Statement(db_, "ROLLBACK");
  // The row's primary key decides between a new row and an addition. A row with 5 questions and 3
  // first tries becomes 6 and 4 when ?5 is 1, or 6 and 3 when it is 0.
  addToTally_ = sql::Statement(db_,
                               "INSERT INTO tallies (kind, key, note, ms, questions, first_try)"
                               " VALUES (?1, ?2, ?3, ?4, 1, ?5) ON CONFLICT (kind, key, note, ms) DO UPDATE"
                               " SET questions = questions + 1, first_try = first_try + excluded.first_try");
  // Kind 3 is the one whose keys grow with the day, so the lower bound applies to it alone; the
  // other kinds are returned whole.
  tallyRows_ = sql::Statement(db_,
                              "SELECT kind, key, note, ms, questions, first_try FROM tallies"
                              " WHERE kind <> 3 OR key >= ?1");
  readSetting_ = sql::Statement(db_, "SELECT value FROM settings WHERE key = ?1");
  writeSetting_ = sql::Statement(db_,
                                 "INSERT INTO settings (key, value) VALUES (?1, ?2)"
                                 " ON CONFLICT (key) DO UPDATE SET value = excluded.value");
  return insert_.prepared() && count_.prepared() && begin_.prepared() && commit_.prepared() &&
         rollback_.prepared() && addToTally_.prepared() && tallyRows_.prepared() && readSetting_.prepared() &&
         writeSetting_.prepared();
}

// Expects the code of a finished write, where success is SQLITE_DONE. Busy also covers
// SQLITE_LOCKED, and the low byte is compared so that extended codes fall in the same group.
WriteResult ProgressStore::written(int code) const {
  if (code == SQLITE_DONE) return WriteResult::Done;
  if ((code & 0xFF) == SQLITE_BUSY || (code & 0xFF) == SQLITE_LOCKED) return WriteResult::Busy;
  if (isDamage(code)) return WriteResult::Corrupt;
  return WriteResult::Failed;
}

// Binds the answer, then runs begin, insert, tally rows and commit, carrying on while `code` stays
// SQLITE_DONE.
WriteResult ProgressStore::add(const Answer& a) {
  insert_.bind(1, a.atMs)
      .bind(2, a.track)
      .bind(3, a.language)
      .bind(4, std::int64_t{a.exercise})
      .bind(5, std::int64_t{a.range})
      .bind(6, std::int64_t{a.timed})
      .bind(7, std::int64_t{a.bareNeck})
      .bind(8, a.note)
      .bind(9, std::int64_t{a.notePlace.string})
      .bind(10, std::int64_t{a.notePlace.fret})
      .bind(13, outcomeWord(a.outcome))
      .bind(14, std::int64_t{a.ms})
      .bind(15, std::int64_t{a.heard})
      .bind(16, a.position)
      .bind(17, a.direction);
  // Both parameters are set either way, because SQLite keeps bound values across a reset and the
  // last answer's tap would otherwise be stored again.
  if (a.tapped) {
    insert_.bind(11, std::int64_t{a.tapped->string}).bind(12, std::int64_t{a.tapped->fret});
  } else {
    insert_.bindNull(11).bindNull(12);
  }
  // The answer and what it adds to the tallies go in together, or neither does.
  int code = begin_.step();
  begin_.reset();
  // No transaction is open when BEGIN fails, so there is nothing to roll back.
  if (code != SQLITE_DONE) return written(code);
  code = insert_.step();
  insert_.reset();
  if (code == SQLITE_DONE) {
    forEachRowOf(AnswerTallied(a), [&](const TallyRow& row) {
      // forEachRowOf has no way to stop early, so after a failure the remaining rows are passed
      // over and `code` keeps the first error.
      if (code != SQLITE_DONE) return;
      // The statement counts one question by itself, so the row's `questions` is not bound.
      addToTally_.bind(1, std::int64_t{static_cast<int>(row.kind)})
          .bind(2, row.key)
          .bind(3, row.note.empty() ? std::string_view("") : row.note)  // text, never NULL
          .bind(4, std::int64_t{row.ms})
          .bind(5, row.firstTry);
      code = addToTally_.step();
      addToTally_.reset();
    });
  }
  if (code == SQLITE_DONE) {
    code = commit_.step();
    commit_.reset();
  }
  // Covers a failed COMMIT as well: after SQLITE_BUSY the transaction is still open, and the next
  // BEGIN would fail.
  if (code != SQLITE_DONE) {
    rollback_.step();
    rollback_.reset();
  }
  return written(code);
}

bool ProgressStore::forEachTallyRow(std::int64_t firstDayKey,
                                    const std::function<void(const TallyRow&)>& visit) const {
  // The statement is shared by all calls, so `visit` must not call this method again; that would
  // restart the rows being read.
  tallyRows_.bind(1, firstDayKey);
  TallyRow row;
  int code = tallyRows_.step();
  for (; code == SQLITE_ROW; code = tallyRows_.step()) {
    row.kind = static_cast<TallyKind>(tallyRows_.integer(0));
    row.key = tallyRows_.integer(1);
    row.note = tallyRows_.text(2);
    row.ms = static_cast<int>(tallyRows_.integer(3));
    row.questions = tallyRows_.integer(4);
    row.firstTry = tallyRows_.integer(5);
    visit(row);
  }
  tallyRows_.reset();
  // The loop also ends on an error, so SQLITE_DONE is what tells a full read from one cut short.
  return code == SQLITE_DONE;
}

bool ProgressStore::forEachAnswer(const std::function<void(const Answer&)>& visit) const {
  // Uses a statement of its own, not a shared one. Ordering by id gives the order of insertion,
  // which does not depend on the clock.
  sql::Statement select(db_, "SELECT " + std::string(kColumns) + " FROM answers ORDER BY id");
  // One object is refilled for each row, so `visit` must copy what it wants to keep.
  Answer a;
  int code = select.step();
  for (; code == SQLITE_ROW; code = select.step()) {
    a.atMs = select.integer(0);
    a.track = select.text(1);
    a.language = select.text(2);
    a.exercise = static_cast<int>(select.integer(3));
    a.range = static_cast<int>(select.integer(4));
    a.timed = select.integer(5) != 0;
    a.bareNeck = select.integer(6) != 0;
    a.note = select.text(7);
    a.notePlace = {static_cast<int>(select.integer(8)), static_cast<int>(select.integer(9))};
    // add() writes the tapped string and fret both or neither, so testing one column is enough.
    if (select.isNull(10)) {
      a.tapped.reset();
    } else {
      a.tapped = NeckPlace{static_cast<int>(select.integer(10)), static_cast<int>(select.integer(11))};
    }
    // A word this build does not know is read as a skip, so one odd row does not stop the read.
    a.outcome = outcomeFromWord(select.text(12)).value_or(Outcome::Skip);
    a.ms = static_cast<int>(select.integer(13));
    a.heard = select.integer(14) != 0;
    a.position = select.text(15);
    a.direction = select.text(16);
    visit(a);
  }
  return code == SQLITE_DONE;
}

std::int64_t ProgressStore::answerCount() const {
  // A failed read gives 0, the same as an empty table.
  const std::int64_t n = count_.step() == SQLITE_ROW ? count_.integer(0) : 0;
  count_.reset();
  return n;
}

// Returns nothing both for a key never set and for a failed read. The text is copied before the
// reset, after which SQLite may reuse its memory.
std::optional<std::string> ProgressStore::setting(std::string_view key) const {
  readSetting_.bind(1, key);
  std::optional<std::string> value;
  if (readSetting_.step() == SQLITE_ROW) value = std::string(readSetting_.text(0));
  readSetting_.reset();
  return value;
}

WriteResult ProgressStore::setSetting(std::string_view key, std::string_view value) {
  writeSetting_.bind(1, key).bind(2, value);
  // Runs outside an explicit transaction, so SQLite commits it by itself and SQLITE_DONE means the
  // value is stored.
  const int code = writeSetting_.step();
  writeSetting_.reset();
  return written(code);
}

bool ProgressStore::removeFiles(const std::string& path) {
  std::error_code error;
  bool clean = true;
  // Removing a file that does not exist is no error, so it does not count against the result. The
  // loop goes on after a failure to remove as much as it can.
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
    fs::remove(path + suffix, error);
    clean = clean && !error;
  }
  return clean;
}

std::string isoTime(std::int64_t atMs) {
  const std::time_t seconds = static_cast<std::time_t>(atMs / 1000);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[40];
  const std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
  // strftime returns the length without the closing zero, 19 here, so the milliseconds are written
  // over that zero. An `atMs` of 1500 gives "1970-01-01T00:00:01.500Z".
  std::snprintf(text + n, sizeof text - n, ".%03dZ", static_cast<int>(atMs % 1000));
  return text;
}

// Once a write fails, `ok` stays false and the remaining answers are read but not printed. The
// result is true when both the writing and the reading went through.
bool writeCsv(const ProgressStore& store, std::FILE* out) {
  bool ok = std::fputs(
                "time,track,language,exercise,range,timed,bare_neck,note,note_string,note_fret,"
                "tapped_string,tapped_fret,outcome,ms,heard,position,direction\n",
                out) >= 0;
  const bool read = store.forEachAnswer([&](const Answer& a) {
    if (!ok) return;
    // No tap gives an empty cell, which keeps it apart from fret 0, the open string.
    const std::string tappedString = a.tapped ? std::to_string(a.tapped->string) : "";
    const std::string tappedFret = a.tapped ? std::to_string(a.tapped->fret) : "";
    ok = std::fprintf(out, "%s,%s,%s,%d,%d,%d,%d,%s,%d,%d,%s,%s,%s,%d,%d,%s,%s\n", isoTime(a.atMs).c_str(),
                      a.track.c_str(), a.language.c_str(), a.exercise, a.range, a.timed ? 1 : 0,
                      a.bareNeck ? 1 : 0, a.note.c_str(), a.notePlace.string, a.notePlace.fret,
                      tappedString.c_str(), tappedFret.c_str(), std::string(outcomeWord(a.outcome)).c_str(),
                      a.ms, a.heard ? 1 : 0, a.position.c_str(), a.direction.c_str()) > 0;
  });
  return ok && read;
}

}  // namespace gn::progress
