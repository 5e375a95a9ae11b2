# Installation into the usual desktop places, and a Debian package by CPack.
include(GNUInstallDirs)

install(TARGETS gloamreach RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/dist/gloamreach.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/dist/org.example.gloamreach.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/dist/gloamreach.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
foreach(size 16 32 48 64 128 256)
  set(icon ${PROJECT_SOURCE_DIR}/assets/images/icon_${size}.png)
  if(EXISTS ${icon})
    install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME gloamreach.png)
  endif()
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME gloamreach)
set(CPACK_PACKAGE_VENDOR "The Gloamreach developers")
set(CPACK_PACKAGE_CONTACT "The Gloamreach developers <gloamreach@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Cross a dungeon of monsters and traps in ten minutes")
set(CPACK_PACKAGE_DESCRIPTION
  "A small single-player dungeon game: fight monsters with sword, spell and potion,\n dodge traps, find the key and treasure, and reach the exit within ten minutes.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY gloamreach)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.example.org/gloamreach")
# The shared libraries come from dpkg-shlibdeps; what it cannot see is named here:
# the X11/Wayland platform plugins, the audio backend and the font the layout is made for.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libqt6multimedia6, fonts-liberation")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-wine, qt6-wayland")
set(CPACK_STRIP_FILES ON)
include(CPack)
