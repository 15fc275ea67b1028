/* FreeType's build options for the site: its defaults, less what the app's fonts never use.
   The Adobe Glyph List (some 56 KB of glyph names and their characters) maps glyph names to
   characters for fonts without a Unicode character map; the site's TrueType fonts have one. */
#include <freetype/config/ftoption.h>
#undef FT_CONFIG_OPTION_ADOBE_GLYPH_LIST
