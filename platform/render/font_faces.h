#pragma once
// The app's three typefaces opened with FreeType, from files (the desktop finds them with
// fontconfig, see font_files.h) or from bytes in memory (the web ships them with the site).
// A file is read as FreeType asks for its parts, through a few blocks kept (font_file_reader.h),
// not mapped: a mapped font is read ahead a large part at a time, and what is read stays with
// the app's memory (over 1 MB for the three), where FreeType keeps only the tables it needs.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "display/canvas.h"

typedef struct FT_LibraryRec_* FT_Library;
typedef struct FT_FaceRec_* FT_Face;
typedef struct FT_StreamRec_ FT_StreamRec;

namespace gn::render {

/// Where one typeface comes from: a file, or its bytes (used when not empty).
struct FontSource {
  std::string path;
  std::vector<std::uint8_t> bytes;
};

/// Indexed by `Font`: Sans, SansBold, Serif.
using FontSources = std::array<FontSource, 3>;

class FontFaces {
 public:
  /// Opens the three faces. Throws std::runtime_error naming the one that cannot be opened.
  explicit FontFaces(FontSources sources);
  ~FontFaces();
  FontFaces(const FontFaces&) = delete;
  FontFaces& operator=(const FontFaces&) = delete;

  [[nodiscard]] FT_Face face(Font font) const { return faces_[static_cast<std::size_t>(font)]; }
  [[nodiscard]] FT_Library library() const { return library_; }

 private:
  FontSources sources_;  ///< kept: FreeType reads a memory face's bytes for as long as it is open
  FT_Library library_ = nullptr;
  std::array<FT_Face, 3> faces_{};
  std::array<std::unique_ptr<FT_StreamRec>, 3> files_;  ///< a file face's reads, while it is open
};

/// The faces installed on this machine, opened once and shared (see font_files.h).
[[nodiscard]] std::shared_ptr<FontFaces> systemFontFaces();

}  // namespace gn::render
