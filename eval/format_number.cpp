// format_number.cpp - a result as the shortest text that reads back to the same double.
#include "formula.h"

#include <charconv>
#include <cmath>

namespace somatrix {

std::size_t FormatNumber(double value, char* buffer) noexcept {
    // to_chars writes "-nan" for a NaN with its sign bit set; the sign of a NaN means nothing here.
    if (std::isnan(value)) {
        buffer[0] = 'n';
        buffer[1] = 'a';
        buffer[2] = 'n';
        return 3;
    }
    // Every double fits: the longest shortest form, -2.2250738585072014e-308, has 24 characters.
    auto result = std::to_chars(buffer, buffer + kMaxNumberText, value);
    return static_cast<std::size_t>(result.ptr - buffer);
}

}  // namespace somatrix
