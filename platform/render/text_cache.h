#pragma once
// Rendered lines of text kept as textures, so a screen that does not change costs no
// rasterising per frame. Bounded: the least recently drawn lines are dropped first.

#include <cstddef>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

#include "display/canvas.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace gn::render {

class FontCache;

struct TextTexture {
  SDL_Texture* texture = nullptr;  ///< null for a line without pixels (empty text)
  int width = 0;
  int height = 0;
};

class TextCache {
 public:
  static constexpr std::size_t kDefaultCapacity = 400;

  TextCache(SDL_Renderer* renderer, FontCache& fonts, std::size_t capacity = kDefaultCapacity);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  /// The texture of this line in this style, rendered now if it is not cached.
  const TextTexture& get(std::string_view utf8, const TextStyle& style);
  /// Width and height of the line: those of its cached texture when it has one (a line on
  /// show is measured every frame to be placed, and shaping it again costs more than drawing).
  [[nodiscard]] Size measure(std::string_view utf8, const TextStyle& style);

  [[nodiscard]] std::size_t size() const { return entries_.size(); }
  /// Lines rendered since the cache was made (a cached line drawn again does not count).
  [[nodiscard]] std::size_t rasterised() const { return rasterised_; }

 private:
  struct Entry {
    std::string key;
    TextTexture text;
    Size measured;  ///< what TTF_SizeUTF8 said, which can differ from the texture by a pixel
  };
  TextTexture render(std::string_view utf8, const TextStyle& style, Size& measured);

  SDL_Renderer* renderer_;
  FontCache& fonts_;
  std::size_t capacity_;
  std::size_t rasterised_ = 0;
  std::list<Entry> entries_;                                                ///< most recently used first
  std::unordered_map<std::string_view, std::list<Entry>::iterator> index_;  ///< views into Entry::key
  std::string scratchKey_;
};

}  // namespace gn::render
