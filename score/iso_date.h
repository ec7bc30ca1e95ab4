// iso_date.h - calendar dates written YYYY-MM-DD, as day numbers for the age at a visit.
#pragma once

#include <cstdint>
#include <string_view>

namespace somatrix {

// Reads exactly YYYY-MM-DD (years 0001 to 9999, Gregorian, leap years included) into the number of
// days since 1970-01-01. False for any other text or a day the month does not have.
bool ReadIsoDate(std::string_view text, std::int64_t& dayNumber) noexcept;

// The day number of a Gregorian date of years 1 to 9999; false for a day the month does not have.
bool DayNumberOf(int year, int month, int day, std::int64_t& dayNumber) noexcept;

}  // namespace somatrix
