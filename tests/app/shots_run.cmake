# Runs "zipfoot --shots OUT" (through EMULATOR when one is given) on a fresh
# folder (with a missing parent) and checks the status and the pictures it
# must write.
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND ${EMULATOR} ${PROGRAM} --shots ${OUT}/nested RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "zipfoot --shots exited with ${status}: ${errors}")
endif()
# One picture of each part of the run; the library's tests check the whole list.
foreach(name 01_title 10_speed_tenth 11_game_over 11b_mission_completed
    13_custom_list 14_builder_colors 15_import_picture level_01)
  if(NOT EXISTS ${OUT}/nested/${name}.png)
    message(FATAL_ERROR "missing ${name}.png")
  endif()
endforeach()
# The run's own custom levels folder is gone.
file(GLOB left_behind ${OUT}/nested/custom-levels-*)
if(left_behind)
  message(FATAL_ERROR "the run left its custom levels folder behind: ${left_behind}")
endif()

# A folder that cannot be made fails with the message and status 1.
file(WRITE ${OUT}/blocker "a file where a folder should go")
execute_process(COMMAND ${EMULATOR} ${PROGRAM} --shots ${OUT}/blocker/inside RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 1 OR NOT errors MATCHES "^screenshots failed: can't make the folder [^\n]*blocker/inside: ")
  message(FATAL_ERROR "a failed run gave status ${status} and '${errors}'")
endif()
