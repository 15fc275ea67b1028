#include <emscripten.h>

#include <string>

#include "store/persist.h"
#include "store/progress.h"

// The store's folder in the page is an IndexedDB-backed folder (emscripten's IDBFS) at
// /persistent: copied in once when the page starts, and out again after changes. A copy
// writes every file changed since the last one whole, so it is not made for each answer: the
// changes of a second go out together, and at once when the page is hidden or left (the
// moments a browser may end it), so a page closed loses nothing and a tab that crashes at
// most the last second's answers. The copy out is issued in one go, in the same turn of the
// page's loop (IDBFS's own first reads what the storage holds, which a page being left does
// not wait for): what the storage holds is remembered from the last copy instead.

namespace {

// The page's opener (web/site/app.js) makes a Blob of the bytes and clicks a link to it.
// clang-format off
EM_JS(int, offerFileToPage, (const char* path, const char* name), {
  // The file is the app's own, written with its umask: its bytes are read whatever its mode.
  const checking = FS.ignorePermissions;
  FS.ignorePermissions = true;
  try {
    const file = UTF8ToString(path);
    const bytes = FS.readFile(file);
    FS.unlink(file);
    if (!globalThis.gnDownload) return 0;
    globalThis.gnDownload(UTF8ToString(name), bytes, 'text/csv');
    return 1;
  } catch (error) {
    return 0;
  } finally {
    FS.ignorePermissions = checking;
  }
});
// clang-format on

}  // namespace

namespace gn::progress::persist {

// The page's one thread reads and writes these.
bool inPlace = false;
int copying = 0;       ///< copies to the browser's storage under way
bool pending = false;  ///< changes not yet in a copy
bool timing = false;   ///< a copy is due after kBatchMs

/// How long the changes wait to go out together: a drill's answers come a second or more
/// apart, so most copies carry one answer's changes or a few, never a flurry of settings.
constexpr int kBatchMs = 1000;

namespace {

// clang-format off
EM_JS(void, copyAfter, (int ms), {
  setTimeout(function() { Module._gn_progress_copy_due(); }, ms);
});

// Writes the files changed since the last copy (by time and size) and deletes those gone, in
// one IndexedDB transaction issued now; `Module.gnStoredEntries` is what the storage holds.
EM_JS(void, copyChanged, (), {
  var finish = function(ok) { Module._gn_progress_copied(ok); };
  var transaction = null;
  try {
    var mount = FS.lookupPath('/persistent').node.mount;
    var db = IDBFS.dbs[mount.mountpoint];
    var known = Module.gnStoredEntries;
    if (!db || !known) {
      FS.syncfs(false, function(error) { finish(error ? 0 : 1); });
      return;
    }
    var local = null;
    IDBFS.getLocalSet(mount, function(error, set) { if (error) throw error; local = set; });
    var now = {};
    Object.keys(local.entries).forEach(function(path) {
      var stat = FS.stat(path);
      now[path] = { time: stat.mtime.getTime(), size: FS.isFile(stat.mode) ? stat.size : -1 };
    });
    transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
    var store = transaction.objectStore(IDBFS.DB_STORE_NAME);
    Object.keys(now).sort().forEach(function(path) {
      var was = known[path];
      if (was && was.time === now[path].time && was.size === now[path].size) return;
      IDBFS.loadLocalEntry(path, function(error, entry) { if (error) throw error; store.put(entry, path); });
    });
    Object.keys(known).sort().reverse().forEach(function(path) { if (!now[path]) store.delete(path); });
    transaction.oncomplete = function() { Module.gnStoredEntries = now; finish(1); };
    transaction.onabort = function() { finish(0); };
    // Everything is asked for: committed now, before a page being left is torn down.
    if (transaction.commit) transaction.commit();
  } catch (error) {
    if (transaction) {
      transaction.onabort = null;
      transaction.abort();  // none of a copy that went wrong half way
    }
    finish(0);
  }
});

// What the storage holds once it has been copied in: the folder as it now stands.
EM_JS(void, rememberStoredEntries, (), {
  try {
    var mount = FS.lookupPath('/persistent').node.mount;
    var entries = {};
    IDBFS.getLocalSet(mount, function(error, set) {
      if (error) throw error;
      Object.keys(set.entries).forEach(function(path) {
        var stat = FS.stat(path);
        entries[path] = { time: stat.mtime.getTime(), size: FS.isFile(stat.mode) ? stat.size : -1 };
      });
    });
    Module.gnStoredEntries = entries;
  } catch (error) {
    Module.gnStoredEntries = null;  // copied the slow way, which reads what the storage holds
  }
});
// clang-format on

void copyOut() {
  ++copying;
  pending = false;
  copyChanged();
}

void copyLater() {
  if (timing) return;
  timing = true;
  copyAfter(kBatchMs);
}

}  // namespace

bool ready(const std::string& folder) { return inPlace || !folder.starts_with("/persistent"); }

void changed() {
  if (!inPlace) return;
  pending = true;
  if (copying == 0) copyLater();
}

bool offerDownload(const std::string& path, const std::string& name) {
  return offerFileToPage(path.c_str(), name.c_str()) != 0;
}

}  // namespace gn::progress::persist

