# Runs "zipfoot --shots OUT" (through EMULATOR when one is given) on a fresh
# folder (with a missing parent) and checks the status and the pictures it
# must write.
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND ${EMULATOR} ${PROGRAM} --shots ${OUT}/nested RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "zipfoot --shots exited with ${status}: ${errors}")
endif()
foreach(name 01_title)
  if(NOT EXISTS ${OUT}/nested/${name}.png)
    message(FATAL_ERROR "missing ${name}.png")
  endif()
endforeach()

# A folder that cannot be made fails with the message and status 1.
file(WRITE ${OUT}/blocker "a file where a folder should go")
execute_process(COMMAND ${EMULATOR} ${PROGRAM} --shots ${OUT}/blocker/inside RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 1 OR NOT errors MATCHES "^screenshots failed: can't make the folder [^\n]*blocker/inside: ")
  message(FATAL_ERROR "a failed run gave status ${status} and '${errors}'")
endif()
