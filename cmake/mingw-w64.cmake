# Cross-compiles for 64-bit Windows with Debian's MinGW-w64 (posix threads).
# Executables link statically: a MinGW runtime DLL missing at run time makes
# the program fail without a word. The libraries that the build links (SDL2,
# zlib) come from scripts/windows-deps.sh, in the cache named below.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ZIPFOOT_MINGW_HOST x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ZIPFOOT_MINGW_HOST}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZIPFOOT_MINGW_HOST}-g++-posix)
set(CMAKE_RC_COMPILER ${ZIPFOOT_MINGW_HOST}-windres)

if(DEFINED ENV{XDG_CACHE_HOME} AND NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
  set(ZIPFOOT_MINGW_PREFIX "$ENV{XDG_CACHE_HOME}/zipfoot/mingw-w64/prefix")
else()
  set(ZIPFOOT_MINGW_PREFIX "$ENV{HOME}/.cache/zipfoot/mingw-w64/prefix")
endif()

set(CMAKE_FIND_ROOT_PATH /usr/${ZIPFOOT_MINGW_HOST} ${ZIPFOOT_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Lets ctest (and anything else CMake runs) start the Windows programs.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/windows-run.sh)
