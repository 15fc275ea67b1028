#pragma once
// A thin owner of an SQLite connection and its prepared statements, so the store holds
// no raw handles and every query goes through a statement with bound values.

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace gn::progress::sql {

/// An open connection; closes it when it goes.
class Database {
 public:
  Database() = default;
  explicit Database(sqlite3* handle) : db_(handle) {}
  ~Database();
  Database(Database&& other) noexcept : db_(other.db_) { other.db_ = nullptr; }
  Database& operator=(Database&& other) noexcept;
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  [[nodiscard]] sqlite3* get() const { return db_; }
  explicit operator bool() const { return db_ != nullptr; }
  /// The last error's text, for a reason shown to the learner or a test.
  [[nodiscard]] std::string error() const;

 private:
  sqlite3* db_ = nullptr;
};

/// One prepared statement. `step` answers an SQLite result code (SQLITE_ROW, SQLITE_DONE, …).
class Statement {
 public:
  Statement() = default;
  /// Prepares `text` on `db`; `prepared()` says whether that worked, `code()` why not.
  Statement(const Database& db, std::string_view text);
  ~Statement();
  Statement(Statement&& other) noexcept : stmt_(other.stmt_), code_(other.code_) { other.stmt_ = nullptr; }
  Statement& operator=(Statement&& other) noexcept;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  [[nodiscard]] bool prepared() const { return stmt_ != nullptr; }
  /// The result code of preparing it, or of its last step.
  [[nodiscard]] int code() const { return code_; }

  Statement& bind(int index, std::int64_t value);
  Statement& bind(int index, std::string_view text);
  Statement& bindNull(int index);
  int step();
  /// Ready to run again, its bound values cleared.
  void reset();

  [[nodiscard]] std::int64_t integer(int column) const;
  [[nodiscard]] bool isNull(int column) const;
  [[nodiscard]] std::string_view text(int column) const;

 private:
  sqlite3_stmt* stmt_ = nullptr;
  int code_ = 0;
};

/// Runs one statement without results to its end; the SQLite result code (SQLITE_DONE when
/// it went well, SQLITE_ROW for a pragma that answers).
int run(const Database& db, std::string_view text);

}  // namespace gn::progress::sql
