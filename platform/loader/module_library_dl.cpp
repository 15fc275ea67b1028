#include <dlfcn.h>
#include <link.h>

#include "loader/module_file.h"
#include "loader/module_library.h"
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

}  // namespace

std::optional<OpenedModule> openModule(const std::string& path) {
  if (checkModuleFile(path, kPlatformInterface) != ModuleFileCheck::Loadable) return std::nullopt;
  void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return std::nullopt;
  const RootClassFn rootClass = entryFunction(library);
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

std::optional<std::string> appDir() { return folderOfExecutable("/proc/self/exe"); }

}  // namespace gn::detail
