// age_months.cpp - converting ages to months.
#include "age_months.h"

namespace somatrix {
namespace {

// Pairs a unit with its lower-case name. ReadAgeUnit searches the table by name and AgeUnitName by
// unit, so one row serves both directions.
struct AgeUnitEntry {
    AgeUnit unit;
    std::string_view name;
};

constexpr AgeUnitEntry kAgeUnitNames[] = {
    {AgeUnit::Days, "days"}, {AgeUnit::Weeks, "weeks"}, {AgeUnit::Months, "months"}, {AgeUnit::Years, "years"}};

}  // namespace

bool ReadAgeUnit(std::string_view text, AgeUnit& unit) noexcept {
    for (const AgeUnitEntry& entry : kAgeUnitNames) {
        // With equal lengths the loop below needs no bounds check on entry.name.
        if (text.size() != entry.name.size()) continue;
        // Setting bit 0x20 lowers an ASCII capital: 'D' (0x44) becomes 'd' (0x64).
        std::size_t i = 0;
        while (i < text.size() && (text[i] | 0x20) == entry.name[i]) ++i;
        if (i == text.size()) {
            unit = entry.unit;
            return true;
        }
    }
    return false;
}

const char* AgeUnitName(AgeUnit unit) noexcept {
    for (const AgeUnitEntry& entry : kAgeUnitNames) {
        // Each name views a whole string literal, so data() ends in a null.
        if (entry.unit == unit) return entry.name.data();
    }
    return "";
}

double AgeMonthsFromUnit(double age, AgeUnit unit) noexcept {
    switch (unit) {
    case AgeUnit::Days:
        return age / kDaysPerMonth;
    case AgeUnit::Weeks:
        return age * kDaysPerWeek / kDaysPerMonth;
    case AgeUnit::Years:
        return age * kMonthsPerYear;
    case AgeUnit::Months:
        break;
    }
    return age;
}

double AgeMonthsBetween(std::int64_t birthDay, std::int64_t visitDay) noexcept {
    // Subtracting as integers first keeps the day count exact: 365 days give 365 / 30.4375 = 11.99
    // months.
    return static_cast<double>(visitDay - birthDay) / kDaysPerMonth;
}

}  // namespace somatrix
