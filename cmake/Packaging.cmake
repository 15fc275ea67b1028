# The installed app and its Debian package.
#
# The executable, the platform library and the module "2.so" stand side by side in one folder
# (the shell finds its module beside its own executable), with a link on the PATH; around them
# the desktop entry, the icons, the AppStream metadata, the manual page and the Debian
# changelog and copyright file.

# Who answers for the package, and where the app lives on the web: placeholders (the reserved
# .invalid domain) until the real ones are supplied.
set(GN_MAINTAINER "Guitar Notes maintainers <maintainers@guitar-notes.invalid>"
    CACHE STRING "Maintainer of the Debian package, as Name <address>")
set(GN_HOMEPAGE "https://guitar-notes.invalid" CACHE STRING "Home page; the AppStream screenshots are under /screenshots")
set(GN_APP_ID "invalid.guitar_notes.guitar_notes"
    CACHE STRING "Reverse-DNS identity of the app: AppStream component and desktop entry name")
set(GN_RELEASE_MONTH "December 2026")  # the manual page's date

# The folders: cmake/InstallLayout.cmake.
set(GN_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/guitar-notes)
set(GN_PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)

# Built with the installed search path ($ORIGIN: all three lie in one folder in both places).
# Otherwise CMake pads the build tree's path for rewriting at install ("$ORIGIN:"), and the
# empty element would search the working folder.
set_target_properties(guitar-notes platform content_module PROPERTIES INSTALL_RPATH "$ORIGIN"
                      BUILD_WITH_INSTALL_RPATH ON)
install(TARGETS guitar-notes platform content_module
        RUNTIME DESTINATION ${GN_INSTALL_APPDIR}
        LIBRARY DESTINATION ${GN_INSTALL_APPDIR})
install(CODE "
  set(_bin \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
  file(MAKE_DIRECTORY \"\${_bin}\")
  file(CREATE_LINK ../${GN_INSTALL_APPDIR}/guitar-notes \"\${_bin}/guitar-notes\" SYMBOLIC)
  message(STATUS \"Installing: \${_bin}/guitar-notes -> ../${GN_INSTALL_APPDIR}/guitar-notes\")
")
install(FILES ${GN_BIN_DIR}/${GN_SOUNDFONT_NAME} DESTINATION ${GN_INSTALL_DATADIR})

# Desktop entry and AppStream metadata, named after the app's identity.
install(FILES assets/guitar-notes.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
        RENAME ${GN_APP_ID}.desktop)
configure_file(assets/guitar-notes.metainfo.xml.in ${GN_PACKAGING_OUT}/${GN_APP_ID}.metainfo.xml @ONLY)
install(FILES ${GN_PACKAGING_OUT}/${GN_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Icons: the SVG, and PNGs rendered from it at build time in the sizes desktops ask for.
install(FILES assets/guitar-notes.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size IN LISTS GN_ICON_SIZES)
  install(FILES ${GN_ICON_DIR}/${size}x${size}/guitar-notes.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# Manual page and Debian changelog, compressed as Debian ships them (no name or time stamp).
string(REPLACE "-" "\\-" GN_MAN_APPDIR "${GN_INSTALL_APPDIR}")  # the folder as roff writes it
configure_file(packaging/guitar-notes.1.in ${GN_PACKAGING_OUT}/guitar-notes.1 @ONLY)
configure_file(packaging/changelog.in ${GN_PACKAGING_OUT}/changelog @ONLY)
configure_file(packaging/copyright.in ${GN_PACKAGING_OUT}/copyright @ONLY)
set(_compressed)
foreach(file guitar-notes.1 changelog)
  add_custom_command(OUTPUT ${GN_PACKAGING_OUT}/${file}.gz
                     COMMAND gzip -9nkf ${GN_PACKAGING_OUT}/${file}
                     DEPENDS ${GN_PACKAGING_OUT}/${file}
                     COMMENT "Compressing ${file}")
  list(APPEND _compressed ${GN_PACKAGING_OUT}/${file}.gz)
endforeach()
add_custom_target(packaging_docs ALL DEPENDS ${_compressed})
install(FILES ${GN_PACKAGING_OUT}/guitar-notes.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${GN_PACKAGING_OUT}/changelog.gz ${GN_PACKAGING_OUT}/copyright DESTINATION ${GN_DOCDIR})

# The Debian package. Depends comes from dpkg-shlibdeps over the binaries, plus what the app
# opens at run time: the two font families (its SoundFont it carries).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME guitar-notes)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${GN_MAINTAINER}")
set(CPACK_PACKAGE_VENDOR "The Guitar Notes authors")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# After CPack's strip, the sections dh_strip also drops (compiler version notes).
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/packaging/strip_notes.cmake)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "fretboard note trainer for guitar students")
# Debian wraps the description itself nowhere: lines of at most 80 columns, as written here.
set(CPACK_PACKAGE_DESCRIPTION [=[
Guitar Notes teaches the names of the notes on the guitar fretboard and drills
them, in five interface languages (Spanish, English, Italian, French and
Portuguese) and two tracks: the staff with the fretboard, and the same with
tablature.

Each section holds three pages of note sheets, a note chart of the first
position that plays each note, and twelve drills over three stretches of the
neck, with and without time, scored up to 100 points. The app shows adverts.

The automation console (guitar-notes --headless) runs the whole app without a
window, for tests and demonstrations.]=])
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${GN_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# dpkg-shlibdeps runs in the staging folder: the private folder as it stands there.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS usr/${GN_INSTALL_APPDIR})
# aubio, FluidSynth, SQLite, FreeType and fontconfig are opened at run time (when listening and
# sound start, when progress is kept, when the fonts are opened, when a font is not where its
# package puts it), so dpkg-shlibdeps does not see them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libfluidsynth3, libsqlite3-0, libfreetype6, libfontconfig1, fonts-dejavu-core, fonts-freefont-ttf")
# Listening to the guitar is the one use of aubio, which brings FFmpeg's libraries: recommended,
# not required. Without it the app runs and the listening switch says to install it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libaubio5")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
include(CPack)
