/*
 * Passes the address to SDL and turns a non-zero result into SDL's error text.
 */
#include <SDL.h>

#include "browser/system_browser.h"

namespace gn::browser::detail {

std::optional<std::string> openInSystemBrowser(const std::string& address) {
  if (SDL_OpenURL(address.c_str()) != 0) return std::string(SDL_GetError());
  return std::nullopt;
}

}  // namespace gn::browser::detail
