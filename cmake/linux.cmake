# The Linux install (GNUInstallDirs): the program, its desktop entry, its
# icon in the hicolor theme at the usual sizes and its AppStream metainfo.
# Included after the game's target is defined.
if(NOT TARGET zipfoot)
  return()
endif()

include(GNUInstallDirs)

set(ZIPFOOT_APP_ID io.github.zipfoot.Zipfoot)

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

install(TARGETS zipfoot RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_BINARY_DIR}/${ZIPFOOT_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/${ZIPFOOT_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${icon_folder}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
