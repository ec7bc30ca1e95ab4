// argument_text.h - reading one argument of a formula: a number, TRUE, FALSE, or a boolean slot.
#pragma once

#include "worksheet_functions.h"

#include <string_view>

namespace somatrix {

enum class ArgumentFault {
    None,
    Empty,
    NotANumber,
    NotABoolean,  // not TRUE, FALSE or a whole number that fits the host's 32-bit boolean slot
    OutOfRange,   // a well-formed number beyond what a double holds (1e400, 1e-400)
};

// Reads text (already trimmed of spaces) for an argument of the host's type letter: 'A' fills
// value.flag, any other letter value.number.
ArgumentFault ReadArgument(std::string_view text, char typeLetter, WorksheetValue& value) noexcept;

}  // namespace somatrix
