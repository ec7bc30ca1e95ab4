// age_months.h - age in months, as the worksheet functions take it, from other units or from two dates.
#pragma once

#include <cstdint>
#include <string_view>

namespace somatrix {

// The mean Gregorian month: 365.25 / 12 days.
inline constexpr double kDaysPerMonth = 30.4375;
inline constexpr double kDaysPerWeek = 7.0;
inline constexpr double kMonthsPerYear = 12.0;

enum class AgeUnit { Days, Weeks, Months, Years };

// "days", "weeks", "months", "years", case-insensitive.
bool ReadAgeUnit(std::string_view text, AgeUnit& unit) noexcept;
const char* AgeUnitName(AgeUnit unit) noexcept;

// Days and weeks go through days / 30.4375, years through years * 12.
double AgeMonthsFromUnit(double age, AgeUnit unit) noexcept;

// The age at a visit: whole days between the dates / 30.4375; negative when the visit comes first.
double AgeMonthsBetween(std::int64_t birthDay, std::int64_t visitDay) noexcept;

}  // namespace somatrix
