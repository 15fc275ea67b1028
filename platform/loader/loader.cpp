#include "loader/loader.h"

#include "display/clip_registry.h"
#include "display/stage.h"
#include "loader/module_library.h"

namespace gn {
namespace {

const ClipSpec& loaderSpec() {
  static const ClipSpec spec{"Loader", 1, {}, {}};
  return spec;
}

// The module's code may still be on the stack of the stage the loader stands on: it leaves
// once that stage is idle.
void closeWhenIdle(Stage* stage, void* library) {
  if (library == nullptr) return;
  auto close = [library] { detail::closeModule(library); };
  if (stage != nullptr) {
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
  detail::closeModule(library_);
}

std::optional<std::string> Loader::executableDir() { return detail::appDir(); }

std::optional<std::string> Loader::resolve(std::string_view address) {
  if (!address.empty() && address.front() == '/') return std::string(address);
  std::optional<std::string> folder = executableDir();
  if (folder) *folder += address;
  return folder;
}

bool Loader::load(std::string_view address) {
  if (removed() || library_ != nullptr) return false;
  const std::optional<std::string> path = resolve(address);
  if (!path) return false;
  const std::optional<detail::OpenedModule> module = detail::openModule(*path);
  if (!module) return false;
  const char* className = module->rootClass;
  ClipPtr root = ClipRegistry::instance().create(className);
  if (!root) {
    detail::closeModule(module->handle);
    return false;
  }
  library_ = module->handle;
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
  closeWhenIdle(stage(), library_);
  library_ = nullptr;
}

}  // namespace gn
