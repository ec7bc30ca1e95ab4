// fuzz_check.h - the property check of the fuzz targets: a broken property stops the run at its place.
#pragma once

#include <cstdio>

// A trap rather than abort(): libFuzzer saves the input that broke the property as a crash artefact.
#define FUZZ_CHECK(condition)                                                                 \
    do {                                                                                      \
        if (!(condition)) {                                                                   \
            std::fprintf(stderr, "%s:%d: property broken: %s\n", __FILE__, __LINE__, #condition); \
            __builtin_trap();                                                                 \
        }                                                                                     \
    } while (0)
