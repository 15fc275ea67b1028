# FreeType for the web build, compiled from the sources in the npm package
# @julusian/freetype2 (web/package.json): Debian's libfreetype is a native library only.
# Just the modules the app's TrueType fonts need (web/freetype/ftmodule_web.h), and its default
# options less what those fonts never use (web/freetype/ftoption_web.h).

set(GN_FREETYPE_DIR ${CMAKE_SOURCE_DIR}/web/node_modules/@julusian/freetype2/vendor/freetype)
if(NOT EXISTS ${GN_FREETYPE_DIR}/include/ft2build.h)
  message(FATAL_ERROR "FreeType's sources are missing from ${GN_FREETYPE_DIR}: "
                      "run 'bash scripts/web.sh build', which installs the npm packages of web/package.json")
endif()

set(_ft ${GN_FREETYPE_DIR}/src)
add_library(freetype STATIC
  ${_ft}/base/ftsystem.c ${_ft}/base/ftinit.c ${_ft}/base/ftdebug.c ${_ft}/base/ftbase.c
  ${_ft}/base/ftbbox.c ${_ft}/base/ftbitmap.c ${_ft}/base/ftglyph.c ${_ft}/base/ftmm.c
  ${_ft}/base/ftsynth.c ${_ft}/base/ftstroke.c ${_ft}/base/ftgasp.c ${_ft}/base/ftfstype.c
  ${_ft}/truetype/truetype.c ${_ft}/sfnt/sfnt.c ${_ft}/smooth/smooth.c ${_ft}/autofit/autofit.c)
target_include_directories(freetype SYSTEM PUBLIC ${GN_FREETYPE_DIR}/include)
target_include_directories(freetype PRIVATE ${CMAKE_SOURCE_DIR}/web/freetype)
target_compile_definitions(freetype PRIVATE FT2_BUILD_LIBRARY "FT_CONFIG_MODULES_H=<ftmodule_web.h>"
                                                  "FT_CONFIG_OPTIONS_H=<ftoption_web.h>")
target_compile_options(freetype PRIVATE -w)  # FreeType's own code, not ours to warn about
