#include "render/font_files.h"

#include <fontconfig/fontconfig.h>
#include <strings.h>
#include <unistd.h>

#include <array>
#include <memory>
#include <stdexcept>

#include "render/font_faces.h"

namespace gn::render {
namespace {

struct FontWanted {
  Font font;
  const char* pattern;  ///< fontconfig pattern
  const char* family;   ///< family the match must have
  bool bold;
  const char* debianPackage;
  const char* debianFile;  ///< where the Debian package puts it
};

constexpr std::array<FontWanted, 3> kFonts{{
    {Font::Sans, "DejaVu Sans", "DejaVu Sans", false, "fonts-dejavu-core",
     "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"},
    {Font::SansBold, "DejaVu Sans:bold", "DejaVu Sans", true, "fonts-dejavu-core",
     "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"},
    {Font::Serif, "FreeSerif", "FreeSerif", false, "fonts-freefont-ttf",
     "/usr/share/fonts/truetype/freefont/FreeSerif.ttf"},
}};

// The table is indexed by the font itself.
static_assert(kFonts[0].font == Font::Sans && kFonts[1].font == Font::SansBold &&
              kFonts[2].font == Font::Serif);

struct PatternDeleter {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

bool hasFamily(FcPattern* match, const char* family) {
  FcChar8* value = nullptr;
  for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &value) == FcResultMatch; ++i) {
    if (strcasecmp(reinterpret_cast<const char*>(value), family) == 0) return true;
  }
  return false;
}

struct ConfigDeleter {
  void operator()(FcConfig* c) const { FcConfigDestroy(c); }
};
using ConfigPtr = std::unique_ptr<FcConfig, ConfigDeleter>;

std::string findFile(FcConfig* config, const FontWanted& wanted) {
  PatternPtr pattern(FcNameParse(reinterpret_cast<const FcChar8*>(wanted.pattern)));
  if (!pattern) throw std::runtime_error(std::string("bad font pattern ") + wanted.pattern);
  FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  PatternPtr match(FcFontMatch(config, pattern.get(), &result));
  int weight = 0;
  FcChar8* file = nullptr;
  const bool found =
      match && hasFamily(match.get(), wanted.family) &&
      FcPatternGetString(match.get(), FC_FILE, 0, &file) == FcResultMatch &&
      (!wanted.bold || (FcPatternGetInteger(match.get(), FC_WEIGHT, 0, &weight) == FcResultMatch &&
                        weight >= FC_WEIGHT_BOLD));
  if (!found) {
    throw std::runtime_error(std::string("the font \"") + wanted.pattern +
                             "\" is not installed; install the Debian package " + wanted.debianPackage +
                             " (apt-get install " + wanted.debianPackage + ")");
  }
  return reinterpret_cast<const char*>(file);
}

}  // namespace

std::string fontFilePath(Font font) {
  // A configuration of our own, dropped after the look-ups: fontconfig's global one is never
  // freed. The answers cannot change while the app runs, so they are kept.
  static const std::array<std::string, 3> files = [] {
    // Where the Debian packages put the files, when all three are there: fontconfig would
    // find the same files, after parsing its whole configuration (some sixty files, several
    // milliseconds on the font thread while the window starts, and its data kept).
    std::array<std::string, 3> found;
    bool all = true;
    for (std::size_t i = 0; i < kFonts.size() && all; ++i) {
      all = access(kFonts[i].debianFile, R_OK) == 0;
      found[i] = kFonts[i].debianFile;
    }
    if (all) return found;
    const ConfigPtr config(FcInitLoadConfigAndFonts());
    if (!config) throw std::runtime_error("cannot start fontconfig to find the app's fonts");
    for (std::size_t i = 0; i < kFonts.size(); ++i) found[i] = findFile(config.get(), kFonts[i]);
    return found;
  }();
  return files.at(static_cast<std::size_t>(font));
}

}  // namespace gn::render

namespace gn::render {

std::shared_ptr<FontFaces> systemFontFaces() {
  static const std::shared_ptr<FontFaces> faces = [] {
    FontSources sources;
    for (Font font : {Font::Sans, Font::SansBold, Font::Serif})
      sources[static_cast<std::size_t>(font)].path = fontFilePath(font);
    return std::make_shared<FontFaces>(std::move(sources));
  }();
  return faces;
}

}  // namespace gn::render
