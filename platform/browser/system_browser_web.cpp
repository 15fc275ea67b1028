#include <emscripten.h>

#include "browser/system_browser.h"

namespace gn::browser::detail {
namespace {

// The page's opener (web/site/app.js) waits, if it must, for the end of the touch that
// tapped the link: browsers open windows only inside a user gesture. "noopener": the store
// page gets no handle on the app's page (window.open then returns null even when the
// window opened, so only a thrown error can be told apart).
// clang-format off
EM_JS(int, openWindow, (const char* address), {
  try {
    const text = UTF8ToString(address);
    if (globalThis.gnOpenWindow) {
      globalThis.gnOpenWindow(text);
    } else {
      window.open(text, '_blank', 'noopener');
    }
    return 1;
  } catch (error) {
    return 0;
  }
});
// clang-format on

}  // namespace

std::optional<std::string> openInSystemBrowser(const std::string& address) {
  if (openWindow(address.c_str()) == 0) return std::string("the page may not open a new window");
  return std::nullopt;
}

}  // namespace gn::browser::detail
