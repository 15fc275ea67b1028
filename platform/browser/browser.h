#pragma once
// The system browser. Only the app-details page of the configured store, over https, with a
// well-formed app id, is ever opened; anything else is refused with a trace line.

#include <string>
#include <string_view>
#include <vector>

namespace gn::browser {

/// Opens `address` in a new window of the system browser (SDL_OpenURL on the desktop, whose
/// browser always opens a new window, window.open in a page; `target`, "_blank" for the
/// app's links, asks for nothing more). Returns whether the address was accepted and handed on.
bool open(std::string_view address, std::string_view target);

/// Records accepted addresses without starting a browser (headless runs and tests).
void setHeadless(bool headless);

/// The addresses accepted since the last call, in order.
std::vector<std::string> takeOpened();

}  // namespace gn::browser
