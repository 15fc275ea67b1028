#pragma once
// Where the running program lives: the app looks for what it ships beside the executable
// (the lessons' module, the SoundFont) there, never in the working folder.

#include <optional>
#include <string>

namespace gn::files {

/// The folder of the executable that the symbolic link `selfLink` ("/proc/self/exe") names,
/// with a trailing slash; null when the link cannot be read.
std::optional<std::string> folderOfExecutable(const char* selfLink);

}  // namespace gn::files
