// decimal_number.cpp - reading a decimal number: short ones exactly by one division, the rest by from_chars.
#include "decimal_number.h"

#include "short_decimal.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace somatrix {
namespace {

bool IsDigit(char ch) noexcept { return ch >= '0' && ch <= '9'; }

std::size_t SkipDigits(std::string_view text, std::size_t i) noexcept {
    while (i < text.size() && IsDigit(text[i])) ++i;
    return i;
}

// Checks text (without its sign) against the grammar; exponentAt is where 'e' or 'E' is, or npos.
bool IsDecimalNumeral(std::string_view text, char decimalMark, std::size_t& exponentAt) noexcept {
    std::size_t i = SkipDigits(text, 0);
    bool mantissaDigits = i > 0;
    if (i < text.size() && text[i] == decimalMark) {
        const std::size_t fractionStart = i + 1;
        i = SkipDigits(text, fractionStart);
        mantissaDigits = mantissaDigits || i > fractionStart;
    }
    if (!mantissaDigits) return false;
    exponentAt = std::string_view::npos;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        exponentAt = i;
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        const std::size_t exponentStart = i;
        i = SkipDigits(text, i);
        if (i == exponentStart) return false;
    }
    return i == text.size();
}

// The exponent's digits as a number, held at a bound far beyond any double so it cannot overflow.
long ReadExponent(std::string_view digits) noexcept {
    bool negative = false;
    if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) {
        negative = digits[0] == '-';
        digits.remove_prefix(1);
    }
    long exponent = 0;
    for (char ch : digits) {
        if (exponent < 100000) exponent = exponent * 10 + (ch - '0');
    }
    return negative ? -exponent : exponent;
}

}  // namespace

NumberFault ReadDecimalNumber(std::string_view text, double& value, char decimalMark, int powerOfTen) noexcept {
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    double magnitude = 0.0;
    if (ReadShortDecimal(text, magnitude, decimalMark, powerOfTen)) {
        value = negative ? -magnitude : magnitude;
        return NumberFault::None;
    }
    std::size_t exponentAt = std::string_view::npos;
    if (!IsDecimalNumeral(text, decimalMark, exponentAt)) return NumberFault::NotANumber;

    // from_chars reads a point and no scale: a comma or a scale is written into a copy first.
    std::string_view numeral = text;
    std::string copy;
    if (decimalMark != '.' || powerOfTen != 0) {
        copy = text.substr(0, exponentAt);
        for (char& ch : copy) {
            if (ch == decimalMark) ch = '.';
        }
        long exponent = powerOfTen;
        if (exponentAt != std::string_view::npos) exponent += ReadExponent(text.substr(exponentAt + 1));
        copy += 'e';
        copy += std::to_string(exponent);
        numeral = copy;
    }
    const auto [end, error] = std::from_chars(numeral.data(), numeral.data() + numeral.size(), magnitude);
    if (error == std::errc::result_out_of_range) return NumberFault::OutOfRange;
    if (error != std::errc{} || end != numeral.data() + numeral.size() || !std::isfinite(magnitude)) {
        return NumberFault::NotANumber;
    }
    value = negative ? -magnitude : magnitude;
    return NumberFault::None;
}

}  // namespace somatrix
