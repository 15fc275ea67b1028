/*
 * Wraps SQLite's calls, reached through the shared function table, in two move-only owners. A
 * statement is prepared, bound, stepped and read row by row, then reset to run again; its last
 * prepare or step result stays in `code_`.
 */
#include "store/sqlite_statement.h"

#include "store/sqlite_library.h"

namespace gn::progress::sql {

// A handle is only ever had from a loaded library.
Database::~Database() {
  // This is sqlite3_close_v2, which puts off the real close until the last statement is finalized,
  // so a Statement may outlive its Database.
  if (db_ != nullptr) sqliteLibrary().close(db_);
}

Database& Database::operator=(Database&& other) noexcept {
  if (this != &other) {
    if (db_ != nullptr) sqliteLibrary().close(db_);
    db_ = other.db_;
    other.db_ = nullptr;
  }
  return *this;
}

std::string Database::error() const {
  return db_ != nullptr ? sqliteLibrary().errorMessage(db_) : "no database";
}

Statement::Statement(const Database& db, std::string_view text) {
  if (!db) {
    code_ = SQLITE_MISUSE;
    return;
  }
  // The length is passed, so `text` needs no terminating zero. The null last argument drops the
  // tail: only the first statement in `text` is compiled.
  code_ = sqliteLibrary().prepare(db.get(), text.data(), static_cast<int>(text.size()),
                                  SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr);
  if (code_ != SQLITE_OK) {
    sqliteLibrary().finalize(stmt_);
    stmt_ = nullptr;
  }
}

Statement::~Statement() {
  if (stmt_ != nullptr) sqliteLibrary().finalize(stmt_);
}

Statement& Statement::operator=(Statement&& other) noexcept {
  if (this != &other) {
    if (stmt_ != nullptr) sqliteLibrary().finalize(stmt_);
    stmt_ = other.stmt_;
    code_ = other.code_;
    other.stmt_ = nullptr;
  }
  return *this;
}

Statement& Statement::bind(int index, std::int64_t value) {
  sqliteLibrary().bindInt64(stmt_, index, value);
  return *this;
}

Statement& Statement::bind(int index, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's buffer may go before the step.
  sqliteLibrary().bindText(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  return *this;
}

Statement& Statement::bindNull(int index) {
  sqliteLibrary().bindNull(stmt_, index);
  return *this;
}

int Statement::step() {
  code_ = stmt_ != nullptr ? sqliteLibrary().step(stmt_) : SQLITE_MISUSE;
  return code_;
}

void Statement::reset() {
  // Resetting alone keeps the bound values, hence the second call. `code_` still holds the last
  // step's result.
  sqliteLibrary().reset(stmt_);
  sqliteLibrary().clearBindings(stmt_);
}

std::int64_t Statement::integer(int column) const { return sqliteLibrary().columnInt64(stmt_, column); }

bool Statement::isNull(int column) const { return sqliteLibrary().columnType(stmt_, column) == SQLITE_NULL; }

std::string_view Statement::text(int column) const {
  // Text is fetched before its length, as fetching may convert the value and change its byte
  // count. The view holds only until the next step, reset or finalize.
  const auto* chars = reinterpret_cast<const char*>(sqliteLibrary().columnText(stmt_, column));
  if (chars == nullptr) return {};
  return {chars, static_cast<std::size_t>(sqliteLibrary().columnBytes(stmt_, column))};
}

int run(const Database& db, std::string_view text) {
  Statement statement(db, text);
  if (!statement.prepared()) return statement.code();
  int code = statement.step();
  while (code == SQLITE_ROW) code = statement.step();
  return code;
}

}  // namespace gn::progress::sql
