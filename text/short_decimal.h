// short_decimal.h - the quick reading of a short unsigned decimal, as sheets write ages and measurements.
#pragma once

#include <string_view>

namespace somatrix {

// Reads digits with at most one decimalMark and at least one digit, 15 digits at most, into value and
// returns true; returns false, leaving value alone, for anything else (a sign, an exponent, more digits,
// a scale the exact arithmetic cannot take), which the caller reads the general way. The result is the
// double nearest the decimal times 10^powerOfTen, as from_chars gives it.
bool ReadShortDecimal(std::string_view text, double& value, char decimalMark = '.', int powerOfTen = 0) noexcept;

}  // namespace somatrix
