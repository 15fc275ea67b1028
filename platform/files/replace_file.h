#pragma once
// Writing a file whole or not at all: the new contents go to a file beside the target,
// every write is checked, and only a complete file is renamed over the target. A full disk
// or a failing device leaves the target as it was (or absent) and nothing else behind.
// The file is not synced to the disk: that is safe against other processes, not power cuts.

#include <cstdio>
#include <functional>
#include <string>

namespace gn::files {

/// Writes `path` through `write`, which gets an open stream and answers whether all it
/// wrote went well. False, with `path` untouched, when anything fails, when `write` says
/// so, or when `path` names something other than a regular file (a folder, a device). A
/// symbolic link at `path` is itself replaced; the file it points to is left alone.
bool replaceFile(const std::string& path, const std::function<bool(std::FILE*)>& write);

}  // namespace gn::files
