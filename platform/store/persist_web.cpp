#include <emscripten.h>

#include <string>

#include "store/persist.h"
#include "store/progress.h"

// The store's folder in the page is /persistent, kept in the browser's IndexedDB: read in
// once when the page starts, and out again after changes, in chunks, only those written
// since the last copy (see installStore). A copy is not made for each answer: the changes of
// a second go out together, and at once when the page is hidden or left (the moments a
// browser may end it), in one IndexedDB transaction issued and committed there and then, so
// a page closed loses nothing and a tab that crashes at most the last second's answers.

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

// The folder's files are kept in the browser's storage in chunks of kChunk bytes
// ("PATH#N"), beside an entry per file ("PATH": time, mode, size) and per folder, in the
// store of the IndexedDB database IDBFS would use. The page's writes into the folder are
// watched, so a copy writes only the chunks written since the last one: an answer costs a
// few chunks of the journal, not the whole file. A file the storage does not hold yet in
// chunks (new, renamed, or kept whole by an older version of the page) goes out whole.
EM_JS(void, installStore, (), {
  var kChunk = 16384;
  var root = '/persistent/';
  var dirty = {};  // path: {all: bool, chunks: {index: true}} written since the last copy
  var known = {};  // path: {chunks: N, dir: bool} what the storage holds, in chunks
  var store = {};
  Module.gnStore = store;
  var mark = function(path, from, length) {
    if (!path || path.indexOf(root) !== 0) return;
    var d = dirty[path] || (dirty[path] = { all: false, chunks: {} });
    if (length <= 0) return;
    for (var i = Math.floor(from / kChunk); i <= Math.floor((from + length - 1) / kChunk); ++i) d.chunks[i] = true;
  };
  var write = FS.write;
  FS.write = function(stream, buffer, offset, length, position, canOwn) {
    var at = typeof position === 'number' ? position : stream.position;
    var written = write.apply(this, arguments);
    mark(stream.path, at, written);
    return written;
  };
  // A file cut short, or made longer with nothing written, changes at its end.
  var resized = function(path, size) {
    var node = FS.lookupPath(path).node;
    var was = node.usedBytes || 0;
    mark(path, Math.min(was, size), Math.max(1, Math.abs(size - was)));
  };
  var truncate = FS.truncate;
  FS.truncate = function(path, size) {
    try { resized(typeof path === 'string' ? path : path.path, size); } catch (e) {}
    return truncate.apply(this, arguments);
  };
  var ftruncate = FS.ftruncate;
  FS.ftruncate = function(fd, size) {
    try { resized(FS.getStream(fd).path, size); } catch (e) {}
    return ftruncate.apply(this, arguments);
  };
  var db = function(callback) {
    IDBFS.getDB(FS.lookupPath('/persistent').node.mount.mountpoint, callback);
  };
  var chunkCount = function(size) { return Math.ceil(size / kChunk); };

  /** Reads what the storage holds into the folder; `done(ok)`. */
  store.load = function(done) {
    db(function(error, database) {
      if (error) return done(false);
      try {
        var transaction = database.transaction([IDBFS.DB_STORE_NAME], 'readonly');
        var files = transaction.objectStore(IDBFS.DB_STORE_NAME);
        var keys = null;
        var values = null;
        files.getAllKeys().onsuccess = function(event) { keys = event.target.result; };
        files.getAll().onsuccess = function(event) { values = event.target.result; };
        transaction.onabort = function() { done(false); };
        transaction.oncomplete = function() {
          try {
            var entries = {};
            var chunks = {};
            keys.forEach(function(key, n) {
              var hash = key.lastIndexOf('#');
              var tail = key.substring(hash + 1);
              if (hash > 0 && tail.length > 0 && String(parseInt(tail, 10)) === tail) {
                chunks[key] = values[n];
              } else {
                entries[key] = values[n];
              }
            });
            Object.keys(entries).sort().forEach(function(path) {
              var entry = entries[path];
              if (FS.isDir(entry.mode)) {
                FS.mkdirTree(path, entry.mode);
                known[path] = { dir: true, chunks: 0 };
                return;
              }
              var bytes = entry.contents;  // a file kept whole: it goes out in chunks next time
              if (typeof entry.size === 'number') {
                bytes = new Uint8Array(entry.size);
                for (var i = 0; i < chunkCount(entry.size); ++i) {
                  var chunk = chunks[path + '#' + i];
                  if (chunk) bytes.set(chunk, i * kChunk);
                }
                known[path] = { dir: false, chunks: chunkCount(entry.size) };
              } else {
                dirty[path] = { all: true, chunks: {} };
              }
              FS.writeFile(path, bytes, { canOwn: true });
              FS.chmod(path, entry.mode);
              FS.utime(path, entry.timestamp, entry.timestamp);
            });
            // What was just read in is what the storage holds, not a change.
            Object.keys(known).forEach(function(path) { delete dirty[path]; });
            done(true);
          } catch (e) {
            done(false);
          }
        };
      } catch (e) {
        done(false);
      }
    });
  };

  /**
   * Writes what changed since the last copy in one transaction, issued and committed now;
   * `done(ok)` once it is in the storage. The bytes it writes are counted for the tests.
   */
  store.copy = function(done) {
    db(function(error, database) {
      if (error) return done(false);
      var transaction = null;
      var written = dirty;
      dirty = {};
      try {
        var local = null;
        IDBFS.getLocalSet(FS.lookupPath('/persistent').node.mount, function(e, set) {
          if (e) throw e;
          local = set;
        });
        transaction = database.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
        var files = transaction.objectStore(IDBFS.DB_STORE_NAME);
        var next = {};
        var bytes = 0;
        Object.keys(local.entries).sort().forEach(function(path) {
          var stat = FS.stat(path);
          var was = known[path];
          if (FS.isDir(stat.mode)) {
            next[path] = { dir: true, chunks: 0 };
            if (!was) files.put({ timestamp: stat.mtime, mode: stat.mode }, path);
            return;
          }
          var count = chunkCount(stat.size);
          next[path] = { dir: false, chunks: count };
          var changes = written[path];
          if (was && !changes) return;
          var whole = !was || was.dir || changes.all;
          var contents = MEMFS.getFileDataAsTypedArray(FS.lookupPath(path).node);
          for (var i = 0; i < count; ++i) {
            if (!whole && !changes.chunks[i]) continue;
            var chunk = contents.slice(i * kChunk, Math.min(stat.size, (i + 1) * kChunk));
            files.put(chunk, path + '#' + i);
            bytes += chunk.length;
          }
          for (var j = count; was && j < was.chunks; ++j) files.delete(path + '#' + j);
          files.put({ timestamp: stat.mtime, mode: stat.mode, size: stat.size }, path);
        });
        Object.keys(known).forEach(function(path) {
          if (next[path]) return;
          for (var i = 0; i < known[path].chunks; ++i) files.delete(path + '#' + i);
          files.delete(path);
        });
        transaction.oncomplete = function() {
          known = next;
          globalThis.gnProgressCopiedBytes = bytes;  // for the page's tests
          done(true);
        };
        transaction.onabort = function() {
          known = {};  // unsure what the storage holds: everything goes out whole next time
          done(false);
        };
        // Everything is asked for: committed now, before a page being left is torn down.
        if (transaction.commit) transaction.commit();
      } catch (e) {
        if (transaction) {
          transaction.onabort = null;
          transaction.abort();  // none of a copy that went wrong half way
        }
        known = {};
        done(false);
      }
    });
  };
});

EM_JS(void, copyChanged, (), {
  Module.gnStore.copy(function(ok) { Module._gn_progress_copied(ok ? 1 : 0); });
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

/// For the page's tests: 0 when the browser's storage holds every change, 1 while changes
/// wait to go out, 2 while a copy is under way.
EMSCRIPTEN_KEEPALIVE int gn_progress_copy_state() {
  using namespace gn::progress::persist;
  if (copying > 0) return 2;
  return pending ? 1 : 0;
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
  installStore();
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
      Module.gnStore.load(function(ok) {
        var whenCodeIn = Module.gnWhenCodeIn || function(work) { work(); };
        whenCodeIn(function() { Module._gn_progress_storage_ready(ok ? 1 : 0); });
      });
    } catch (error) {
      Module._gn_progress_storage_ready(0);
    }
  });
  // clang-format on
}

}  // namespace gn::progress::persist
