# windows_somatrix.cmake - somatrix.exe, the command line for 64-bit Windows, built from these sources in
# <build>/somatrix-exe with the POSIX-thread compilers (cmake/mingw-x86_64-posix.cmake), brought up to
# date by every build of the win64 preset, and installed beside the XLLs.
include(ExternalProject)
set(somatrix_exe ${CMAKE_BINARY_DIR}/somatrix-exe/cli/somatrix.exe)
ExternalProject_Add(somatrix_exe
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${CMAKE_BINARY_DIR}/somatrix-exe
    CMAKE_ARGS -DCMAKE_TOOLCHAIN_FILE=${PROJECT_SOURCE_DIR}/cmake/mingw-x86_64-posix.cmake
               -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE} -DSOMATRIX_COMMAND_LINE_ONLY=ON
               -DCMAKE_COMPILE_WARNING_AS_ERROR=${CMAKE_COMPILE_WARNING_AS_ERROR}
    BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target somatrix
    BUILD_ALWAYS ON
    BUILD_BYPRODUCTS ${somatrix_exe}
    INSTALL_COMMAND ""
    USES_TERMINAL_BUILD ON)
install(PROGRAMS ${somatrix_exe} DESTINATION .)
