# Runs the game with no display to show it on: no DISPLAY, then a DISPLAY
# with no server behind it. Either way it must stop at once with
# "create window" (or "event loop") and status 1, and leave the stored
# window placement alone.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
get_filename_component(name ${PROGRAM} NAME)
file(COPY ${PROGRAM} DESTINATION ${OUT})
set(placement "window = 10, 20, 559, 400\n")
file(WRITE ${OUT}/settings.txt "${placement}")

foreach(display "" ":4097")
  if(display STREQUAL "")
    set(display_env --unset=DISPLAY)
  else()
    set(display_env DISPLAY=${display})
  endif()
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env ${display_env} --unset=WAYLAND_DISPLAY --unset=SDL_VIDEODRIVER
            SDL_AUDIODRIVER=dummy ${OUT}/${name}
    RESULT_VARIABLE status ERROR_VARIABLE errors TIMEOUT 20)
  if(NOT status EQUAL 1 OR NOT errors MATCHES "(^|\n)(create window|event loop): ")
    message(FATAL_ERROR "with DISPLAY '${display}' the game gave status ${status} and '${errors}'")
  endif()
  file(READ ${OUT}/settings.txt kept)
  if(NOT kept STREQUAL placement)
    message(FATAL_ERROR "with DISPLAY '${display}' settings.txt became '${kept}'")
  endif()
endforeach()
