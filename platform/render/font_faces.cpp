/*
 * Opens the typefaces under one FreeType library object, which owns the faces, so freeing it
 * closes them too.
 */
#include "render/font_faces.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <mutex>
#include <stdexcept>

namespace gn::render {

FontFaces::FontFaces(FontSources sources) : sources_(std::move(sources)) {
  if (FT_Init_FreeType(&library_) != 0) throw std::runtime_error("cannot start FreeType");
  for (std::size_t i = 0; i < faces_.size(); ++i) {
    const FontSource& source = sources_[i];
    const FT_Error error = source.bytes.empty()
                               ? FT_New_Face(library_, source.path.c_str(), 0, &faces_[i])
                               : FT_New_Memory_Face(library_, source.bytes.data(),
                                                    static_cast<FT_Long>(source.bytes.size()), 0, &faces_[i]);
    // The error is tested first because FT_IS_SCALABLE reads through the face. A font with bitmaps
    // only is refused even though it opens.
    if (error != 0 || !FT_IS_SCALABLE(faces_[i])) {
      const std::string what = source.bytes.empty() ? source.path : "a font in memory";
      // The destructor does not run when the constructor throws, so the library is freed here.
      FT_Done_FreeType(library_);  // closes the faces opened so far
      throw std::runtime_error("cannot open the font " + what);
    }
  }
}

FontFaces::~FontFaces() { FT_Done_FreeType(library_); }

}  // namespace gn::render
