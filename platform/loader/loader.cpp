#include "loader/loader.h"

#include <dlfcn.h>
#include <unistd.h>

#include <array>

#include "display/clip_registry.h"
#include "display/stage.h"
#include "loader/module_file.h"

namespace gn {
namespace {

const ClipSpec& loaderSpec() {
  static const ClipSpec spec{"Loader", 1, {}, {}};
  return spec;
}

std::string& moduleAddress() {
  static std::string address = "2.so";
  return address;
}

void closeWhenIdle(void* library) {
  if (library == nullptr) return;
  auto close = [library] { dlclose(library); };
  if (Stage* stage = Stage::current()) {
    stage->whenIdle(close);
  } else {
    close();
  }
}

}  // namespace

Loader::Loader() : Clip(loaderSpec()) {}

Loader::~Loader() {
  // A loader dropped with its module still in it lets the module go as unload() would:
  // the root is taken off (so it lets go of what it holds elsewhere) and freed while its
  // code is still loaded.
  if (content_) removeChild(*content_);
  content_.reset();
  if (library_ != nullptr) dlclose(library_);
}

const std::string& Loader::defaultModule() { return moduleAddress(); }

void Loader::setDefaultModule(std::string address) { moduleAddress() = std::move(address); }

std::string Loader::executableDir() {
  std::array<char, 4096> buffer{};
  const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
  if (n <= 0) return "./";
  std::string path(buffer.data(), static_cast<std::size_t>(n));
  return path.substr(0, path.find_last_of('/') + 1);
}

std::string Loader::resolve(std::string_view address) {
  if (!address.empty() && address.front() == '/') return std::string(address);
  return executableDir() + std::string(address);
}

bool Loader::load(std::string_view address) {
  if (removed() || library_ != nullptr) return false;
  const std::string path = resolve(address);
  if (!isWholeSharedObject(path)) return false;
  void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return false;
  using RootClassFn = const char* (*)();
  auto rootClass = reinterpret_cast<RootClassFn>(dlsym(library, "gn_module_root_class"));
  const char* className = rootClass != nullptr ? rootClass() : nullptr;
  ClipPtr root = className != nullptr ? ClipRegistry::instance().create(className) : nullptr;
  if (!root) {
    dlclose(library);
    return false;
  }
  library_ = library;
  content_ = root;
  root->setModuleRoot(true);
  // The root stands in the loader under its class name: paths read contentLoader/ContentRoot.
  if (root->name().empty()) root->setName(className);
  addChild(root);
  return true;
}

void Loader::unload() {
  if (content_) removeChild(*content_);
  release();
}

void Loader::onRemoved() { release(); }

void Loader::release() {
  content_.reset();
  closeWhenIdle(library_);
  library_ = nullptr;
}

}  // namespace gn
