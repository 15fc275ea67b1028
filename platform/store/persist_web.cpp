#include <emscripten.h>

#include <string>

#include "store/persist.h"
#include "store/progress.h"

// The store's folder in the page is an IndexedDB-backed folder (emscripten's IDBFS) at
// /persistent: copied in once when the page starts, and out again after each change, one
// copy at a time (a change during a copy is copied by another one after it).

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
bool copying = false;
bool again = false;

namespace {
void copyOut();
}  // namespace

bool ready(const std::string& folder) { return inPlace || !folder.starts_with("/persistent"); }

void changed() {
  if (!inPlace) return;
  if (copying) {
    again = true;
    return;
  }
  copyOut();
}

bool offerDownload(const std::string& path, const std::string& name) {
  return offerFileToPage(path.c_str(), name.c_str()) != 0;
}

namespace {

void copyOut() {
  copying = true;
  again = false;
  // clang-format off
  EM_ASM({
    FS.syncfs(false, function(error) { Module._gn_progress_copied(error ? 0 : 1); });
  });
  // clang-format on
}

}  // namespace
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

EMSCRIPTEN_KEEPALIVE void gn_progress_copied(int ok) {
  using namespace gn::progress::persist;
  copying = false;
  // For the page's tests: how many copies to the browser's storage have ended.
  EM_ASM({ globalThis.gnProgressCopies = (globalThis.gnProgressCopies || 0) + 1; });
  if (ok == 0) gn::progress::refuseStorage("the browser refused to keep the page's storage");
  if (again) changed();
}

}  // extern "C"

namespace gn::progress::persist {

void open() {
  // What is kept is taken up once all of the app's code is in (the page fetches what its start
  // does not run after the first frame), so that reading it never waits for the network.
  // clang-format off
  EM_ASM({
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
