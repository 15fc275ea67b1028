# The web build: the app compiled by emscripten into a static site (web/CMakeLists.txt),
# configured by the CMake preset "web" (scripts/web.sh build). No SDL, FluidSynth or
# fontconfig there: the page is the front end (platform/web/), the synthesiser runs in the
# page (js-synthesizer), the fonts ship with the site. FreeType and aubio are compiled from source.

set(GN_WEB ON)
set(CMAKE_POSITION_INDEPENDENT_CODE OFF)
# The app catches exceptions (a bad setting, a missing font): emscripten leaves them off
# unless asked.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

enable_language(C)  # FreeType is C
include(${CMAKE_CURRENT_LIST_DIR}/WebFreetype.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/WebSqlite.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/WebAubio.cmake)

# stb_image_write (Debian's libstb-dev) writes the screenshots' PNG files. emscripten does not
# search the system's headers, so the one header is copied into the build.
set(GN_STB_INCLUDE ${CMAKE_BINARY_DIR}/stb-include)
if(NOT EXISTS /usr/include/stb/stb_image_write.h)
  message(FATAL_ERROR "stb_image_write.h is missing: install the Debian package libstb-dev")
endif()
file(COPY /usr/include/stb/stb_image_write.h DESTINATION ${GN_STB_INCLUDE}/stb)
