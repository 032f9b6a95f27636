# The Debian package, made by cpack from this build's own install rules: the
# layout `cmake --install` gives, under /usr. Included with -DQUILLMARSH_DEB=ON;
# scripts/package.sh builds it.
set(QUILLMARSH_DEB_MAINTAINER "Tallowbeck Software <packages@tallowbeck.net>"
  CACHE STRING "The Maintainer field of the .deb")

# The package's changelog must speak of the version being built.
file(STRINGS ${CMAKE_CURRENT_SOURCE_DIR}/deb/changelog qm_changelog_top LIMIT_COUNT 1)
if(NOT qm_changelog_top MATCHES "^quillmarsh \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/deb/changelog begins '${qm_changelog_top}': "
    "give it an entry for version ${PROJECT_VERSION} first")
endif()
qm_gzip(${CMAKE_CURRENT_SOURCE_DIR}/deb/changelog ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
list(APPEND QM_GZIPPED ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
# A native package: the changelog is changelog.gz, not changelog.Debian.gz.
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz ${CMAKE_CURRENT_SOURCE_DIR}/deb/copyright
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quillmarsh)
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/deb/lintian-overrides
  DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME quillmarsh)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillmarsh)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Tallowbeck Software")
set(CPACK_PACKAGE_CONTACT ${QUILLMARSH_DEB_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "dove hunting game with a pump shotgun")
# Read here: cpack itself would escape the text of a description file for XML.
file(READ ${CMAKE_CURRENT_SOURCE_DIR}/deb/description CPACK_DEBIAN_PACKAGE_DESCRIPTION)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Stripped unless asked otherwise (scripts/package.sh: DEB_BUILD_OPTIONS=nostrip).
option(QUILLMARSH_DEB_STRIP "Strip the program in the .deb" ON)
set(CPACK_STRIP_FILES ${QUILLMARSH_DEB_STRIP})
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The libraries the program links, from the packages that ship them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt finds its window-system plugins at run time; libqt6gui6 only recommends
# them, and without them the game cannot open a window.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# SDL and the sound server's library are opened at run time for the sound, so
# no tool sees them; without them the game plays silently (or through SDL's
# own device), hence recommendations rather than dependencies. The
# fonts stand in for the faces the windows are laid out for; without them Qt
# picks another face and the game still plays. Qt's Wayland plugin lets the
# game run natively in a Wayland session; without it Qt goes through XWayland.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "libsdl2-2.0-0, libpulse0, fonts-liberation, fonts-comic-neue, fonts-bebas-neue, qt6-wayland")
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_SOURCE_DIR}/deb/Repack.cmake)
set(CPACK_QM_RELEASE_EPOCH ${QM_RELEASE_EPOCH})

include(CPack)
