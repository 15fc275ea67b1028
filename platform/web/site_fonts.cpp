// The app's fonts on a web page: shipped with the site (web/CMakeLists.txt copies them, cut
// down to the characters of the app's languages) and put by the page's script into the
// app's file system at these paths before the app starts. They stand in for the fonts a
// desktop finds installed.

#include <array>
#include <memory>
#include <utility>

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

}  // namespace

std::shared_ptr<FontFaces> systemFontFaces() {
  static const std::shared_ptr<FontFaces> faces = [] {
    FontSources sources;
    for (std::size_t i = 0; i < kSiteFonts.size(); ++i) sources[i].path = kSiteFonts[i];
    return std::make_shared<FontFaces>(std::move(sources));
  }();
  return faces;
}

}  // namespace gn::render
