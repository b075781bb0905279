# The core, one library per folder of src/, each linked only to the folders
# it may use. The table below is the house's map: a folder uses only folders
# listed before it, so no two folders lean on each other. Before a folder is
# compiled, its own files' includes are checked against the same table, so
# including a folder that is not listed fails the build, header-only or not.
#
# Each entry: a folder, then the folders it may use.
set(ZIPFOOT_LAYERS
  "base"
  "input"
  "level    base"
  "os       base"
  "vic      base"
  "sound    base"
  "art      base vic"
  "records  base input os vic"
  "play     base level art vic"
  "custom   base input level os records"
  "builder  base custom input level"
  "game     base builder custom input level play records sound"
  "display  base vic"
  "render   base art builder custom game level play records vic"
  "prover   base level art play render vic"
  "replay   base custom game input os records render vic"
  "shots    base custom game input level os play records render vic"
)

set(ZIPFOOT_CORE_LIBRARIES)
foreach(entry IN LISTS ZIPFOOT_LAYERS)
  string(REGEX REPLACE " +" ";" words "${entry}")
  list(POP_FRONT words folder)
  foreach(used IN LISTS words)
    if(NOT TARGET core_${used})
      message(FATAL_ERROR "src/${folder} may use src/${used}, which must come before it in ZIPFOOT_LAYERS")
    endif()
  endforeach()

  # A folder's sources, its subfolders' included (level/towers); files named
  # *_windows.cpp or *_linux.cpp build only on their system.
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp)
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${folder}/*.h)
  if(WIN32)
    list(FILTER sources EXCLUDE REGEX "_linux\\.cpp$")
  else()
    list(FILTER sources EXCLUDE REGEX "_windows\\.cpp$")
  endif()

  set(stamp ${CMAKE_BINARY_DIR}/layers/${folder}.checked)
  string(REPLACE ";" "," allowed "${words}")
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR}/src -DFOLDER=${folder}
            "-DALLOWED=${allowed}" -DSTAMP=${stamp} -P ${PROJECT_SOURCE_DIR}/cmake/check_layers.cmake
    DEPENDS ${sources} ${headers} ${PROJECT_SOURCE_DIR}/cmake/layers.cmake
            ${PROJECT_SOURCE_DIR}/cmake/check_layers.cmake
    COMMENT "Checking what src/${folder} includes"
    VERBATIM)
  add_custom_target(core_${folder}_includes DEPENDS ${stamp})

  add_library(core_${folder} STATIC ${sources})
  add_dependencies(core_${folder} core_${folder}_includes)
  target_include_directories(core_${folder} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(core_${folder} PRIVATE zipfoot_warnings)
  foreach(used IN LISTS words)
    target_link_libraries(core_${folder} PUBLIC core_${used})
  endforeach()
  list(APPEND ZIPFOOT_CORE_LIBRARIES core_${folder})
endforeach()

# The title screen shows the version.
target_compile_definitions(core_render PRIVATE ZIPFOOT_VERSION="${PROJECT_VERSION}")
if(WIN32)
  target_link_libraries(core_os PUBLIC shell32 ole32 uuid)
endif()

# Everything below the shell, for the game, the tests and the tools.
add_library(zipfoot_core INTERFACE)
target_link_libraries(zipfoot_core INTERFACE ${ZIPFOOT_CORE_LIBRARIES})
