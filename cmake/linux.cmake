# The Linux install (GNUInstallDirs): the program, its desktop entry, its
# icon in the hicolor theme at the usual sizes, its AppStream metainfo, the
# MIME type of level files, a manual page and the copyright; and the Debian
# package of that same tree (cpack -G DEB, or the target "package").
# Included after the game's target is defined.
if(NOT TARGET zipfoot)
  return()
endif()

include(GNUInstallDirs)

set(ZIPFOOT_APP_ID io.github.zipfoot.Zipfoot)
set(ZIPFOOT_LEVEL_MIME_TYPE application/x-zipfoot-level)
set(ZIPFOOT_HOMEPAGE "https://zipfoot.github.io/" CACHE STRING "The game's home page, for the package and the metainfo")
set(ZIPFOOT_MAINTAINER "The Zipfoot developers <zipfoot@users.noreply.github.com>"
  CACHE STRING "Name and address of whoever answers for the Debian package")

# The icons are drawn at build time from the game's own icon art.
add_executable(zipfoot_make_icons ${PROJECT_SOURCE_DIR}/cmake/linux/make_icons.cpp)
target_link_libraries(zipfoot_make_icons PRIVATE zipfoot_core zipfoot_warnings)
set(icon_folder ${CMAKE_BINARY_DIR}/icons)
set(icon_files)
foreach(size IN ITEMS 16 32 48 64 128 256)
  list(APPEND icon_files ${icon_folder}/${size}x${size}/apps/${ZIPFOOT_APP_ID}.png)
endforeach()
add_custom_command(
  OUTPUT ${icon_files}
  COMMAND zipfoot_make_icons ${icon_folder} ${ZIPFOOT_APP_ID}
  DEPENDS zipfoot_make_icons
  COMMENT "Drawing the icons for the desktop"
  VERBATIM)
add_custom_target(zipfoot_icons ALL DEPENDS ${icon_files})

configure_file(${PROJECT_SOURCE_DIR}/cmake/linux/zipfoot.desktop.in
  ${CMAKE_BINARY_DIR}/${ZIPFOOT_APP_ID}.desktop @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/cmake/linux/zipfoot.metainfo.xml.in
  ${CMAKE_BINARY_DIR}/${ZIPFOOT_APP_ID}.metainfo.xml @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/cmake/linux/zipfoot-mime.xml.in
  ${CMAKE_BINARY_DIR}/mime/${ZIPFOOT_APP_ID}.xml @ONLY)

# The manual page and the changelog go compressed, as Debian has them.
execute_process(COMMAND date -R -u -d ${ZIPFOOT_RELEASE_DATE}
  OUTPUT_VARIABLE ZIPFOOT_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE)
configure_file(${PROJECT_SOURCE_DIR}/cmake/linux/zipfoot.6.in ${CMAKE_BINARY_DIR}/doc/zipfoot.6 @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/cmake/linux/changelog.in ${CMAKE_BINARY_DIR}/doc/changelog @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/cmake/linux/copyright.in ${CMAKE_BINARY_DIR}/doc/copyright @ONLY)
find_program(ZIPFOOT_GZIP gzip REQUIRED)
set(compressed_docs)
foreach(doc IN ITEMS zipfoot.6 changelog)
  add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/doc/${doc}.gz
    COMMAND ${ZIPFOOT_GZIP} -9nf --keep ${CMAKE_BINARY_DIR}/doc/${doc}
    DEPENDS ${CMAKE_BINARY_DIR}/doc/${doc}
    VERBATIM)
  list(APPEND compressed_docs ${CMAKE_BINARY_DIR}/doc/${doc}.gz)
endforeach()
add_custom_target(zipfoot_docs ALL DEPENDS ${compressed_docs})

# Folders as Debian has them, whatever the builder's umask.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
install(TARGETS zipfoot RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_BINARY_DIR}/${ZIPFOOT_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/${ZIPFOOT_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_BINARY_DIR}/mime/${ZIPFOOT_APP_ID}.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
install(DIRECTORY ${icon_folder}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${CMAKE_BINARY_DIR}/doc/zipfoot.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_BINARY_DIR}/doc/copyright ${CMAKE_BINARY_DIR}/doc/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The Debian package: zipfoot_<version>_<arch>.deb. Debian keeps games in
# /usr/games: configure the package's build with -DCMAKE_INSTALL_BINDIR=games
# (scripts/debian-package.sh does). The desktop's caches (menu, MIME types,
# icons) are refreshed by the triggers of the packages that own them, so
# the package needs no scripts of its own.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zipfoot)
set(CPACK_PACKAGE_VENDOR "The Zipfoot developers")
set(CPACK_PACKAGE_CONTACT "${ZIPFOOT_MAINTAINER}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/linux/strip_package.cmake)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ZIPFOOT_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${ZIPFOOT_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The first line is the synopsis; each further line of the description is
# indented by CPack.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "platform game in the style of an 8-bit home computer
Zipfoot is a one-screen-per-level platform game that looks, sounds and
plays like a game on an 8-bit home computer. The hero defuses every bomb
on walkways, ladders and ropes while darts, bats, robots and other hazards
try to stop him.
.
A tower of 30 stages in three climbs of rising difficulty and a bonus
round; one to four players taking turns; a level builder on the real play
field, with test play; levels exchanged as small text files; keyboard or
gamepad.")
include(CPack)
