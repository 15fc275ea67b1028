#pragma once
// FreeType's functions as the painter calls them. On the desktop the library is opened when
// the fonts are first opened (on the window's font thread, while SDL's video starts) rather
// than linked, so that it and the libraries it brings are not loaded before `main`; a page
// links FreeType into its one program.

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_ADVANCES_H

#include <string>

namespace gn::render {

struct FreetypeLibrary {
  decltype(&FT_Init_FreeType) init = nullptr;
  decltype(&FT_Done_FreeType) done = nullptr;
  decltype(&FT_Open_Face) openFace = nullptr;
  decltype(&FT_New_Memory_Face) newMemoryFace = nullptr;
  decltype(&FT_Get_Char_Index) charIndex = nullptr;
  decltype(&FT_Load_Glyph) loadGlyph = nullptr;
  decltype(&FT_Get_Kerning) kerning = nullptr;
  decltype(&FT_Get_Advance) advance = nullptr;
  decltype(&FT_Set_Char_Size) setCharSize = nullptr;
  decltype(&FT_Render_Glyph) renderGlyph = nullptr;
  decltype(&FT_Outline_Get_CBox) outlineBox = nullptr;
  decltype(&FT_Outline_Embolden) outlineEmbolden = nullptr;
  decltype(&FT_Outline_Translate) outlineTranslate = nullptr;
  std::string missing;  ///< why FreeType cannot be used; empty once it is loaded
};

/// FreeType's functions, the library opened on the first call. Every function is set, or
/// `missing` says why not.
[[nodiscard]] const FreetypeLibrary& freetypeLibrary();

}  // namespace gn::render
