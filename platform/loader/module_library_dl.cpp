#include <dlfcn.h>
#include <unistd.h>

#include <array>

#include "loader/module_file.h"
#include "loader/module_library.h"

namespace gn::detail {

std::optional<OpenedModule> openModule(const std::string& path) {
  if (!isWholeSharedObject(path)) return std::nullopt;
  void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return std::nullopt;
  using RootClassFn = const char* (*)();
  auto rootClass = reinterpret_cast<RootClassFn>(dlsym(library, "gn_module_root_class"));
  const char* className = rootClass != nullptr ? rootClass() : nullptr;
  if (className == nullptr) {
    dlclose(library);
    return std::nullopt;
  }
  return OpenedModule{library, className};
}

void closeModule(void* handle) {
  if (handle != nullptr) dlclose(handle);
}

std::string appDir() {
  std::array<char, 4096> buffer{};
  const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
  if (n <= 0) return "./";
  std::string path(buffer.data(), static_cast<std::size_t>(n));
  return path.substr(0, path.find_last_of('/') + 1);
}

}  // namespace gn::detail
