#include "render/png_writer.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "files/replace_file.h"

#ifdef GN_PNG_WITH_LIBPNG
// The desktop: libpng, row by row straight from the stage's words, with zlib looking only
// for runs at the fastest effort (a screen is mostly flat areas, and the "up" filter turns
// repeated rows into runs of zeros): several times faster than a general-purpose effort.
#include <png.h>
#include <zlib.h>

namespace gn::render {

bool writePng(const PixelBuffer& pixels, const std::string& path, PngEffort effort) {
  if (pixels.width() == 0 || pixels.height() == 0) return false;
  return files::replaceFile(path, [&](std::FILE* file) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
      png_destroy_write_struct(&png, nullptr);
      return false;
    }
    // libpng reports a failed write by jumping back here; nothing with a destructor lives
    // between this point and the jump.
    if (setjmp(png_jmpbuf(png)) != 0) {
      png_destroy_write_struct(&png, &info);
      return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(pixels.width()),
                 static_cast<png_uint_32>(pixels.height()), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (effort == PngEffort::Fast) {
      png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
      png_set_compression_level(png, 1);
      png_set_compression_strategy(png, Z_RLE);
    } else {
      png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_ALL_FILTERS);
      png_set_compression_level(png, 6);
    }
    png_write_info(png, info);
    // The stage's 0xAARRGGBB words are the bytes B, G, R, A on this little-endian machine:
    // libpng swaps them to R, G, B and drops the A.
    png_set_bgr(png);
    png_set_filler(png, 0, PNG_FILLER_AFTER);
    for (int y = 0; y < pixels.height(); ++y)
      png_write_row(png, reinterpret_cast<png_const_bytep>(pixels.row(y)));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
  });
}

}  // namespace gn::render

#else
// The web: stb_image_write and its own deflate (no zlib there).

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#include <stb/stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace gn::render {

bool writePng(const PixelBuffer& pixels, const std::string& path, PngEffort effort) {
  if (pixels.width() == 0 || pixels.height() == 0) return false;
  std::vector<unsigned char> rgb(static_cast<std::size_t>(pixels.width()) *
                                 static_cast<std::size_t>(pixels.height()) * 3);
  unsigned char* out = rgb.data();
  for (int y = 0; y < pixels.height(); ++y) {
    const std::uint32_t* row = pixels.row(y);
    for (int x = 0; x < pixels.width(); ++x) {
      const std::uint32_t p = row[x];
      *out++ = static_cast<unsigned char>(p >> 16);
      *out++ = static_cast<unsigned char>(p >> 8);
      *out++ = static_cast<unsigned char>(p);
    }
  }
  // "Up" suits a screen of flat areas and long edges, and spares trying all five per row.
  const bool fast = effort == PngEffort::Fast;
  stbi_write_force_png_filter = fast ? 2 : -1;
  stbi_write_png_compression_level = fast ? 1 : 6;
  return files::replaceFile(path, [&](std::FILE* file) {
    auto write = [](void* to, void* data, int size) {
      std::fwrite(data, 1, static_cast<std::size_t>(size), static_cast<std::FILE*>(to));
    };
    return stbi_write_png_to_func(write, file, pixels.width(), pixels.height(), 3, rgb.data(),
                                  pixels.width() * 3) != 0;
  });
}

}  // namespace gn::render

#endif
