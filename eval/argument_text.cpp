// argument_text.cpp - reading one argument of a formula: a number, TRUE or FALSE.
#include "argument_text.h"

#include "ascii_case.h"
#include "short_decimal.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace somatrix {
namespace {

// What the host puts in a boolean slot.
constexpr HostBool kHostTrue = 1;
constexpr HostBool kHostFalse = 0;

bool IsDigit(char ch) noexcept { return ch >= '0' && ch <= '9'; }

std::size_t SkipDigits(std::string_view text, std::size_t i) noexcept {
    while (i < text.size() && IsDigit(text[i])) ++i;
    return i;
}

// True if text is a decimal numeral without sign: digits with an optional fraction, or a fraction
// alone, and an optional exponent. from_chars alone would also take "inf" and "nan", read "0x10" as 0,
// and stop silently at the first character it cannot use.
bool IsDecimalNumeral(std::string_view text) noexcept {
    std::size_t i = SkipDigits(text, 0);
    bool mantissaDigits = i > 0;
    if (i < text.size() && text[i] == '.') {
        std::size_t fractionStart = i + 1;
        i = SkipDigits(text, fractionStart);
        mantissaDigits = mantissaDigits || i > fractionStart;
    }
    if (!mantissaDigits) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        std::size_t exponentStart = i;
        i = SkipDigits(text, i);
        if (i == exponentStart) return false;
    }
    return i == text.size();
}

// [+|-] decimal numeral, inf or nan, the words in any case.
ArgumentFault ReadNumber(std::string_view text, double& value) noexcept {
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    double magnitude = 0.0;
    if (ReadShortDecimal(text, magnitude)) {
        // 60, 16.2, .5: most arguments, read without from_chars and its checks.
    } else if (EqualsIgnoringCase(text, "inf")) {
        magnitude = std::numeric_limits<double>::infinity();
    } else if (EqualsIgnoringCase(text, "nan")) {
        magnitude = std::numeric_limits<double>::quiet_NaN();
    } else if (!IsDecimalNumeral(text)) {
        return ArgumentFault::NotANumber;
    } else {
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
        if (error == std::errc::result_out_of_range) return ArgumentFault::OutOfRange;
        if (error != std::errc() || end != text.data() + text.size()) return ArgumentFault::NotANumber;
    }
    value = negative ? -magnitude : magnitude;
    return ArgumentFault::None;
}

// The host converts a number given for a boolean argument before the call: nonzero is TRUE (1), zero
// FALSE (0). So 256, 0.5 and -1 are TRUE here as in a cell; the slot's low-byte rule only matters for a
// slot a caller fills itself. NaN has no truth value and no cell holds it.
ArgumentFault ReadBooleanNumber(std::string_view text, HostBool& slot) noexcept {
    double number = 0.0;
    const ArgumentFault fault = ReadNumber(text, number);
    if (fault == ArgumentFault::OutOfRange) return fault;
    if (fault != ArgumentFault::None || std::isnan(number)) return ArgumentFault::NotABoolean;
    slot = number != 0.0 ? kHostTrue : kHostFalse;
    return ArgumentFault::None;
}

}  // namespace

ArgumentFault ReadArgument(std::string_view text, ArgumentKind kind, WorksheetValue& value) noexcept {
    if (text.empty()) return ArgumentFault::Empty;
    bool isTrue = EqualsIgnoringCase(text, "true");
    bool isBooleanWord = isTrue || EqualsIgnoringCase(text, "false");
    if (kind == ArgumentKind::Boolean) {
        if (!isBooleanWord) return ReadBooleanNumber(text, value.flag);
        value.flag = isTrue ? kHostTrue : kHostFalse;
        return ArgumentFault::None;
    }
    // The host coerces TRUE to 1 and FALSE to 0 where it expects a number.
    if (!isBooleanWord) return ReadNumber(text, value.number);
    value.number = isTrue ? 1.0 : 0.0;
    return ArgumentFault::None;
}

}  // namespace somatrix
