# Windows parts of the build: zipfoot.exe is a GUI program (no console of its
# own) and carries the icon and version details as resources. Included after
# the game's target is defined.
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

configure_file(${PROJECT_SOURCE_DIR}/cmake/windows/zipfoot.rc.in ${CMAKE_BINARY_DIR}/zipfoot.rc @ONLY)
set_source_files_properties(${CMAKE_BINARY_DIR}/zipfoot.rc PROPERTIES OBJECT_DEPENDS ${ZIPFOOT_ICON_FILE})
add_library(zipfoot_resources OBJECT ${CMAKE_BINARY_DIR}/zipfoot.rc)

target_link_libraries(zipfoot PRIVATE zipfoot_resources)
set_target_properties(zipfoot PROPERTIES WIN32_EXECUTABLE ON)

# The Windows download: zipfoot.exe and a short README in
# Zipfoot-<version>-win64.zip (cmake --build --preset windows --target package).
set(ZIPFOOT_ZIP_NAME Zipfoot-${PROJECT_VERSION}-win64.zip)
set(package_folder ${CMAKE_BINARY_DIR}/package)
# Notepad and friends expect Windows line ends.
configure_file(${PROJECT_SOURCE_DIR}/cmake/windows/README.txt.in ${CMAKE_BINARY_DIR}/README.txt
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
