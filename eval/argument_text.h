// argument_text.h - reading one argument of a formula: a number, TRUE or FALSE.
#pragma once

#include "worksheet_functions.h"

#include <string_view>

namespace somatrix {

enum class ArgumentFault {
    None,
    Empty,
    NotANumber,
    NotABoolean,  // not TRUE, FALSE or a number with a truth value (NaN has none)
    OutOfRange,   // a well-formed number beyond what a double holds (1e400, 1e-400)
};

// Reads text (already trimmed of spaces) for an argument of the given kind: a Boolean fills value.flag
// with 1 or 0 as the host converts the value, a Number value.number.
ArgumentFault ReadArgument(std::string_view text, ArgumentKind kind, WorksheetValue& value) noexcept;

}  // namespace somatrix
