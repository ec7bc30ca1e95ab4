// age_months.h - age in months, as the worksheet functions take it, from other units or from two dates.
#pragma once

#include "age_units.h"

#include <cstdint>
#include <string_view>

namespace somatrix {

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
