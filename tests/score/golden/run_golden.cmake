# run_golden.cmake - scores one golden case with the built `somatrix score` and compares what it writes, byte
# for byte, with what is recorded beside the input; with REWRITE set, records it instead.
#   cmake -DSOMATRIX=PATH -DCASE=DIR/NAME -DWORK=SCRATCH_DIR [-DREWRITE=ON] -P run_golden.cmake
# A case is NAME.input.csv, NAME.options.txt (the options, one argument a line; none without the file),
# NAME.output.csv (the output file) and NAME.messages.txt (standard error, then the line "exit status N").
cmake_minimum_required(VERSION 3.25)
foreach(variable SOMATRIX CASE WORK)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "run_golden.cmake needs -D${variable}=...")
    endif()
endforeach()

set(options "")
if(EXISTS "${CASE}.options.txt")
    file(STRINGS "${CASE}.options.txt" options)
endif()
get_filename_component(name "${CASE}" NAME)
file(MAKE_DIRECTORY "${WORK}")
set(output "${WORK}/${name}.output.csv")
set(messages "${WORK}/${name}.messages.txt")
file(REMOVE "${output}" "${messages}")
# Run from the case's folder with its file name only, so that no path of this machine is in the messages.
get_filename_component(folder "${CASE}" DIRECTORY)
execute_process(COMMAND "${SOMATRIX}" score "${name}.input.csv" -o "${output}" ${options}
                WORKING_DIRECTORY "${folder}" ERROR_FILE "${messages}" RESULT_VARIABLE status)
file(APPEND "${messages}" "exit status ${status}\n")
if(NOT EXISTS "${output}")
    file(WRITE "${output}" "")
endif()

if(REWRITE)
    file(COPY_FILE "${output}" "${CASE}.output.csv")
    file(COPY_FILE "${messages}" "${CASE}.messages.txt")
    message(STATUS "recorded ${name}")
    return()
endif()

set(differs "")
foreach(pair "output.csv" "messages.txt")
    execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${CASE}.${pair}" "${WORK}/${name}.${pair}"
                    RESULT_VARIABLE different OUTPUT_QUIET ERROR_QUIET)
    if(different)
        execute_process(COMMAND diff -u "${CASE}.${pair}" "${WORK}/${name}.${pair}")
        string(APPEND differs " ${name}.${pair}")
    endif()
endforeach()
if(differs)
    message(FATAL_ERROR "differs from the recorded${differs}. If the change is meant (a new score column), "
                        "record them anew: cmake --build --preset release --target rewrite_goldens")
endif()
