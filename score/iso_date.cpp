// iso_date.cpp - YYYY-MM-DD dates to day numbers.
#include "iso_date.h"

namespace somatrix {
namespace {

bool IsLeapYear(int year) noexcept { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) noexcept {
    constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool ReadDigits(std::string_view text, std::size_t from, std::size_t count, int& value) noexcept {
    value = 0;
    for (std::size_t i = from; i < from + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

// Days from 1970-01-01 to a Gregorian date of year 1 or later, counted in 400-year eras of 146097 days,
// each year starting in March so that the leap day comes last.
std::int64_t DaysFromCivil(int year, int month, int day) noexcept {
    const int shiftedYear = month <= 2 ? year - 1 : year;
    const int era = shiftedYear / 400;
    const int yearOfEra = shiftedYear - era * 400;
    const int dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return static_cast<std::int64_t>(era) * 146097 + dayOfEra - 719468;
}

}  // namespace

bool ReadIsoDate(std::string_view text, std::int64_t& dayNumber) noexcept {
    int year = 0;
    int month = 0;
    int day = 0;
    if (text.size() != 10 || text[4] != '-' || text[7] != '-' || !ReadDigits(text, 0, 4, year) ||
        !ReadDigits(text, 5, 2, month) || !ReadDigits(text, 8, 2, day)) {
        return false;
    }
    return DayNumberOf(year, month, day, dayNumber);
}

bool DayNumberOf(int year, int month, int day, std::int64_t& dayNumber) noexcept {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) return false;
    dayNumber = DaysFromCivil(year, month, day);
    return true;
}

}  // namespace somatrix
