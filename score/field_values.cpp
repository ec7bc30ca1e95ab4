// field_values.cpp - reading measurements and sex codes from CSV fields.
#include "field_values.h"

#include "ascii_case.h"
#include "short_decimal.h"

#include <charconv>
#include <cmath>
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
    const std::size_t first = !text.empty() && text.front() == '-' ? 1 : 0;
    if (ReadShortDecimal(text.substr(first), value)) {
        if (first != 0) value = -value;
        return true;
    }
    // from_chars would also take "nan" and "inf"; a measurement is a number written in digits.
    if (text.size() <= first || !((text[first] >= '0' && text[first] <= '9') || text[first] == '.')) return false;
    double parsed = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(parsed)) return false;
    value = parsed;
    return true;
}

bool ReadSexCode(std::string_view text, HostBool& isMale) noexcept {
    for (const SexCode& code : kSexCodes) {
        if (EqualsIgnoringCase(text, code.text)) {
            isMale = code.isMale;
            return true;
        }
    }
    return false;
}

}  // namespace somatrix
