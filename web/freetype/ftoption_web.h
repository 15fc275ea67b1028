/* FreeType's build options for the site: its defaults, less what the app's fonts never use.
   The Adobe Glyph List (some 56 KB of glyph names and their characters) maps glyph names to
   characters for fonts without a Unicode character map; the site's TrueType fonts have one.
   Nor does the app ask for glyph names (the psnames module and its tables), and its fonts are
   plain TrueType files: not compressed (gzip, LZW, WOFF), not Mac resource forks, without
   variations, colour layers, embedded bitmaps (the app loads outlines only) or BDF
   properties, and not loaded incrementally. Each of these costs code or tables that the
   page would load, or run when a face is opened, before its first frame. */
#include <freetype/config/ftoption.h>
#undef FT_CONFIG_OPTION_ADOBE_GLYPH_LIST
#undef FT_CONFIG_OPTION_POSTSCRIPT_NAMES
#undef TT_CONFIG_OPTION_POSTSCRIPT_NAMES
#undef FT_CONFIG_OPTION_USE_ZLIB
#undef FT_CONFIG_OPTION_USE_LZW
#undef FT_CONFIG_OPTION_MAC_FONTS
#undef FT_CONFIG_OPTION_GUESSING_EMBEDDED_RFORK
#undef FT_CONFIG_OPTION_INCREMENTAL
#undef TT_CONFIG_OPTION_GX_VAR_SUPPORT
#undef TT_CONFIG_OPTION_COLOR_LAYERS
#undef TT_CONFIG_OPTION_EMBEDDED_BITMAPS
#undef TT_CONFIG_OPTION_BDF
