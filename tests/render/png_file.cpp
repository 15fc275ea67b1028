/*
 * Decodes a PNG with a private build of stb_image and repacks its bytes, row by row, into a
 * PixelBuffer, or returns nullopt when the file cannot be decoded.
 */
#include "png_file.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
#include <stb/stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace gn::render::testing {

std::optional<PixelBuffer> readPng(const std::string& path) {
  int w = 0, h = 0, channels = 0;
  // The final 4 asks for four bytes per pixel whatever the file stores, so `p` can step by 4.
  unsigned char* rgba = stbi_load(path.c_str(), &w, &h, &channels, 4);
  if (rgba == nullptr) return std::nullopt;
  PixelBuffer pixels(w, h);
  const unsigned char* p = rgba;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x, p += 4) pixels.row(y)[x] = packPixel({p[0], p[1], p[2], p[3]});
  }
  stbi_image_free(rgba);
  return pixels;
}

}  // namespace gn::render::testing
