#pragma once
// A look at a module file before the dynamic loader maps it. The system loader trusts a
// shared object's program headers: a file cut short (a broken copy) has segments that end
// past the end of the file, and mapping those kills the process instead of failing. It
// also runs the module's initialisers at once, so a module built against another platform
// interface must be turned away before that, by its stamp.

#include <string>
#include <string_view>

namespace gn {

enum class ModuleFileCheck {
  Loadable,
  NotARegularFile,        ///< missing, a folder, a FIFO, a device...
  NotAWholeSharedObject,  ///< not a 64-bit ELF shared object, or cut short
  NoStamp,                ///< carries no platform interface stamp
  OtherInterface,         ///< built against another platform interface
};

/// Whether `path` is worth handing to dlopen: a regular file (opened without waiting, so a
/// FIFO cannot hold the app up), a 64-bit ELF shared object whose program headers and
/// loaded segments all lie inside the file, stamped with `interfaceStamp`.
ModuleFileCheck checkModuleFile(const std::string& path, std::string_view interfaceStamp);
/// The same checks on a file already open for reading, so that the file checked is the
/// file then loaded (by its descriptor), whatever is renamed over its path meanwhile.
ModuleFileCheck checkModuleFile(int fd, std::string_view interfaceStamp);
/// Opens `path` for those checks: read only, without waiting (a FIFO cannot hold the app up),
/// closed on exec. -1 when it cannot be opened.
int openModuleFile(const std::string& path);

}  // namespace gn
