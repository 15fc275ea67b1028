// The window's icon: a PNG decoded with stb_image and handed to SDL, which passes it on to
// the window system (on X11 as _NET_WM_ICON, for task bars and window switchers).

#include <SDL.h>

#include <memory>

#include "window/window.h"

#define STBI_ONLY_PNG
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wshadow"
#endif
#include <stb/stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace gn::window {

bool Window::setIcon(std::span<const unsigned char> png) {
  int width = 0, height = 0, channels = 0;
  const std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> rgba(
      stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &width, &height, &channels, 4),
      &stbi_image_free);
  if (!rgba) return false;
  SDL_Surface* icon =
      SDL_CreateRGBSurfaceWithFormatFrom(rgba.get(), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
  if (icon == nullptr) return false;
  SDL_SetWindowIcon(window_, icon);  // SDL keeps its own copy
  SDL_FreeSurface(icon);
  return true;
}

}  // namespace gn::window
