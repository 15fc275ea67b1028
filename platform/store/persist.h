#pragma once
// Where the store's file lasts. On the desktop it is a file on disk and nothing more is
// needed. In a web page the file lives in the page's memory: its folder is copied to the
// browser's storage (IndexedDB) when the page starts and back after every change.

#include <string>

namespace gn::progress::persist {

/// In a page: opens the browser's storage for the app's folder, then takes up what it keeps
/// (`resume`). Nothing to do on the desktop.
void open();

/// Whether what `folder` keeps is in place (in a page: copied in from the browser's storage,
/// for the folder kept there).
[[nodiscard]] bool ready(const std::string& folder);
/// The store's file changed: make it last (in a page: copy it to the browser's storage).
void changed();

/// In a page: offers the file at `path` to the browser as a download named `name`, then
/// removes it. False when the page cannot (on the desktop, always: files stay where written).
bool offerDownload(const std::string& path, const std::string& name);

}  // namespace gn::progress::persist
