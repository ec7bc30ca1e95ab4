// argument_text.cpp - reading one argument of a formula: a number, TRUE or FALSE.
#include "argument_text.h"

#include "ascii_case.h"
#include "decimal_number.h"

#include <cmath>
#include <limits>

namespace somatrix {
namespace {

// What the host puts in a boolean slot.
constexpr HostBool kHostTrue = 1;
constexpr HostBool kHostFalse = 0;

// [+|-] decimal numeral, or [+|-] inf or nan, the words in any case.
ArgumentFault ReadNumber(std::string_view text, double& value) noexcept {
    switch (ReadDecimalNumber(text, value)) {
    case NumberFault::None:
        return ArgumentFault::None;
    case NumberFault::OutOfRange:
        return ArgumentFault::OutOfRange;
    case NumberFault::NotANumber:
        break;
    }
    const bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) text.remove_prefix(1);
    double magnitude = 0.0;
    if (EqualsIgnoringCase(text, "inf")) {
        magnitude = std::numeric_limits<double>::infinity();
    } else if (EqualsIgnoringCase(text, "nan")) {
        magnitude = std::numeric_limits<double>::quiet_NaN();
    } else {
        return ArgumentFault::NotANumber;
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
