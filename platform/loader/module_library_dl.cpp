#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <unistd.h>

#include <string>

#include "files/executable_folder.h"
#include "loader/module_file.h"
#include "loader/module_library.h"
#include "loader/module_preload.h"
#include "loader/module_stamp.h"

namespace gn::detail {
namespace {

using RootClassFn = const char* (*)();

/// The module's own entry function, or null when the module does not define one: the symbol
/// is missing, is defined by another library, or is data rather than code.
RootClassFn entryFunction(void* library) {
  void* symbol = dlsym(library, "gn_module_root_class");
  link_map* module = nullptr;
  if (symbol == nullptr || dlinfo(library, RTLD_DI_LINKMAP, &module) != 0) return nullptr;
  Dl_info info{};
  void* definedBy = nullptr;
  void* entry = nullptr;
  if (dladdr1(symbol, &info, &definedBy, RTLD_DL_LINKMAP) == 0 || definedBy != module ||
      dladdr1(symbol, &info, &entry, RTLD_DL_SYMENT) == 0 || entry == nullptr) {
    return nullptr;
  }
  const int type = ELF64_ST_TYPE(static_cast<const Elf64_Sym*>(entry)->st_info);
  if (type != STT_FUNC && type != STT_GNU_IFUNC) return nullptr;
  return reinterpret_cast<RootClassFn>(symbol);
}

/// More descriptors than a process of the app ever holds open at once.
constexpr int kNameTries = 64;

/// A path by which the system loader maps the open file `fd` itself: /proc/self/fd/N is the
/// open file, not a name looked up again. The loader matches a name it has loaded before
/// ahead of the file, and a module that stays resident after its close (one with unique
/// symbols) keeps its name, so a name still held by one is passed over for a higher
/// descriptor. Null when there is none (no /proc).
std::optional<std::string> loadName(int& fd) {
  for (int tries = 0; tries < kNameTries; ++tries) {
    std::string name = "/proc/self/fd/" + std::to_string(fd);
    void* resident = dlopen(name.c_str(), RTLD_LAZY | RTLD_LOCAL | RTLD_NOLOAD);
    if (resident == nullptr) return name;
    link_map* module = nullptr;
    const bool heldByName = dlinfo(resident, RTLD_DI_LINKMAP, &module) != 0 || name == module->l_name;
    dlclose(resident);
    if (!heldByName) return name;  // resident under another name: this very file
    const int higher = fcntl(fd, F_DUPFD_CLOEXEC, fd + 1);
    close(fd);
    fd = higher;
    if (fd < 0) return std::nullopt;
  }
  return std::nullopt;
}

/// Closes a descriptor when it goes.
struct OpenFile {
  int fd;
  ~OpenFile() {
    if (fd >= 0) close(fd);
  }
};

}  // namespace

std::optional<OpenedModule> openModuleDirectly(const std::string& path) {
  // Checked and loaded from one open file: a file renamed over the path after the checks
  // is never the one mapped.
  OpenFile file{openModuleFile(path)};
  if (checkModuleFile(file.fd, kPlatformInterface) != ModuleFileCheck::Loadable) return std::nullopt;
  const std::optional<std::string> name = loadName(file.fd);
  if (!name) return std::nullopt;
  void* library = dlopen(name->c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return std::nullopt;
  const RootClassFn rootClass = entryFunction(library);
  const char* className = rootClass != nullptr ? rootClass() : nullptr;
  if (className == nullptr) {
    dlclose(library);
    return std::nullopt;
  }
  return OpenedModule{library, className};
}

std::optional<OpenedModule> openModule(const std::string& path) {
  // A preload of the file finishes first: the dynamic loader then finds it mapped already.
  ModulePreload::finishFor(path);
  std::optional<OpenedModule> module = openModuleDirectly(path);
  if (module) ModulePreload::handOver(path);
  return module;
}

void closeModule(void* handle) {
  if (handle != nullptr) dlclose(handle);
}

std::optional<std::string> appDir() { return files::folderOfExecutable("/proc/self/exe"); }

}  // namespace gn::detail
