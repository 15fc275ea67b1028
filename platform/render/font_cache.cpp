#include "render/font_cache.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "render/font_files.h"
#include "render/sdl_setup.h"

namespace gn::render {

FontCache::FontCache()
    : files_{fontFilePath(Font::Sans), fontFilePath(Font::SansBold), fontFilePath(Font::Serif)} {
  initMedia(VideoNeed::None);  // SDL2_ttf must be up before the first font opens
}

FontCache::~FontCache() {
  // Fonts outlive TTF_Quit only as dangling handles; the app never quits SDL2_ttf before
  // its renderers are gone.
  for (auto& [key, font] : open_) TTF_CloseFont(font);
}

TTF_Font* FontCache::font(Font font, int pixelSize) {
  pixelSize = std::max(pixelSize, 1);
  const auto key = std::make_pair(font, pixelSize);
  if (auto it = open_.find(key); it != open_.end()) return it->second;
  const std::string& file = files_.at(static_cast<std::size_t>(font));
  // At SDL2_ttf's default 72 dpi a point is a pixel, so the size is the em height in pixels.
  TTF_Font* opened = TTF_OpenFont(file.c_str(), pixelSize);
  if (opened == nullptr) throw std::runtime_error("cannot open the font " + file + ": " + TTF_GetError());
  open_.emplace(key, opened);
  return opened;
}

int pixelSizeOf(const TextStyle& style) { return std::max(1, static_cast<int>(std::lround(style.size))); }

}  // namespace gn::render
