#include "render/png_writer.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "files/replace_file.h"

#ifdef GN_PNG_WITH_LIBPNG
// The desktop. Screenshots: the "up" filter applied here to the whole picture (a screen is
// mostly flat areas and repeated rows, which it turns into runs of zeros), compressed in one
// call at zlib's fastest level and written as a PNG of three chunks: libpng's row-by-row
// conversions cost a quarter of the time. The general-purpose effort goes through libpng.
#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <system_error>
#include <thread>

namespace gn::render {
namespace {

void putBigEndian(unsigned char* at, std::uint32_t value) {
  at[0] = static_cast<unsigned char>(value >> 24);
  at[1] = static_cast<unsigned char>(value >> 16);
  at[2] = static_cast<unsigned char>(value >> 8);
  at[3] = static_cast<unsigned char>(value);
}

/// One PNG chunk: length, type, data and the CRC of type and data.
bool writeChunk(std::FILE* file, const char* type, const unsigned char* data, std::size_t size) {
  std::array<unsigned char, 8> head{};
  putBigEndian(head.data(), static_cast<std::uint32_t>(size));
  std::memcpy(head.data() + 4, type, 4);
  // zlib's crc32 starts over when given no data: the empty chunk's CRC is of its type alone.
  uLong sum = crc32(0, head.data() + 4, 4);
  if (size > 0) sum = crc32(sum, data, static_cast<uInt>(size));
  std::array<unsigned char, 4> crc{};
  putBigEndian(crc.data(), static_cast<std::uint32_t>(sum));
  return std::fwrite(head.data(), 1, head.size(), file) == head.size() &&
         (size == 0 || std::fwrite(data, 1, size, file) == size) &&
         std::fwrite(crc.data(), 1, crc.size(), file) == crc.size();
}

/// Rows [`from`, `to`) of the picture as PNG rows of RGB bytes, each behind its filter byte
/// (2, "up"): every byte less the one above it.
std::vector<unsigned char> upFilteredRows(const PixelBuffer& pixels, int from, int to) {
  const auto width = static_cast<std::size_t>(pixels.width());
  const std::size_t rowBytes = 1 + 3 * width;
  std::vector<unsigned char> rows(rowBytes * static_cast<std::size_t>(to - from));
  const std::vector<std::uint32_t> blackRow(from == 0 ? width : 0, 0);
  for (int y = from; y < to; ++y) {
    // Red, green and blue from the stage's words; the alpha is dropped.
    const std::uint32_t* row = pixels.row(y);
    const std::uint32_t* above = y > 0 ? pixels.row(y - 1) : blackRow.data();
    unsigned char* out = rows.data() + static_cast<std::size_t>(y - from) * rowBytes;
    *out++ = 2;
    for (std::size_t x = 0; x < width; ++x, out += 3) {
      const std::uint32_t p = row[x], q = above[x];
      out[0] = static_cast<unsigned char>((p >> kRedShift) - (q >> kRedShift));
      out[1] = static_cast<unsigned char>((p >> 8) - (q >> 8));
      out[2] = static_cast<unsigned char>((p >> kBlueShift) - (q >> kBlueShift));
    }
  }
  return rows;
}

/// A band of rows filtered and deflated at zlib's fastest level: a raw stream that ends on a
/// byte boundary (or, for the last band, finishes), so that the bands join into one stream.
struct Band {
  std::vector<unsigned char> deflated;
  uLong adler = 1;
  uLong length = 0;
  bool ok = false;
};

Band compressBand(const PixelBuffer& pixels, int from, int to, bool last) {
  Band band;
  const std::vector<unsigned char> rows = upFilteredRows(pixels, from, to);
  band.adler = adler32(1, rows.data(), static_cast<uInt>(rows.size()));
  band.length = static_cast<uLong>(rows.size());
  band.deflated.resize(compressBound(static_cast<uLong>(rows.size())) + 16);
  z_stream z{};
  if (deflateInit2(&z, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return band;
  z.next_in = const_cast<unsigned char*>(rows.data());
  z.avail_in = static_cast<uInt>(rows.size());
  z.next_out = band.deflated.data();
  z.avail_out = static_cast<uInt>(band.deflated.size());
  const int done = deflate(&z, last ? Z_FINISH : Z_SYNC_FLUSH);
  band.deflated.resize(z.total_out);
  deflateEnd(&z);
  band.ok = last ? done == Z_STREAM_END : done == Z_OK && z.avail_in == 0;
  return band;
}

/// The picture's PNG data stream (zlib format), its bands compressed on threads of their
/// own: deflate is most of a screenshot's time. Empty when compression fails.
std::vector<unsigned char> compressedPicture(const PixelBuffer& pixels) {
  constexpr int kMostBands = 4;
  constexpr int kLeastRowsABand = 64;
  const int cores = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
  const int count = std::clamp(pixels.height() / kLeastRowsABand, 1, std::min(kMostBands, cores));
  std::vector<Band> bands(static_cast<std::size_t>(count));
  std::vector<std::thread> helpers;
  for (int i = 0; i < count; ++i) {
    const int from = pixels.height() * i / count, to = pixels.height() * (i + 1) / count;
    Band& band = bands[static_cast<std::size_t>(i)];
    auto work = [&pixels, &band, from, to, last = i == count - 1] {
      band = compressBand(pixels, from, to, last);
    };
    if (i + 1 == count) {
      work();
      continue;
    }
    try {
      helpers.emplace_back(work);
    } catch (const std::system_error&) {
      work();  // no thread to be had: this one does the band
    }
  }
  for (std::thread& helper : helpers) helper.join();

  std::vector<unsigned char> stream{0x78, 0x01};  // deflate, 32 KiB window, fastest level
  uLong adler = 1;
  for (const Band& band : bands) {
    if (!band.ok) return {};
    stream.insert(stream.end(), band.deflated.begin(), band.deflated.end());
    adler = adler32_combine(adler, band.adler, static_cast<z_off_t>(band.length));
  }
  stream.resize(stream.size() + 4);
  putBigEndian(stream.data() + stream.size() - 4, static_cast<std::uint32_t>(adler));
  return stream;
}

bool writeFastPng(const PixelBuffer& pixels, const std::string& path) {
  const std::vector<unsigned char> compressed = compressedPicture(pixels);
  if (compressed.empty()) return false;
  const std::size_t size = compressed.size();

  std::array<unsigned char, 13> header{};  // width, height, 8 bits, RGB, deflate, no interlace
  putBigEndian(header.data(), static_cast<std::uint32_t>(pixels.width()));
  putBigEndian(header.data() + 4, static_cast<std::uint32_t>(pixels.height()));
  header[8] = 8;
  header[9] = 2;
  static constexpr std::array<unsigned char, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  return files::replaceFile(path, [&](std::FILE* file) {
    return std::fwrite(kSignature.data(), 1, kSignature.size(), file) == kSignature.size() &&
           writeChunk(file, "IHDR", header.data(), header.size()) &&
           writeChunk(file, "IDAT", compressed.data(), size) && writeChunk(file, "IEND", nullptr, 0);
  });
}

/// What a general-purpose writer does: zlib's default level, the best filter for each row.
bool writeCompactPng(const PixelBuffer& pixels, const std::string& path) {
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
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_ALL_FILTERS);
    png_set_compression_level(png, 6);
    png_write_info(png, info);
    // The stage's 0xAARRGGBB words are the bytes B, G, R, A on this little-endian machine:
    // libpng swaps them to R, G, B and drops the A.
    static_assert(kRedShift == 16 && kBlueShift == 0, "the desktop's pixel words are 0xAARRGGBB");
    png_set_bgr(png);
    png_set_filler(png, 0, PNG_FILLER_AFTER);
    for (int y = 0; y < pixels.height(); ++y)
      png_write_row(png, reinterpret_cast<png_const_bytep>(pixels.row(y)));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
  });
}

}  // namespace

bool writePng(const PixelBuffer& pixels, const std::string& path, PngEffort effort) {
  if (pixels.width() == 0 || pixels.height() == 0) return false;
  return effort == PngEffort::Fast ? writeFastPng(pixels, path) : writeCompactPng(pixels, path);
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
      *out++ = static_cast<unsigned char>(p >> kRedShift);
      *out++ = static_cast<unsigned char>(p >> 8);
      *out++ = static_cast<unsigned char>(p >> kBlueShift);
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
