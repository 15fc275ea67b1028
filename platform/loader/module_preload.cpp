#include "loader/module_preload.h"

#include <optional>

#include "loader/loader.h"
#include "loader/module_library.h"

namespace gn {
namespace {

std::mutex liveMutex;
ModulePreload* live = nullptr;  ///< the preload under way or holding its module, if any

}  // namespace

ModulePreload::ModulePreload(std::string_view address) {
  const std::optional<std::string> path = Loader::resolve(address);
  if (!path) return;
  path_ = *path;
  {
    const std::lock_guard lock(liveMutex);
    if (live != nullptr) return;  // one at a time: this one does nothing
    live = this;
  }
  // The module's classes register themselves from this thread while the caller goes on:
  // the clip registry takes that (clip_registry.cpp).
  thread_ = std::thread([this] {
    if (const std::optional<detail::OpenedModule> module = detail::openModuleDirectly(path_))
      handle_ = module->handle;
  });
}

ModulePreload::~ModulePreload() {
  {
    const std::lock_guard lock(liveMutex);
    if (live == this) live = nullptr;
  }
  const std::lock_guard lock(mutex_);
  if (thread_.joinable()) thread_.join();
  detail::closeModule(handle_);
}

void ModulePreload::finishFor(const std::string& path) {
  const std::lock_guard lock(liveMutex);
  if (live == nullptr || live->path_ != path) return;
  const std::lock_guard own(live->mutex_);
  if (live->thread_.joinable()) live->thread_.join();
}

void ModulePreload::handOver(const std::string& path) {
  const std::lock_guard lock(liveMutex);
  if (live == nullptr || live->path_ != path) return;
  const std::lock_guard own(live->mutex_);
  if (live->thread_.joinable()) live->thread_.join();
  detail::closeModule(live->handle_);  // the loader holds it now
  live->handle_ = nullptr;
}

bool ModulePreload::holdsModule() {
  const std::lock_guard lock(mutex_);
  if (thread_.joinable()) thread_.join();
  return handle_ != nullptr;
}

}  // namespace gn
