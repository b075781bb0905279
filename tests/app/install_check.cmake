# Installs the build into a fresh prefix and checks the installed tree: the
# program, the desktop entry (opening level files), the AppStream metainfo,
# the MIME type of level files, the manual page and the icons at every size,
# each a PNG of its size. desktop-file-validate and appstreamcli then
# validate the two files, and update-mime-database builds the MIME type where
# it is installed; without them the test says so and is skipped.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${output}")
endif()

set(desktop ${PREFIX}/share/applications/${APP_ID}.desktop)
set(metainfo ${PREFIX}/share/metainfo/${APP_ID}.metainfo.xml)
set(mime ${PREFIX}/share/mime/packages/${APP_ID}.xml)
foreach(path ${PREFIX}/bin/zipfoot ${desktop} ${metainfo} ${mime}
    ${PREFIX}/share/man/man6/zipfoot.6.gz ${PREFIX}/share/doc/zipfoot/copyright)
  if(NOT EXISTS ${path})
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endforeach()
# A double-clicked level file reaches the game as its argument.
file(STRINGS ${desktop} exec REGEX "^Exec=")
file(STRINGS ${desktop} mime_types REGEX "^MimeType=")
# (file(STRINGS) hands the list's semicolon over escaped.)
if(NOT exec STREQUAL "Exec=zipfoot %f" OR NOT mime_types MATCHES "^MimeType=${MIME_TYPE}\\\\?;$")
  message(FATAL_ERROR "the desktop entry does not open level files: ${exec} ${mime_types}")
endif()
file(READ ${mime} mime_text)
if(NOT mime_text MATCHES "type=\"${MIME_TYPE}\"" OR NOT mime_text MATCHES "pattern=\"\\*\\.zipfoot\"")
  message(FATAL_ERROR "${mime} does not name ${MIME_TYPE} for *.zipfoot")
endif()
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

find_program(UPDATE_MIME_DATABASE update-mime-database)
if(UPDATE_MIME_DATABASE)
  # Builds the MIME database of the prefix from the installed type: the
  # type must come out whole, with its glob and its icon.
  # (It notes a folder outside XDG_DATA_DIRS; the prefix is inside here.)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env XDG_DATA_DIRS=${PREFIX}/share
    ${UPDATE_MIME_DATABASE} ${PREFIX}/share/mime
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT status EQUAL 0 OR NOT output STREQUAL "")
    message(FATAL_ERROR "update-mime-database: ${output}")
  endif()
  file(STRINGS ${PREFIX}/share/mime/globs2 globs REGEX ":${MIME_TYPE}:\\*\\.zipfoot")
  file(STRINGS ${PREFIX}/share/mime/icons icons REGEX "^${MIME_TYPE}:${APP_ID}$")
  if(NOT globs OR NOT icons)
    message(FATAL_ERROR "the MIME database of ${PREFIX} lacks ${MIME_TYPE}'s glob or icon")
  endif()
else()
  message("update-mime-database is missing (package shared-mime-info): the MIME type was not built")
endif()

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
