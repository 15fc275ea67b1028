// The app's fonts on a web page: shipped with the site (web/CMakeLists.txt copies them, cut
// down to the characters of the app's languages) and handed by the page's script straight
// into the app's memory (gn_site_font) before the app starts. They stand in for the fonts a
// desktop finds installed. FreeType reads a glyph's outline from that memory; a font the page
// put in the app's file system instead, at the same path, is read from there whole, once.

#include <emscripten.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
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

/// The fonts' bytes as the page handed them over, by Font; empty until then.
std::array<std::vector<std::uint8_t>, kSiteFonts.size()>& handedFonts() {
  static std::array<std::vector<std::uint8_t>, kSiteFonts.size()> fonts;
  return fonts;
}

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
      std::vector<std::uint8_t>& handed = handedFonts()[i];
      sources[i].bytes = handed.empty() ? readWhole(kSiteFonts[i]) : std::move(handed);
    }
    return std::make_shared<FontFaces>(std::move(sources));
  }();
  return faces;
}

}  // namespace gn::render

/// Room in the app's memory for the `size` bytes of the site's font at `path` (as site.json
/// names it), for the page to fill before the app starts: what the faces open, without a
/// copy in the file system and another out of it. Null for a path the app has no use for.
extern "C" EMSCRIPTEN_KEEPALIVE std::uint8_t* gn_site_font(const char* path, int size) {
  if (size <= 0) return nullptr;
  for (std::size_t i = 0; i < gn::render::kSiteFonts.size(); ++i) {
    if (std::strcmp(path, gn::render::kSiteFonts[i]) != 0) continue;
    std::vector<std::uint8_t>& bytes = gn::render::handedFonts()[i];
    bytes.resize(static_cast<std::size_t>(size));
    return bytes.data();
  }
  return nullptr;
}
