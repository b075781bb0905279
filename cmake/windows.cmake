# Windows parts of the build: zipfoot.exe is a GUI program (no console of its
# own) and carries the icon, version details and manifest as resources.
# Included after the game's target is defined.
if(NOT TARGET zipfoot)
  return()
endif()

enable_language(RC)

# The icon is made by a small tool of ours, built for and run on the build
# machine with its own compiler.
find_program(ZIPFOOT_HOST_CXX NAMES c++ g++ clang++ REQUIRED NO_CMAKE_FIND_ROOT_PATH)
set(ZIPFOOT_ICON_TOOL ${CMAKE_BINARY_DIR}/host/make_icon)
set(ZIPFOOT_ICON_FILE ${CMAKE_BINARY_DIR}/zipfoot.ico)
set(icon_tool_sources
    ${PROJECT_SOURCE_DIR}/cmake/windows/make_icon.cpp
    ${PROJECT_SOURCE_DIR}/src/render/icon_file.cpp
    ${PROJECT_SOURCE_DIR}/src/render/icon.cpp
    ${PROJECT_SOURCE_DIR}/src/base/check.cpp)
add_custom_command(
  OUTPUT ${ZIPFOOT_ICON_TOOL}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/host
  COMMAND ${ZIPFOOT_HOST_CXX} -std=c++20 -O1 -Wall -Wextra -I${PROJECT_SOURCE_DIR}/src
          ${icon_tool_sources} -o ${ZIPFOOT_ICON_TOOL}
  DEPENDS ${icon_tool_sources} ${PROJECT_SOURCE_DIR}/src/render/icon_file.h ${PROJECT_SOURCE_DIR}/src/render/icon.h
          ${PROJECT_SOURCE_DIR}/src/vic/palette.h
  COMMENT "Building the icon tool for the build machine"
  VERBATIM)
add_custom_command(
  OUTPUT ${ZIPFOOT_ICON_FILE}
  COMMAND ${ZIPFOOT_ICON_TOOL} ${ZIPFOOT_ICON_FILE}
  DEPENDS ${ZIPFOOT_ICON_TOOL}
  COMMENT "Writing zipfoot.ico"
  VERBATIM)

set(ZIPFOOT_MANIFEST_FILE ${CMAKE_BINARY_DIR}/zipfoot.manifest)
configure_file(${PROJECT_SOURCE_DIR}/cmake/windows/zipfoot.manifest.in ${ZIPFOOT_MANIFEST_FILE} @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/cmake/windows/zipfoot.rc.in ${CMAKE_BINARY_DIR}/zipfoot.rc @ONLY)
set_source_files_properties(${CMAKE_BINARY_DIR}/zipfoot.rc PROPERTIES OBJECT_DEPENDS
  "${ZIPFOOT_ICON_FILE};${ZIPFOOT_MANIFEST_FILE}")
add_library(zipfoot_resources OBJECT ${CMAKE_BINARY_DIR}/zipfoot.rc)

target_link_libraries(zipfoot PRIVATE zipfoot_resources)
set_target_properties(zipfoot PROPERTIES WIN32_EXECUTABLE ON)

# The two Windows downloads: the portable zip, zipfoot.exe and a short
# README in Zipfoot-<version>-win64.zip (target "package"), and the
# installer Zipfoot-<version>-win64-setup.exe (target "installer", made by
# NSIS's makensis).
set(ZIPFOOT_ZIP_NAME Zipfoot-${PROJECT_VERSION}-win64.zip)
set(package_folder ${CMAKE_BINARY_DIR}/package)
# Notepad and friends expect Windows line ends. The zip's README and the
# installed one differ only in how the game is started and where it keeps
# its files.
set(ZIPFOOT_README_STARTING [=[Unpack the whole zip into a folder of its own and double-click
zipfoot.exe. Nothing needs installing; no other files are needed.
A level file (.zipfoot) dropped onto zipfoot.exe opens the game on its
import screen with that level chosen.

Settings (settings.txt) and high scores (scores.txt) are kept beside
zipfoot.exe when its folder can be written to, else in
%APPDATA%\Zipfoot. Custom levels live in Zipfoot-Custom-Levels in your
Documents folder.]=])
configure_file(${PROJECT_SOURCE_DIR}/cmake/windows/README.txt.in ${CMAKE_BINARY_DIR}/README.txt
  @ONLY NEWLINE_STYLE CRLF)
