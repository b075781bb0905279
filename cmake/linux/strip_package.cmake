# Run by CPack on the package's tree before it is packed: strips the game
# as Debian's dh_strip does, the symbols and the .comment and .note
# sections (the build id stays).
find_program(strip_program NAMES strip REQUIRED)
file(GLOB_RECURSE programs LIST_DIRECTORIES false "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/zipfoot")
foreach(program IN LISTS programs)
  execute_process(COMMAND ${strip_program} --remove-section=.comment --remove-section=.note
    ${program} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "can't strip ${program}")
  endif()
endforeach()
