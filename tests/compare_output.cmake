cmake_minimum_required(VERSION 3.25)
# Runs a program and compares what it wrote with a committed file, byte for byte:
#
#     cmake -DPROGRAM=exe "-DARGS=a|b" -DSTATUS=n -DEXPECTED=file -DOUTPUT=file [-DWRITTEN=file]
#           -P compare_output.cmake
#
# PROGRAM runs with the arguments ARGS (separated by '|'; EMULATOR, likewise, goes before it) and
# its standard output in OUTPUT; it must exit with STATUS. Then WRITTEN (a file the program
# writes, removed before it starts), or else OUTPUT, must equal EXPECTED.
string(REPLACE "|" ";" ARGS "${ARGS}")
string(REPLACE "|" ";" EMULATOR "${EMULATOR}")
if(WRITTEN)
    file(REMOVE "${WRITTEN}")
else()
    set(WRITTEN "${OUTPUT}")
endif()
execute_process(COMMAND ${EMULATOR} "${PROGRAM}" ${ARGS} OUTPUT_FILE "${OUTPUT}"
                RESULT_VARIABLE esito)
if(NOT esito STREQUAL STATUS)
    message(FATAL_ERROR "${PROGRAM} exited with ${esito}, not ${STATUS}")
endif()
if(NOT EXISTS "${WRITTEN}")
    message(FATAL_ERROR "${PROGRAM} did not write ${WRITTEN}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${WRITTEN}" "${EXPECTED}"
                RESULT_VARIABLE diverso)
if(NOT diverso)
    file(SIZE "${WRITTEN}" byte)
    message(STATUS "${WRITTEN} equals ${EXPECTED}: ${byte} bytes")
    return()
endif()
# cmp names the first differing byte and its line.
execute_process(COMMAND cmp "${WRITTEN}" "${EXPECTED}" OUTPUT_VARIABLE dove ERROR_VARIABLE dove)
message(FATAL_ERROR "${WRITTEN} differs from ${EXPECTED}: ${dove}")
