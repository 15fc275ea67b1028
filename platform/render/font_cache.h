#pragma once
// The app's fonts, opened once per font and pixel size and kept open.

#include <array>
#include <map>
#include <string>
#include <utility>

#include "display/canvas.h"

typedef struct _TTF_Font TTF_Font;

namespace gn::render {

class FontCache {
 public:
  /// Finds the three font files at once, so a missing font is reported when drawing is set
  /// up rather than in the middle of a screen (throws std::runtime_error, see fontFilePath).
  FontCache();
  ~FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  /// The font at this pixel size (at least 1). Throws std::runtime_error when the file
  /// cannot be opened.
  [[nodiscard]] TTF_Font* font(Font font, int pixelSize);

 private:
  std::array<std::string, 3> files_;
  std::map<std::pair<Font, int>, TTF_Font*> open_;
};

/// The pixel size a text style asks for, rounded to whole pixels.
[[nodiscard]] int pixelSizeOf(const TextStyle& style);

}  // namespace gn::render
