// short_decimal.cpp - the quick reading of a short unsigned decimal, as sheets write ages and measurements.
#include "short_decimal.h"

#include <cstdint>

namespace somatrix {
namespace {

// Up to 15 digits form an integer below 2^53 and the scale is a power of ten up to 10^22: both are exact
// doubles, so their one correctly rounded quotient (or product, while it stays below 2^53) is the double
// nearest the decimal.
constexpr int kMaxShortDecimalDigits = 15;
constexpr int kMaxExactPowerOfTen = 22;
constexpr std::uint64_t kMaxExactInteger = std::uint64_t{1} << 53;
constexpr double kPowersOfTen[kMaxExactPowerOfTen + 1] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                          1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                          1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

bool IsDigit(char ch) noexcept { return static_cast<unsigned char>(ch - '0') <= 9; }

// Adds the digits from p on to digitsValue; returns where they end.
const char* ReadDigits(const char* p, const char* end, std::uint64_t& digitsValue) noexcept {
    for (; p != end && IsDigit(*p); ++p) digitsValue = digitsValue * 10 + static_cast<std::uint64_t>(*p - '0');
    return p;
}

}  // namespace

bool ReadShortDecimal(std::string_view text, double& value, char decimalMark, int powerOfTen) noexcept {
    // Longer text holds more digits than are read here, and cannot overflow the integer below.
    if (text.size() > kMaxShortDecimalDigits + 1) return false;
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    std::uint64_t digitsValue = 0;
    const char* p = ReadDigits(begin, end, digitsValue);
    int digits = static_cast<int>(p - begin);
    int fractionDigits = 0;
    if (p != end && *p == decimalMark) {
        const char* const fractionBegin = ++p;
        p = ReadDigits(p, end, digitsValue);
        fractionDigits = static_cast<int>(p - fractionBegin);
        digits += fractionDigits;
    }
    if (p != end || digits == 0 || digits > kMaxShortDecimalDigits) return false;
    const int divisor = fractionDigits - powerOfTen;
    if (divisor >= 0) {
        if (divisor > kMaxExactPowerOfTen) return false;
        value = static_cast<double>(digitsValue) / kPowersOfTen[divisor];
        return true;
    }
    if (-divisor > kMaxExactPowerOfTen) return false;
    const double product = static_cast<double>(digitsValue) * kPowersOfTen[-divisor];
    if (!(product < static_cast<double>(kMaxExactInteger))) return false;
    value = product;
    return true;
}

}  // namespace somatrix
