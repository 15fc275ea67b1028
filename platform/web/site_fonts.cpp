// The app's fonts on a web page: shipped with the site (web/CMakeLists.txt copies them, cut
// down to the characters of the app's languages) and put by the page's script into the
// app's file system at these paths before the app starts. They stand in for the fonts a
// desktop finds installed. Each is read whole into memory once: FreeType then reads a
// glyph's outline from memory, where from a file every piece of it would be a call out to
// the page's file system (which cost the first frame a fifth of its time).

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

#include "render/font_faces.h"

namespace gn::render {
namespace {

constexpr std::array<const char*, 3> kSiteFonts{
    "/fonts/DejaVuSans.ttf",       // Font::Sans
    "/fonts/DejaVuSans-Bold.ttf",  // Font::SansBold
    "/fonts/FreeSerif.ttf",        // Font::Serif
};
static_assert(static_cast<int>(Font::Sans) == 0 && static_cast<int>(Font::SansBold) == 1 &&
              static_cast<int>(Font::Serif) == 2);

/// The file's bytes; none when it cannot be read (the faces then try the path, and say which failed).
std::vector<std::uint8_t> readWhole(const char* path) {
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path, "rb"), std::fclose);
  if (!file || std::fseek(file.get(), 0, SEEK_END) != 0) return {};
  const long size = std::ftell(file.get());
  if (size <= 0 || std::fseek(file.get(), 0, SEEK_SET) != 0) return {};
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  if (std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) return {};
  return bytes;
}

}  // namespace

std::shared_ptr<FontFaces> systemFontFaces() {
  static const std::shared_ptr<FontFaces> faces = [] {
    FontSources sources;
    for (std::size_t i = 0; i < kSiteFonts.size(); ++i) {
      sources[i].path = kSiteFonts[i];
      sources[i].bytes = readWhole(kSiteFonts[i]);
    }
    return std::make_shared<FontFaces>(std::move(sources));
  }();
  return faces;
}

}  // namespace gn::render
