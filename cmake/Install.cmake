# What `cmake --install` lays out, and the Debian package CPack makes of it:
#   bin/velm, bin/velm-tables, bin/velm-save-server   the game, its table tool, the save server
#   lib/velm/*.so                                     the modules loaded on first use
#   share/velm/                                       the built content (tables, art, sounds)
#   share/velm-save-server/                           the save server's example settings
#   share/applications, share/icons                   the desktop entry and its icon
# The installed velm finds its modules and content from its own place (<prefix>/bin), so the
# prefix can be anything; the player's data stays in the per-user folder.
include(GNUInstallDirs)

install(TARGETS velm velm-tables velm-save-server RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS velm_video_ffmpeg velm_http_curl velm_speech_espeak LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/velm)
# The content is made by the build (the `content` target); install it as built.
install(DIRECTORY ${VELM_DATA_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/velm)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/server/settings/ DESTINATION ${CMAKE_INSTALL_DATADIR}/velm-save-server/settings)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/velm.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${VELM_DATA_DIR}/UI/app_icon.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps
        RENAME velm.png)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velm)
set(CPACK_PACKAGE_VENDOR "Velm")
set(CPACK_PACKAGE_CONTACT "Velm developers <velm@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Messenger-style interactive story game")
set(CPACK_PACKAGE_INSTALL_DIRECTORY velm)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries' packages come from dpkg-shlibdeps; the fonts, the voices and the database
# server are read at run time and are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-noto-cjk, fonts-noto-core, fonts-roboto, fonts-open-sans, espeak-ng-data")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "postgresql")
include(CPack)