extern "C" {

/// The page's storage has been copied in (`ok`), or the browser refused it.
EMSCRIPTEN_KEEPALIVE void gn_progress_storage_ready(int ok) {
  using namespace gn::progress;
  persist::inPlace = ok != 0;
  if (ok != 0) persist::rememberStoredEntries();
  // For the page's tests: the storage has answered.
  if (ok != 0) {
    EM_ASM({ globalThis.gnProgressStorage = 'ready'; });
  } else {
    EM_ASM({ globalThis.gnProgressStorage = 'refused'; });
  }
  if (ok == 0) {
    refuseStorage("the browser refuses storage for this page");
    return;
  }
  resume();
}

EMSCRIPTEN_KEEPALIVE void gn_progress_copy_due() {
  using namespace gn::progress::persist;
  timing = false;
  if (pending && copying == 0) copyOut();
}

/// The page is being hidden or left: what is pending goes out now, even beside a copy under
/// way (IndexedDB runs the two in the order they were made).
EMSCRIPTEN_KEEPALIVE void gn_progress_flush() {
  using namespace gn::progress::persist;
  if (pending) copyOut();
}

EMSCRIPTEN_KEEPALIVE void gn_progress_copied(int ok) {
  using namespace gn::progress::persist;
  --copying;
  // For the page's tests: how many copies to the browser's storage have ended.
  EM_ASM({ globalThis.gnProgressCopies = (globalThis.gnProgressCopies || 0) + 1; });
  if (ok == 0) gn::progress::refuseStorage("the browser refused to keep the page's storage");
  if (pending && copying == 0) copyLater();
}

}  // extern "C"

namespace gn::progress::persist {

void open() {
  // What is kept is taken up once all of the app's code is in (the page fetches what its start
  // does not run after the first frame), so that reading it never waits for the network.
  // clang-format off
  EM_ASM({
    // A browser may end a hidden page without another word, and a page left ends.
    var flush = function() { Module._gn_progress_flush(); };
    window.addEventListener('pagehide', flush);
    document.addEventListener('visibilitychange', function() {
      if (document.visibilityState === 'hidden') flush();
    });
    try {
      FS.mkdir('/persistent');
      FS.mount(IDBFS, {}, '/persistent');
      FS.syncfs(true, function(error) {
        var whenCodeIn = Module.gnWhenCodeIn || function(work) { work(); };
        whenCodeIn(function() { Module._gn_progress_storage_ready(error ? 0 : 1); });
      });
    } catch (error) {
      Module._gn_progress_storage_ready(0);
    }
  });
  // clang-format on
}

}  // namespace gn::progress::persist
