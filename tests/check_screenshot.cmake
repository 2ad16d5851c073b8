# Renders the screenshot script and compares the picture with the committed one.
execute_process(COMMAND ${RENDER} ${OUT} ${SCRIPT} RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "beachrally-render failed (${rc}): ${err}")
endif()
execute_process(COMMAND compare -metric AE ${OUT} ${PICTURE} null: RESULT_VARIABLE rc ERROR_VARIABLE differ)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "docs/screenshot.png is out of date (${differ} pixels differ); "
                      "adopt ${OUT} if the change is intended")
endif()
