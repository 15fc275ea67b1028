/*
 * Keeps a list of rendered lines in order of use, with a hash index over it, so a repeated line
 * costs one look-up instead of a new texture. Both public look-ups build the same byte key in one
 * shared scratch string. A miss in get renders, puts the entry at the front and may destroy the
 * one at the back, so a returned reference holds only until its entry is dropped. measure neither
 * adds entries nor changes their order.
 */
#include "render/text_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <stdexcept>

#include "render/font_cache.h"

namespace gn::render {
namespace {

void appendKey(std::string& key, std::string_view utf8, const TextStyle& style) {
  // Size, font and colour as fixed-width bytes in front, then the text itself.
  const int size = pixelSizeOf(style);
  // The seven bytes in front have a fixed length, so text can never be mistaken for style. Size
  // 300 is stored as 0x2C, 0x01. Alignment stays out because render does not read it.
  key.clear();
  key.push_back(static_cast<char>(size & 0xff));
  key.push_back(static_cast<char>((size >> 8) & 0xff));
  key.push_back(static_cast<char>(style.font));
  for (std::uint8_t channel : {style.color.r, style.color.g, style.color.b, style.color.a}) {
    key.push_back(static_cast<char>(channel));
  }
  key.append(utf8);
}

}  // namespace

// A capacity of 0 becomes 1, since get returns the front entry after trimming and must not have
// trimmed that one.
TextCache::TextCache(SDL_Renderer* renderer, FontCache& fonts, std::size_t capacity)
    : renderer_(renderer), fonts_(fonts), capacity_(capacity < 1 ? 1 : capacity) {}

// SDL frees a renderer's textures along with it, so the cache has to go before its renderer.
TextCache::~TextCache() {
  for (Entry& entry : entries_) {
    if (entry.text.texture != nullptr) SDL_DestroyTexture(entry.text.texture);
  }
}

const TextTexture& TextCache::get(std::string_view utf8, const TextStyle& style) {
  appendKey(scratchKey_, utf8, style);
  if (auto it = index_.find(scratchKey_); it != index_.end()) {
    // Splicing relinks the node without moving it, so the iterator and the key view in the index
    // stay valid.
    entries_.splice(entries_.begin(), entries_, it->second);
    return it->second->text;
  }
  Size measured;
  // Rendering comes before any change to the list, so a throw here leaves the cache as it was.
  TextTexture made = render(utf8, style, measured);
  entries_.push_front(Entry{scratchKey_, made, measured});
  index_.emplace(entries_.front().key, entries_.begin());
  if (entries_.size() > capacity_) {
    Entry& oldest = entries_.back();
    // The index key is a view into this entry's string, so it is erased while the entry still
    // exists.
    index_.erase(oldest.key);
    if (oldest.text.texture != nullptr) SDL_DestroyTexture(oldest.text.texture);
    entries_.pop_back();
  }
  return entries_.front().text;
}

Size TextCache::measure(std::string_view utf8, const TextStyle& style) {
  appendKey(scratchKey_, utf8, style);
  if (auto it = index_.find(scratchKey_); it != index_.end()) {
    return it->second->measured;
  }
  TTF_Font* font = fonts_.font(style.font, pixelSizeOf(style));
  int w = 0, h = TTF_FontHeight(font);
  TTF_SizeUTF8(font, std::string(utf8).c_str(), &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

TextTexture TextCache::render(std::string_view utf8, const TextStyle& style, Size& measured) {
  TTF_Font* font = fonts_.font(style.font, pixelSizeOf(style));
  const std::string text(utf8);
  TextTexture made;
  if (TTF_SizeUTF8(font, text.c_str(), &made.width, &made.height) != 0)
    made = {.height = TTF_FontHeight(font)};
  measured = {static_cast<float>(made.width), static_cast<float>(made.height)};
  // Empty or unmeasurable text is cached without a texture and is not counted as rasterised.
  if (made.width == 0) return made;
  ++rasterised_;
  const SDL_Color color{style.color.r, style.color.g, style.color.b, style.color.a};
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), color);
  if (surface == nullptr) throw std::runtime_error(std::string("cannot render text: ") + TTF_GetError());
  made.texture = SDL_CreateTextureFromSurface(renderer_, surface);
  made.width = surface->w;
  made.height = surface->h;
  // Freed before the check below, so the surface does not leak when the texture could not be made.
  SDL_FreeSurface(surface);
  if (made.texture == nullptr)
    throw std::runtime_error(std::string("cannot make a text texture: ") + SDL_GetError());
  SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
  return made;
}

}  // namespace gn::render
