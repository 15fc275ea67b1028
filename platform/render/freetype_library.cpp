/*
 * Fills one table of FreeType function pointers, looked up by name in a library opened at run time
 * when GN_FREETYPE_LIBRARY is defined, and otherwise taken from the linked functions.
 */
#include "render/freetype_library.h"

#ifdef GN_FREETYPE_LIBRARY
#include "libraries/runtime_library.h"
#endif

namespace gn::render {
namespace {

FreetypeLibrary openFreetypeLibrary() {
  FreetypeLibrary f;
#ifdef GN_FREETYPE_LIBRARY
  // Static, so that the library object outlives this call, as the pointers copied into the table
  // do.
  static libraries::RuntimeLibrary library(GN_FREETYPE_LIBRARY);
#define GN_FREETYPE_FUNCTION(slot, name) library.find(#name, f.slot)
#else
// Assigns and compares in one expression, so both variants give the chain below a bool.
#define GN_FREETYPE_FUNCTION(slot, name) (f.slot = &name) != nullptr
#endif
  // The chain stops at the first function not found and leaves the later slots null, so `missing`
  // must be checked before any slot is called.
  const bool all =
      GN_FREETYPE_FUNCTION(init, FT_Init_FreeType) && GN_FREETYPE_FUNCTION(done, FT_Done_FreeType) &&
      GN_FREETYPE_FUNCTION(openFace, FT_Open_Face) &&
      GN_FREETYPE_FUNCTION(newMemoryFace, FT_New_Memory_Face) &&
      GN_FREETYPE_FUNCTION(charIndex, FT_Get_Char_Index) && GN_FREETYPE_FUNCTION(loadGlyph, FT_Load_Glyph) &&
      GN_FREETYPE_FUNCTION(kerning, FT_Get_Kerning) && GN_FREETYPE_FUNCTION(advance, FT_Get_Advance) &&
      GN_FREETYPE_FUNCTION(setCharSize, FT_Set_Char_Size) &&
      GN_FREETYPE_FUNCTION(renderGlyph, FT_Render_Glyph) &&
      GN_FREETYPE_FUNCTION(outlineBox, FT_Outline_Get_CBox) &&
      GN_FREETYPE_FUNCTION(outlineEmbolden, FT_Outline_Embolden) &&
      GN_FREETYPE_FUNCTION(outlineTranslate, FT_Outline_Translate);
#undef GN_FREETYPE_FUNCTION
#ifdef GN_FREETYPE_LIBRARY
  if (!all) f.missing = "FreeType could not be loaded (" + library.error() + ")";
#else
  (void)all;
#endif
  return f;
}

}  // namespace

// Opened once for the process: the table holds no state of a run.
const FreetypeLibrary& freetypeLibrary() {
  // A failed load is kept too: later calls return the same `missing` text without trying again.
  static const FreetypeLibrary functions = openFreetypeLibrary();
  return functions;
}

}  // namespace gn::render
