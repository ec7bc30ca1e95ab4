// field_values.cpp - reading measurements and sex codes from CSV fields.
#include "field_values.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>

namespace somatrix {
namespace {

struct SexCode {
    std::string_view text;  // lower case
    HostBool isMale;
};

constexpr SexCode kSexCodes[] = {
    {"m", 1}, {"male", 1}, {"boy", 1}, {"1", 1}, {"true", 1},
    {"f", 0}, {"female", 0}, {"girl", 0}, {"2", 0}, {"false", 0},
};

bool EqualsLowerCase(std::string_view text, std::string_view lower) noexcept {
    if (text.size() != lower.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char ch = text[i];
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
        if (ch != lower[i]) return false;
    }
    return true;
}

// Decimals of up to 15 digits, the way measurements are written: the digits form an integer below
// 2^53 and the scale a power of ten up to 10^15, both exact doubles, so their one correctly rounded
// quotient is the double nearest the decimal, as from_chars gives it, and several times faster.
constexpr int kMaxShortDecimalDigits = 15;
constexpr double kPowersOfTen[kMaxShortDecimalDigits + 1] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                             1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

bool ReadShortDecimal(std::string_view text, double& value) noexcept {
    const bool negative = !text.empty() && text.front() == '-';
    std::uint64_t digitsValue = 0;
    int digits = 0;
    int fractionDigits = -1;  // -1 until the point
    for (std::size_t i = negative ? 1 : 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch >= '0' && ch <= '9') {
            if (digits == kMaxShortDecimalDigits) return false;
            digitsValue = digitsValue * 10 + static_cast<std::uint64_t>(ch - '0');
            ++digits;
            if (fractionDigits >= 0) ++fractionDigits;
        } else if (ch == '.' && fractionDigits < 0) {
            fractionDigits = 0;
        } else {
            return false;
        }
    }
    if (digits == 0) return false;
    const double magnitude =
        static_cast<double>(digitsValue) / kPowersOfTen[fractionDigits > 0 ? fractionDigits : 0];
    value = negative ? -magnitude : magnitude;
    return true;
}

}  // namespace

std::string_view TrimField(std::string_view field) noexcept {
    while (!field.empty() && (field.front() == ' ' || field.front() == '\t')) field.remove_prefix(1);
    while (!field.empty() && (field.back() == ' ' || field.back() == '\t')) field.remove_suffix(1);
    return field;
}

bool ReadNumber(std::string_view text, double& value) noexcept {
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return false;
    }
    if (ReadShortDecimal(text, value)) return true;
    // from_chars would also take "nan" and "inf"; a measurement is a number written in digits.
    const std::size_t first = !text.empty() && text.front() == '-' ? 1 : 0;
    if (text.size() <= first || !((text[first] >= '0' && text[first] <= '9') || text[first] == '.')) return false;
    double parsed = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(parsed)) return false;
    value = parsed;
    return true;
}

bool ReadSexCode(std::string_view text, HostBool& isMale) noexcept {
    for (const SexCode& code : kSexCodes) {
        if (EqualsLowerCase(text, code.text)) {
            isMale = code.isMale;
            return true;
        }
    }
    return false;
}

}  // namespace somatrix
