# SQLite for the web build, compiled from the amalgamation (sqlite3.c) that the npm package
# better-sqlite3 carries (web/package.json, installed without its native build): Debian's
# libsqlite3 is a native library only. One connection on the page's one thread.

set(GN_SQLITE_DIR ${CMAKE_SOURCE_DIR}/web/node_modules/better-sqlite3/deps/sqlite3)
if(NOT EXISTS ${GN_SQLITE_DIR}/sqlite3.c)
  message(FATAL_ERROR "SQLite's amalgamation is missing from ${GN_SQLITE_DIR}: "
                      "run 'bash scripts/web.sh build', which installs the npm packages of web/package.json")
endif()
add_library(sqlite3_web STATIC ${GN_SQLITE_DIR}/sqlite3.c)
target_include_directories(sqlite3_web SYSTEM PUBLIC ${GN_SQLITE_DIR})
target_compile_definitions(sqlite3_web PRIVATE SQLITE_THREADSAFE=0 SQLITE_OMIT_LOAD_EXTENSION SQLITE_DQS=0
                           SQLITE_DEFAULT_MEMSTATUS=0 SQLITE_OMIT_DEPRECATED SQLITE_OMIT_SHARED_CACHE)
target_compile_options(sqlite3_web PRIVATE -w -Os)  # SQLite's own code, not ours to warn about
