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
    // Longer text holds more digits than are read here, and cannot overflow the integer below.
    if (text.size() > kMaxShortDecimalDigits + 1) return false;
    std::uint64_t digitsValue = 0;
    std::size_t markAt = text.size();  // where the mark is; the end where there is none
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned digit = static_cast<unsigned char>(text[i]) - unsigned{'0'};
        if (digit <= 9) {
            digitsValue = digitsValue * 10 + digit;
        } else if (text[i] == decimalMark && markAt == text.size()) {
            markAt = i;
        } else {
            return false;
        }
    }
    const bool mark = markAt != text.size();
    const int digits = static_cast<int>(text.size()) - (mark ? 1 : 0);
    if (digits == 0 || digits > kMaxShortDecimalDigits) return false;
    const int fractionDigits = mark ? static_cast<int>(text.size() - markAt - 1) : 0;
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
