# Runs an example program with its default input, then checks that it succeeded, wrote its
# picture and printed a figure in range: the first group of PATTERN must lie in MIN .. MAX (MAX
# optional).
#   cmake -DPROGRAM=path -DOUTPUT=file.png -DPATTERN=regex -DMIN=n [-DMAX=n] -P check_example.cmake
file(REMOVE ${OUTPUT})
execute_process(COMMAND ${PROGRAM} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} exited with ${rc}")
endif()
if(NOT EXISTS ${OUTPUT})
  message(FATAL_ERROR "${PROGRAM} wrote no ${OUTPUT}")
endif()
file(READ ${OUTPUT} signature LIMIT 8 HEX)
if(NOT signature STREQUAL "89504e470d0a1a0a")
  message(FATAL_ERROR "${OUTPUT} is not a PNG file")
endif()
if(NOT out MATCHES "${PATTERN}")
  message(FATAL_ERROR "no line matching '${PATTERN}' in the output")
endif()
set(figure ${CMAKE_MATCH_1})
if(figure LESS MIN OR (DEFINED MAX AND figure GREATER MAX))
  message(FATAL_ERROR "figure ${figure} outside ${MIN} .. ${MAX}")
endif()
