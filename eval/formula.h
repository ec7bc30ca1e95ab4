// formula.h - one worksheet formula a line: parse `Name(arg, ...)`.
// The command line and the host emulator share it, so both print the same text for the same line.
#pragma once

#include "number_text.h"  // FormatNumber: the text of a result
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

// Longest line ParseLine reads, a trailing '\r' not counted; a longer one is an error. A reader that
// streams its input may pass only the first kMaxLineBytes + 2 bytes of a longer line: that is enough
// for ParseLine to see it is too long, so the input never has to be held whole.
inline constexpr std::size_t kMaxLineBytes = 65536;

// The grammar, in full (names and the words TRUE, FALSE, inf, nan in any case):
//   line      = [BOM] spaces ( "" | "#" anything | ["=" spaces] call ) spaces [CR]
//   call      = name spaces "(" [argument {"," argument}] ")"     name = letter {letter | digit | _ | .}
//   argument  = spaces ( number | TRUE | FALSE ) spaces
//   number    = [+|-] ( digits ["." [digits]] | "." digits ) [(e|E) [+|-] digits] | [+|-] (inf | nan)
// Spaces are blanks and tabs. A number argument takes TRUE as 1 and FALSE as 0, as the host coerces
// them. A boolean argument takes TRUE (1), FALSE (0) or a number, converted as the host converts it
// before the call: nonzero is TRUE (1), zero FALSE (0), so 256 and 0.5 are TRUE; nan is an error. A
// number beyond the range of a double (1e400, 1e-400) is an error, not an infinity or a zero; a call
// inside a call is an error.
ParsedLine ParseLine(std::string_view line);

}  // namespace somatrix
