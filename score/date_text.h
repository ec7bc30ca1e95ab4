// date_text.h - the dates exports write: ISO with or without a time, YYYYMMDD, and day-month forms in the
// order --date-format gives.
#pragma once

#include <cstdint>
#include <string_view>

namespace somatrix {

// The order of a date's parts where the year comes last (05/17/2019, 17.05.2019, 17-05-2019): none until
// --date-format gives it, as no file shows it for the days up to the 12th.
enum class DateFormat { Unset, Ymd, Mdy, Dmy };

enum class DateRead {
    Date,
    NotADate,
    NeedsFormat,  // month and day before the year, with no --date-format mdy or dmy to say their order
};

// "ymd", "mdy", "dmy".
bool ReadDateFormat(std::string_view text, DateFormat& format) noexcept;

// Reads a date into the number of days since 1970-01-01: year, month and day joined by '-', '/' or '.',
// months and days of one or two digits, a four-digit year; with the year first (2019-05-07, 2019/5/7) in
// any case, with it last (05/07/2019) in the order format gives; or YYYYMMDD. A time of day may follow
// after 'T' or a space (2021-05-07T10:30:00, 2021-05-07 10:30, with seconds, a fraction, Z or an offset);
// it does not change the day.
DateRead ReadDate(std::string_view text, DateFormat format, std::int64_t& dayNumber) noexcept;

}  // namespace somatrix
