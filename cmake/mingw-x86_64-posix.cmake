# mingw-x86_64-posix.cmake - somatrix.exe for 64-bit Windows: the MinGW-w64 compilers of the POSIX thread
# model, whose C++ threads `somatrix score` uses (GCC 12's win32 model has no std::thread); winpthreads is
# linked statically, so the program needs only the DLLs every Windows has. The XLL keeps the win32 model
# and needs no thread library.
include(${CMAKE_CURRENT_LIST_DIR}/mingw-x86_64.cmake)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
