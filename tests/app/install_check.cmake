# Installs the build into a fresh prefix and checks the installed tree: the
# program, the desktop entry, the AppStream metainfo and the icons at every
# size, each a PNG of its size. desktop-file-validate and appstreamcli then
# validate the two files; without them the test says so and is skipped.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${output}")
endif()

set(desktop ${PREFIX}/share/applications/${APP_ID}.desktop)
set(metainfo ${PREFIX}/share/metainfo/${APP_ID}.metainfo.xml)
foreach(path ${PREFIX}/bin/zipfoot ${desktop} ${metainfo})
  if(NOT EXISTS ${path})
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endforeach()
execute_process(COMMAND test -x ${PREFIX}/bin/zipfoot RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the installed program can't be run")
endif()

foreach(size 16 32 48 64 128 256)
  set(icon ${PREFIX}/share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
  if(NOT EXISTS ${icon})
    message(FATAL_ERROR "no ${size} pixel icon: ${icon}")
  endif()
  # The signature, then IHDR's width and height (big-endian) and RGBA.
  file(READ ${icon} head LIMIT 26 HEX)
  math(EXPR side "${size}" OUTPUT_FORMAT HEXADECIMAL)
  string(SUBSTRING "${side}" 2 -1 side)
  string(LENGTH "${side}" digits)
  while(digits LESS 8)
    string(PREPEND side "0")
    math(EXPR digits "${digits} + 1")
  endwhile()
  string(TOLOWER "${side}" side)
  set(expected "89504e470d0a1a0a0000000d49484452${side}${side}0806")
  if(NOT head STREQUAL expected)
    message(FATAL_ERROR "${icon} starts ${head}, not ${expected}")
  endif()
endforeach()

find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
find_program(APPSTREAMCLI appstreamcli)
if(NOT DESKTOP_FILE_VALIDATE OR NOT APPSTREAMCLI)
  message("SKIPPED: the installed tree is whole, but desktop-file-validate or appstreamcli "
          "is missing (packages desktop-file-utils and appstream), so it was not validated")
  return()
endif()
execute_process(COMMAND ${DESKTOP_FILE_VALIDATE} ${desktop}
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0 OR NOT output STREQUAL "")
  message(FATAL_ERROR "desktop-file-validate: ${output}")
endif()
execute_process(COMMAND ${APPSTREAMCLI} validate --no-net ${metainfo}
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "appstreamcli validate: ${output}")
endif()
message("validated: ${output}")
