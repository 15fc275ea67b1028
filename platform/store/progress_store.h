#pragma once
// The progress kept in one SQLite file: every answer of every drill, and the few settings
// the app remembers (whether to keep progress, listening, the neck's hand, the last track
// and language). WAL journal, a versioned schema brought up to date on opening, prepared
// statements only. Nothing outside this file and its .cpp speaks SQL.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "store/answer.h"
#include "store/sqlite_statement.h"
#include "store/tally_rows.h"

namespace gn::progress {

/// How opening a store went.
struct OpenReport {
  /// Why the store cannot be used ("…: read-only"), empty when it opened.
  std::string unavailable;
  /// The name a corrupt or foreign file was kept under before a fresh store was started.
  std::string setAsideAs;
};

/// What writing to the store did.
enum class WriteResult {
  Done,
  Busy,     ///< another instance holds the file for longer than we wait: try again later
  Corrupt,  ///< the file turned out to be damaged
  Failed,   ///< the disk refused (read-only, full, gone): see `lastError`
};

class ProgressStore {
 public:
  /// The schema this build writes; older files are migrated up to it on opening.
  static constexpr int kSchemaVersion = 3;
  /// Marks the file as ours ("GNPR"), so a foreign SQLite file is told apart.
  static constexpr std::int32_t kApplicationId = 0x474E5052;

  /// Opens the store at `path`, making it (and its folder) if there is none. A corrupt or
  /// foreign file is renamed aside and a fresh store made in its place. Null, with the
  /// reason in `report`, when the file cannot be used.
  static std::unique_ptr<ProgressStore> open(const std::string& path, OpenReport& report);

  ~ProgressStore();
  ProgressStore(const ProgressStore&) = delete;
  ProgressStore& operator=(const ProgressStore&) = delete;

  [[nodiscard]] const std::string& path() const { return path_; }

  /// Stores `answer` and adds it to the running tallies, in one transaction.
  WriteResult add(const Answer& answer);
  /// Every stored answer, oldest first. False when the file could not be read to its end.
  bool forEachAnswer(const std::function<void(const Answer&)>& visit) const;
  /// The running tallies (see store/tally_rows.h), those of days before `firstDayKey` left
  /// out (the note's text is valid during the call). False when they could not be read.
  bool forEachTallyRow(std::int64_t firstDayKey, const std::function<void(const TallyRow&)>& visit) const;
  [[nodiscard]] std::int64_t answerCount() const;

  [[nodiscard]] std::optional<std::string> setting(std::string_view key) const;
  WriteResult setSetting(std::string_view key, std::string_view value);

  /// The text of the last failure, for the reason shown.
  [[nodiscard]] std::string lastError() const { return db_.error(); }

  /// Removes the store's file and its journal files. True when none is left.
  static bool removeFiles(const std::string& path);
  /// Renames the file at `path` (with its journal) to a new name beside it, given in
  /// `asideAs`, so a damaged store is kept for whoever wants to look at it.
  static bool setAside(const std::string& path, std::string& asideAs);

 private:
  ProgressStore(std::string path, sql::Database db);
  bool prepareStatements();
  WriteResult written(int code) const;

  std::string path_;
  sql::Database db_;
  sql::Statement insert_;
  mutable sql::Statement count_;
  sql::Statement begin_;
  sql::Statement commit_;
  sql::Statement rollback_;
  sql::Statement addToTally_;
  mutable sql::Statement tallyRows_;
  mutable sql::Statement readSetting_;
  sql::Statement writeSetting_;
};

/// The answers as CSV: a header line, then one line per answer, oldest first.
bool writeCsv(const ProgressStore& store, std::FILE* out);

/// `atMs` as an ISO 8601 UTC time with milliseconds ("2026-12-26T01:45:00.123Z").
std::string isoTime(std::int64_t atMs);

}  // namespace gn::progress
