# msvcrt_math.cmake - the import library that takes pow, exp, log and log10 from the C runtime DLL
# (xll/msvcrt_math.def says why), for the XLL and somatrix.exe alike, so that the cell and the Windows
# command line compute the same doubles. Linked after the calculator and before the default libraries.
set(msvcrt_math_import ${CMAKE_BINARY_DIR}/libmsvcrt_math.a)
if(NOT TARGET msvcrt_math_import)
    add_custom_command(
        OUTPUT ${msvcrt_math_import}
        COMMAND ${CMAKE_DLLTOOL} -d ${PROJECT_SOURCE_DIR}/xll/msvcrt_math.def -l ${msvcrt_math_import}
        DEPENDS ${PROJECT_SOURCE_DIR}/xll/msvcrt_math.def
        COMMENT "Import library for the C runtime's pow, exp, log and log10"
        VERBATIM)
    add_custom_target(msvcrt_math_import DEPENDS ${msvcrt_math_import})
endif()
