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

}  // namespace

bool ReadShortDecimal(std::string_view text, double& value, char decimalMark, int powerOfTen) noexcept {
    std::uint64_t digitsValue = 0;
    int digits = 0;
    int fractionDigits = 0;
    bool point = false;
    for (char ch : text) {
        if (ch >= '0' && ch <= '9') {
            if (digits == kMaxShortDecimalDigits) return false;
            digitsValue = digitsValue * 10 + static_cast<std::uint64_t>(ch - '0');
            ++digits;
            if (point) ++fractionDigits;
        } else if (ch == decimalMark && !point) {
            point = true;
        } else {
            return false;
        }
    }
    if (digits == 0) return false;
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
