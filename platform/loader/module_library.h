#pragma once
// How a module file becomes code in the process: dlopen of a shared object beside the
// executable on the desktop; in a web page, where the content is linked into the app
// itself, the module files the app was built with.

#include <optional>
#include <string>

namespace gn::detail {

/// A module that has been opened: a handle to close it by, and its root clip's class name.
struct OpenedModule {
  void* handle = nullptr;
  const char* rootClass = nullptr;
};

/// Opens the module file at `path` (already resolved). Null when it is not a module of the
/// app (checked before any of its code runs where the file can be looked at first); nothing
/// is left open then.
std::optional<OpenedModule> openModule(const std::string& path);
/// `openModule` without waiting for or handing over a preload of the file (the preload's own
/// opening, loader/module_preload.h; the desktop only).
std::optional<OpenedModule> openModuleDirectly(const std::string& path);
/// Lets the module's code go. `handle` comes from `openModule`.
void closeModule(void* handle);
/// The folder the running app lives in, with a trailing slash; null when it cannot be found.
std::optional<std::string> appDir();

}  // namespace gn::detail
