#pragma once
// SQLite's functions as the store calls them. On the desktop the library is opened when a
// store is first opened rather than linked, so that a start with nothing kept maps none of it
// before its first frame; a page links SQLite into its one program.

#include <sqlite3.h>

#include <string>

namespace gn::progress::sql {

struct SqliteLibrary {
  decltype(&sqlite3_open_v2) open = nullptr;
  decltype(&sqlite3_close_v2) close = nullptr;
  decltype(&sqlite3_errmsg) errorMessage = nullptr;
  decltype(&sqlite3_extended_result_codes) extendedResultCodes = nullptr;
  decltype(&sqlite3_busy_timeout) busyTimeout = nullptr;
  decltype(&sqlite3_db_readonly) readOnly = nullptr;
  decltype(&sqlite3_prepare_v3) prepare = nullptr;
  decltype(&sqlite3_finalize) finalize = nullptr;
  decltype(&sqlite3_bind_int64) bindInt64 = nullptr;
  decltype(&sqlite3_bind_text) bindText = nullptr;
  decltype(&sqlite3_bind_null) bindNull = nullptr;
  decltype(&sqlite3_step) step = nullptr;
  decltype(&sqlite3_reset) reset = nullptr;
  decltype(&sqlite3_clear_bindings) clearBindings = nullptr;
  decltype(&sqlite3_column_int64) columnInt64 = nullptr;
  decltype(&sqlite3_column_type) columnType = nullptr;
  decltype(&sqlite3_column_text) columnText = nullptr;
  decltype(&sqlite3_column_bytes) columnBytes = nullptr;
  std::string missing;  ///< why SQLite cannot be used; empty once it is loaded
};

/// SQLite's functions, the library opened on the first call. Every function is set, or
/// `missing` says why not.
[[nodiscard]] const SqliteLibrary& sqliteLibrary();

}  // namespace gn::progress::sql
