/*
 * Fills one table of SQLite function pointers and hands the same table to every caller. With
 * GN_SQLITE_LIBRARY defined, each pointer is looked up by name in a library opened at run time;
 * otherwise the linked functions' addresses are taken. A failed lookup leaves a reason in
 * `missing`, to be checked before calling through the table.
 */
#include "store/sqlite_library.h"

#ifdef GN_SQLITE_LIBRARY
#include "libraries/runtime_library.h"
#endif

namespace gn::progress::sql {
namespace {

SqliteLibrary openSqliteLibrary() {
  SqliteLibrary f;
#ifdef GN_SQLITE_LIBRARY
  // Static, so that the library object lives on after this function returns, as the pointers found
  // in it do.
  static libraries::RuntimeLibrary library(GN_SQLITE_LIBRARY);
#define GN_SQLITE_FUNCTION(slot, name) library.find(#name, f.slot)
#else
#define GN_SQLITE_FUNCTION(slot, name) (f.slot = &name) != nullptr
#endif
  // The chain stops at the first name not found, so that slot's followers stay null.
  const bool all =
      GN_SQLITE_FUNCTION(open, sqlite3_open_v2) && GN_SQLITE_FUNCTION(close, sqlite3_close_v2) &&
      GN_SQLITE_FUNCTION(errorMessage, sqlite3_errmsg) &&
      GN_SQLITE_FUNCTION(extendedResultCodes, sqlite3_extended_result_codes) &&
      GN_SQLITE_FUNCTION(busyTimeout, sqlite3_busy_timeout) &&
      GN_SQLITE_FUNCTION(readOnly, sqlite3_db_readonly) && GN_SQLITE_FUNCTION(prepare, sqlite3_prepare_v3) &&
      GN_SQLITE_FUNCTION(finalize, sqlite3_finalize) && GN_SQLITE_FUNCTION(bindInt64, sqlite3_bind_int64) &&
      GN_SQLITE_FUNCTION(bindText, sqlite3_bind_text) && GN_SQLITE_FUNCTION(bindNull, sqlite3_bind_null) &&
      GN_SQLITE_FUNCTION(step, sqlite3_step) && GN_SQLITE_FUNCTION(reset, sqlite3_reset) &&
      GN_SQLITE_FUNCTION(clearBindings, sqlite3_clear_bindings) &&
      GN_SQLITE_FUNCTION(columnInt64, sqlite3_column_int64) &&
      GN_SQLITE_FUNCTION(columnType, sqlite3_column_type) &&
      GN_SQLITE_FUNCTION(columnText, sqlite3_column_text) &&
      GN_SQLITE_FUNCTION(columnBytes, sqlite3_column_bytes);
#undef GN_SQLITE_FUNCTION
#ifdef GN_SQLITE_LIBRARY
  if (!all) f.missing = "SQLite could not be loaded (" + library.error() + ")";
#else
  (void)all;
#endif
  return f;
}

}  // namespace

// Opened once for the process: the table holds no state of a run.
const SqliteLibrary& sqliteLibrary() {
  static const SqliteLibrary functions = openSqliteLibrary();
  return functions;
}

}  // namespace gn::progress::sql
