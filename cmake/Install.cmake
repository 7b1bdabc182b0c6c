# Install rules: `cmake --install build --prefix <folder>` lays out
#   bin/ZentScreen                               the program
#   <libdir>/zentscreen/libzentsound.so          the sound module
#   share/zentscreen/r.nrsc                      the resolution presets
#   share/applications/zentscreen.desktop        the desktop entry
#   share/icons/hicolor/<size>/apps/zentscreen.* the program's icon
# (the folders come from cmake/InstallLayout.cmake).

install(TARGETS ZentScreen RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS zentsound LIBRARY DESTINATION ${ZENT_INSTALL_MODULE_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/resources/r.nrsc DESTINATION ${ZENT_INSTALL_DATA_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/resources/zentscreen.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/zentscreen.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
file(GLOB zent_icon_sizes ${PROJECT_SOURCE_DIR}/resources/icons/zentscreen-*.png)
foreach(picture ${zent_icon_sizes})
  string(REGEX MATCH "([0-9]+)\\.png$" found ${picture})
  install(FILES ${picture} RENAME zentscreen.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${CMAKE_MATCH_1}x${CMAKE_MATCH_1}/apps)
endforeach()

# Libraries the program opens on first use (core/util/RuntimeLibrary.h and
# the sound module): the linker does not record them, so a package must name
# them. Debian 12 package names, with the file each one brings:
#   libzip4            libzip.so.4          zipped projects, setup downloads
#   libmicrohttpd12    libmicrohttpd.so.12  the phone server
#   libqt6multimedia6  libQt6Multimedia.so.6, linked by the sound module,
#                      loaded when a sound first plays
# Wanted but not needed: the Breeze icon theme for the ribbon's pictures and
# Qt's translations for its texts in Portuguese.
set(ZENT_FIRST_USE_PACKAGES libzip4 libmicrohttpd12 libqt6multimedia6)
set(ZENT_RECOMMENDED_PACKAGES breeze-icon-theme qt6-translations-l10n)

# `cpack -G DEB` in the build folder makes a Debian package (needs dpkg-dev):
# dpkg-shlibdeps finds the libraries the program and the module link, the
# others are added by name.
set(zent_deb_depends ${ZENT_FIRST_USE_PACKAGES})
list(REMOVE_ITEM zent_deb_depends libqt6multimedia6)
list(JOIN zent_deb_depends ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
list(JOIN ZENT_RECOMMENDED_PACKAGES ", " CPACK_DEBIAN_PACKAGE_RECOMMENDS)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_PACKAGE_NAME zentscreen)
set(CPACK_PACKAGE_VENDOR Zentavo)
set(CPACK_PACKAGE_CONTACT Zentavo)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Touch screen designer of the Zentavo home-automation system")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
include(CPack)
