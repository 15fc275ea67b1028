#include "render/png_writer.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "files/replace_file.h"

#ifdef GN_PNG_WITH_ZLIB
#include <zlib.h>

namespace {

// zlib compresses a screenshot several times faster than stb's own deflate. At the fastest
// effort it looks only for runs (a screen is mostly flat areas, and the "up" filter turns
// repeated rows into runs of zeros), which is faster still for files about as small.
unsigned char* compressWithZlib(unsigned char* data, int length, int* outLength, int level) {
  z_stream stream{};
  if (deflateInit2(&stream, level, Z_DEFLATED, 15, 8, level <= 1 ? Z_RLE : Z_DEFAULT_STRATEGY) != Z_OK)
    return nullptr;
  const uLong bound = deflateBound(&stream, static_cast<uLong>(length));
  auto* out = static_cast<unsigned char*>(std::malloc(bound));
  stream.next_in = data;
  stream.avail_in = static_cast<uInt>(length);
  stream.next_out = out;
  stream.avail_out = static_cast<uInt>(bound);
  const bool done = out != nullptr && deflate(&stream, Z_FINISH) == Z_STREAM_END;
  deflateEnd(&stream);
  if (!done) {
    std::free(out);
    return nullptr;
  }
  *outLength = static_cast<int>(stream.total_out);
  return out;
}

}  // namespace

#define STBIW_ZLIB_COMPRESS compressWithZlib
#endif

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
