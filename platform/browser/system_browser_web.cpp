#include <emscripten.h>

#include "browser/system_browser.h"

namespace gn::browser::detail {
namespace {

// "noopener": the store page gets no handle on the app's page (window.open then returns
// null even when the window opened, so only a thrown error can be told apart).
EM_JS(int, openWindow, (const char* address), {
  try {
    window.open(UTF8ToString(address), "_blank", "noopener");
    return 1;
  } catch (error) {
    return 0;
  }
});

}  // namespace

std::optional<std::string> openInSystemBrowser(const std::string& address) {
  if (openWindow(address.c_str()) == 0) return std::string("the page may not open a new window");
  return std::nullopt;
}

}  // namespace gn::browser::detail
