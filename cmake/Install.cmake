# Installation into the usual desktop places, and a Debian package by CPack.
include(GNUInstallDirs)

set(GLOAM_DIST_DIR ${PROJECT_SOURCE_DIR}/dist)
set(GLOAM_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/gloamreach)

# The man page and the change log go out compressed, as Debian keeps them;
# -n leaves the time stamp out so that two builds give the same bytes.
find_program(GLOAM_GZIP gzip REQUIRED)
set(GLOAM_MAN_GZ ${CMAKE_CURRENT_BINARY_DIR}/dist/gloamreach.6.gz)
set(GLOAM_CHANGELOG_GZ ${CMAKE_CURRENT_BINARY_DIR}/dist/changelog.gz)
add_custom_command(OUTPUT ${GLOAM_MAN_GZ}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/dist
  COMMAND ${GLOAM_GZIP} -9nc ${GLOAM_DIST_DIR}/gloamreach.6 > ${GLOAM_MAN_GZ}
  DEPENDS ${GLOAM_DIST_DIR}/gloamreach.6 VERBATIM)
add_custom_command(OUTPUT ${GLOAM_CHANGELOG_GZ}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/dist
  COMMAND ${GLOAM_GZIP} -9nc ${GLOAM_DIST_DIR}/changelog > ${GLOAM_CHANGELOG_GZ}
  DEPENDS ${GLOAM_DIST_DIR}/changelog VERBATIM)
add_custom_target(gloam_package_files ALL DEPENDS ${GLOAM_MAN_GZ} ${GLOAM_CHANGELOG_GZ})

install(TARGETS gloamreach RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The window side, loaded by the program from here, and the sound backend
# beside it, loaded with the first sound (see src/CMakeLists.txt).
install(TARGETS gloamreach_window gloamreach_sound LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/gloamreach)
install(FILES ${GLOAM_DIST_DIR}/gloamreach.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${GLOAM_DIST_DIR}/org.example.gloamreach.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${GLOAM_MAN_GZ} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${GLOAM_DIST_DIR}/copyright ${GLOAM_CHANGELOG_GZ} DESTINATION ${GLOAM_DOC_DIR})
foreach(size 16 32 48 64 128 256)
  install(FILES ${PROJECT_SOURCE_DIR}/assets/images/icon_${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME gloamreach.png)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME gloamreach)
set(CPACK_PACKAGE_VENDOR "The Gloamreach developers")
set(CPACK_PACKAGE_CONTACT "The Gloamreach developers <gloamreach@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "cross a dungeon of monsters and traps in ten minutes")
# CPack puts the summary on the first line and indents these lines itself.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "A small single-player dungeon game: fight monsters with sword, spell and\npotion, dodge traps, find the key and treasure, and reach the exit within\nten minutes. Every game has a new dungeon.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY gloamreach)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.example.org/gloamreach")
# The shared libraries, the X11 platform plugin among them (it ships in
# libqt6gui6), come from dpkg-shlibdeps. What it cannot see is named here: the
# font the layout is measured for, SDL (the controller thread loads it
# itself), Wine's Tahoma where it is to be had, the Wayland platform plugin,
# and a sound server for QAudioSink to talk to (without one the game runs
# silent).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, libsdl2-2.0-0 (>= 2.26)")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-wine, qt6-wayland, pipewire-pulse | pulseaudio")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
