# native_somatrix.cmake - the native somatrix that the cross builds' Wine tests compare the add-in and
# somatrix.exe with: built from these same sources with the host's compilers in <build>/native, and
# brought up to date by every build of the cross preset, so that it is never a stale copy. Setting
# SOMATRIX_NATIVE_CLI to another native somatrix compares with that one instead.
set(SOMATRIX_NATIVE_CLI "" CACHE FILEPATH "The native somatrix to compare with; empty: build it in <build>/native")
if(SOMATRIX_NATIVE_CLI)
    set(native_somatrix ${SOMATRIX_NATIVE_CLI})
    add_custom_target(native_somatrix)
    return()
endif()

include(ExternalProject)
set(native_somatrix ${CMAKE_BINARY_DIR}/native/cli/somatrix)
ExternalProject_Add(native_somatrix
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${CMAKE_BINARY_DIR}/native
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++
               -DCMAKE_COMPILE_WARNING_AS_ERROR=${CMAKE_COMPILE_WARNING_AS_ERROR}
    BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target somatrix
    BUILD_ALWAYS ON
    BUILD_BYPRODUCTS ${native_somatrix}
    INSTALL_COMMAND ""
    USES_TERMINAL_BUILD ON)
