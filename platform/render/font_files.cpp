#include "render/font_files.h"

#include <fontconfig/fontconfig.h>
#include <strings.h>
#include <unistd.h>

#include <array>
#include <memory>
#include <stdexcept>

#include "libraries/runtime_library.h"
#include "render/font_faces.h"

namespace gn::render {
namespace {

// fontconfig, opened by name only when a font is not where its Debian package puts it: a
// start that finds them all maps none of it.
struct Fontconfig {
  decltype(&FcInitLoadConfigAndFonts) initLoadConfigAndFonts = nullptr;
  decltype(&FcConfigDestroy) configDestroy = nullptr;
  decltype(&FcNameParse) nameParse = nullptr;
  decltype(&FcConfigSubstitute) configSubstitute = nullptr;
  decltype(&FcDefaultSubstitute) defaultSubstitute = nullptr;
  decltype(&FcFontMatch) fontMatch = nullptr;
  decltype(&FcPatternDestroy) patternDestroy = nullptr;
  decltype(&FcPatternGetString) patternGetString = nullptr;
  decltype(&FcPatternGetInteger) patternGetInteger = nullptr;
};

/// fontconfig's functions, or an error saying why they cannot be had.
const Fontconfig& fontconfig() {
  static const Fontconfig functions = [] {
    static libraries::RuntimeLibrary library(GN_FONTCONFIG_LIBRARY);
    Fontconfig f;
    const bool all =
        library.find("FcInitLoadConfigAndFonts", f.initLoadConfigAndFonts) &&
        library.find("FcConfigDestroy", f.configDestroy) && library.find("FcNameParse", f.nameParse) &&
        library.find("FcConfigSubstitute", f.configSubstitute) &&
        library.find("FcDefaultSubstitute", f.defaultSubstitute) &&
        library.find("FcFontMatch", f.fontMatch) && library.find("FcPatternDestroy", f.patternDestroy) &&
        library.find("FcPatternGetString", f.patternGetString) &&
        library.find("FcPatternGetInteger", f.patternGetInteger);
    if (!all)
      throw std::runtime_error("cannot load fontconfig to find the app's fonts (" + library.error() + ")");
    return f;
  }();
  return functions;
}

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
  void operator()(FcPattern* p) const { fontconfig().patternDestroy(p); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

bool hasFamily(FcPattern* match, const char* family) {
  FcChar8* value = nullptr;
  for (int i = 0; fontconfig().patternGetString(match, FC_FAMILY, i, &value) == FcResultMatch; ++i) {
    if (strcasecmp(reinterpret_cast<const char*>(value), family) == 0) return true;
  }
  return false;
}

struct ConfigDeleter {
  void operator()(FcConfig* c) const { fontconfig().configDestroy(c); }
};
using ConfigPtr = std::unique_ptr<FcConfig, ConfigDeleter>;

std::string findFile(FcConfig* config, const FontWanted& wanted) {
  PatternPtr pattern(fontconfig().nameParse(reinterpret_cast<const FcChar8*>(wanted.pattern)));
  if (!pattern) throw std::runtime_error(std::string("bad font pattern ") + wanted.pattern);
  fontconfig().configSubstitute(config, pattern.get(), FcMatchPattern);
  fontconfig().defaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  PatternPtr match(fontconfig().fontMatch(config, pattern.get(), &result));
  int weight = 0;
  FcChar8* file = nullptr;
  const bool found =
      match && hasFamily(match.get(), wanted.family) &&
      fontconfig().patternGetString(match.get(), FC_FILE, 0, &file) == FcResultMatch &&
      (!wanted.bold || (fontconfig().patternGetInteger(match.get(), FC_WEIGHT, 0, &weight) == FcResultMatch &&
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
    const ConfigPtr config(fontconfig().initLoadConfigAndFonts());
    if (!config) throw std::runtime_error("cannot start fontconfig to find the app's fonts");
    for (std::size_t i = 0; i < kFonts.size(); ++i) found[i] = findFile(config.get(), kFonts[i]);
    return found;
  }();
  return files.at(static_cast<std::size_t>(font));
}

}  // namespace gn::render

namespace gn::render {

std::shared_ptr<FontFaces> systemFontFaces() {
  // This static holds a reference of its own, so the faces stay open when other holders drop
  // theirs.
  static const std::shared_ptr<FontFaces> faces = [] {
    FontSources sources;
    for (Font font : {Font::Sans, Font::SansBold, Font::Serif})
      sources[static_cast<std::size_t>(font)].path = fontFilePath(font);
    return std::make_shared<FontFaces>(std::move(sources));
  }();
  return faces;
}

}  // namespace gn::render
