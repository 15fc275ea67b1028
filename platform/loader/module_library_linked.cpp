// In a web page there is no dynamic loader worth having: a wasm side module would carry its
// own copy of the C++ runtime (about 2.4 MB of code instead of 0.9 MB for the whole app),
// so the content is linked into the app and "loading 2.so" takes it from there. The module
// still comes and goes with its root clip exactly as on the desktop; only its code stays.

#include <string_view>

#include "loader/module_library.h"

extern "C" const char* gn_module_root_class();

namespace gn::detail {
namespace {

/// The page's files live at the root of its file system, the app among them.
constexpr std::string_view kAppDir = "/";
constexpr std::string_view kLinkedModule = "/2.so";

int linkedModuleToken = 0;  ///< its address is the handle of the linked-in module

}  // namespace

std::optional<OpenedModule> openModule(const std::string& path) {
  if (path != kLinkedModule) return std::nullopt;
  return OpenedModule{&linkedModuleToken, gn_module_root_class()};
}

void closeModule(void* /*handle*/) {}

std::optional<std::string> appDir() { return std::string(kAppDir); }

}  // namespace gn::detail
