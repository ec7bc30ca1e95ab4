// decimal_number.h - the one reading of a decimal number that formulas and data files share.
#pragma once

#include <string_view>

namespace somatrix {

enum class NumberFault {
    None,
    NotANumber,
    OutOfRange,  // well formed, but beyond what a double holds (1e400, 1e-400)
};

// The grammar, in full:
//   number = [+|-] ( digits [mark [digits]] | mark digits ) [(e|E) [+|-] digits]
// where mark is decimalMark ('.' or ','). Nothing else is a number: no spaces, no "inf" or "nan", no
// hexadecimal, no thousands separators. The value is the double nearest to the decimal times
// 10^powerOfTen (a change of metric unit, applied to the decimal before it is rounded, so that 1.234 m
// reads as the same double as 123.4 cm). value is left alone unless the result is None.
NumberFault ReadDecimalNumber(std::string_view text, double& value, char decimalMark = '.',
                              int powerOfTen = 0) noexcept;

}  // namespace somatrix
