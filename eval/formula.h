// formula.h - one worksheet formula a line: parse `Name(arg, ...)` and format the double it returns.
// The command line and the host emulator share it, so both print the same text for the same line.
#pragma once

#include "worksheet_functions.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace somatrix {

enum class LineKind {
    Blank,  // empty, only spaces, or a '#' comment: prints an empty line
    Call,   // a valid call: function and args are set
    Error,  // not a valid call: error says why; prints #VALUE!
};

struct ParsedLine {
    LineKind kind = LineKind::Blank;
    const WorksheetFunction* function = nullptr;
    WorksheetValue args[kMaxWorksheetArguments] = {};
    std::string error;
};

ParsedLine ParseLine(std::string_view line);

// Longest text FormatNumber writes, terminating zero not included.
inline constexpr std::size_t kMaxNumberText = 24;

// Writes the shortest text that reads back to the same double ("72.8", "-10000", "nan", "inf",
// "-inf") into buffer, which holds at least kMaxNumberText characters; returns the length.
std::size_t FormatNumber(double value, char* buffer) noexcept;

}  // namespace somatrix
