# Where the installed app's files go (cmake --install and the Debian package).
include(GNUInstallDirs)

# A private folder under the multiarch library folder where there is one (Debian's place for a
# program's own libraries; outside the linker's search path, so no ldconfig is needed).
if(CMAKE_LIBRARY_ARCHITECTURE)
  set(GN_INSTALL_APPDIR lib/${CMAKE_LIBRARY_ARCHITECTURE}/guitar-notes)
else()
  set(GN_INSTALL_APPDIR lib/guitar-notes)
endif()
# The app's own data (its SoundFont), and the way there from the app's folder, which the app
# finds at run time from its executable: the install prefix may be anywhere.
set(GN_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/guitar-notes)
file(RELATIVE_PATH GN_DATADIR_FROM_APPDIR /prefix/${GN_INSTALL_APPDIR} /prefix/${GN_INSTALL_DATADIR})
