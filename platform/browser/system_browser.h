#pragma once
// Hands an address to the system's browser: SDL_OpenURL on the desktop, window.open in a
// web page. Only browser.cpp calls it, after the address check.

#include <optional>
#include <string>

namespace gn::browser::detail {

/// Opens `address` in a new window. Null when it was handed on, else why it failed.
std::optional<std::string> openInSystemBrowser(const std::string& address);

}  // namespace gn::browser::detail