set(ZIPFOOT_README_STARTING [=[Start Zipfoot from the Start menu. A level file (.zipfoot) opens the
game on its import screen with that level chosen: double-click it.

Settings (settings.txt) and high scores (scores.txt) are kept in
%APPDATA%\Zipfoot. Custom levels live in Zipfoot-Custom-Levels in your
Documents folder. Uninstalling Zipfoot (Settings, Apps) leaves both.]=])
set(ZIPFOOT_INSTALLED_README ${CMAKE_BINARY_DIR}/installer/README.txt)
configure_file(${PROJECT_SOURCE_DIR}/cmake/windows/README.txt.in ${ZIPFOOT_INSTALLED_README}
  @ONLY NEWLINE_STYLE CRLF)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/${ZIPFOOT_ZIP_NAME}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${package_folder}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${package_folder}
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:zipfoot> ${CMAKE_BINARY_DIR}/README.txt
          ${package_folder}
  COMMAND ${CMAKE_COMMAND} -E chdir ${package_folder}
          ${CMAKE_COMMAND} -E tar cf ${CMAKE_BINARY_DIR}/${ZIPFOOT_ZIP_NAME} --format=zip
          zipfoot.exe README.txt
  DEPENDS zipfoot ${CMAKE_BINARY_DIR}/README.txt
  COMMENT "Packing ${ZIPFOOT_ZIP_NAME}"
  VERBATIM)
add_custom_target(package DEPENDS ${CMAKE_BINARY_DIR}/${ZIPFOOT_ZIP_NAME})

# The installer. NSIS is a Debian package (nsis); without it the target
# says what to install.
set(ZIPFOOT_APP_ID io.github.zipfoot.Zipfoot)
set(ZIPFOOT_LEVEL_MIME_TYPE application/x-zipfoot-level)
set(ZIPFOOT_HOMEPAGE "https://zipfoot.github.io/" CACHE STRING "The game's home page, for the installer")
set(ZIPFOOT_EXE $<TARGET_FILE:zipfoot>)
set(ZIPFOOT_SETUP_NAME Zipfoot-${PROJECT_VERSION}-win64-setup.exe)
configure_file(${PROJECT_SOURCE_DIR}/cmake/windows/installer.nsi.in
  ${CMAKE_BINARY_DIR}/installer/zipfoot.nsi.in @ONLY)
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/installer/zipfoot.nsi
  INPUT ${CMAKE_BINARY_DIR}/installer/zipfoot.nsi.in)
find_program(ZIPFOOT_MAKENSIS makensis)
if(ZIPFOOT_MAKENSIS)
  add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/${ZIPFOOT_SETUP_NAME}
    COMMAND ${ZIPFOOT_MAKENSIS} -V2 -DOUTFILE=${CMAKE_BINARY_DIR}/${ZIPFOOT_SETUP_NAME}
            ${CMAKE_BINARY_DIR}/installer/zipfoot.nsi
    DEPENDS zipfoot ${CMAKE_BINARY_DIR}/installer/zipfoot.nsi ${ZIPFOOT_INSTALLED_README}
            ${ZIPFOOT_ICON_FILE}
    COMMENT "Making ${ZIPFOOT_SETUP_NAME}"
    VERBATIM)
  add_custom_target(installer DEPENDS ${CMAKE_BINARY_DIR}/${ZIPFOOT_SETUP_NAME})
else()
  add_custom_target(installer
    COMMAND ${CMAKE_COMMAND} -E echo "makensis is missing: install the Debian package nsis"
    COMMAND ${CMAKE_COMMAND} -E false)
endif()
