# Runs one driver script and compares its output with the expected lines. On a difference
# the actual output is kept beside the build's copy so it can be inspected or adopted.
execute_process(COMMAND ${SIM} ${SCRIPT} OUTPUT_VARIABLE actual ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "beachrally-sim failed (${rc}): ${err}")
endif()
file(READ ${EXPECTED} expected)
if(NOT actual STREQUAL expected)
  get_filename_component(dir ${ACTUAL} DIRECTORY)
  file(MAKE_DIRECTORY ${dir})
  file(WRITE ${ACTUAL} "${actual}")
  message(FATAL_ERROR "output differs from ${EXPECTED}\nactual output written to ${ACTUAL}\n"
                      "diff -u ${EXPECTED} ${ACTUAL}")
endif()
