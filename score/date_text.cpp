// date_text.cpp - reading the common written forms of a calendar date.
#include "date_text.h"

#include "iso_date.h"

namespace somatrix {
namespace {

// Turns the text of a date, with or without a time of day, into a day number. ReadDate splits off
// and checks the time first, then takes either eight bare digits or three parts joined by one
// separator, where the digit counts of the parts show which is the year. Each accepted shape ends
// in Day, where DayNumberOf checks month and day against the calendar, so the parsing before it
// only has to settle shape and order. No state is kept between calls.
bool IsDigit(char ch) noexcept { return ch >= '0' && ch <= '9'; }

// Reads digits from text[at], at least one and at most most; false if none.
bool ReadNumber(std::string_view text, std::size_t& at, std::size_t most, int& value, std::size_t& count) noexcept {
    value = 0;
    count = 0;
    // Stopping at most digits keeps value within an int, as the callers ask for eight at the most
    // (99999999). Further digits are no error here: they stay at text[at] for the caller to
    // refuse.
    while (at < text.size() && IsDigit(text[at]) && count < most) {
        value = value * 10 + (text[at] - '0');
        ++at;
        ++count;
    }
    return count > 0;
}

// Exactly two digits at text[at], below limit.
bool ReadTwoDigits(std::string_view text, std::size_t& at, int limit) noexcept {
    if (at + 2 > text.size() || !IsDigit(text[at]) || !IsDigit(text[at + 1])) return false;
    const int value = (text[at] - '0') * 10 + (text[at + 1] - '0');
    at += 2;
    return value < limit;
}

// hh:mm, then :ss and a fraction, then Z or an offset +hh:mm, +hhmm, +hh.
bool IsTimeOfDay(std::string_view text) noexcept {
    std::size_t at = 0;
    // The end is tested before text[at++], so a bare "10" is refused without reading past the
    // text.
    if (!ReadTwoDigits(text, at, 24) || at >= text.size() || text[at++] != ':' || !ReadTwoDigits(text, at, 60)) {
        return false;
    }
    if (at < text.size() && text[at] == ':') {
        ++at;
        // The limit of 61 lets second 60 through, the leap second of ISO 8601.
        if (!ReadTwoDigits(text, at, 61)) return false;
        if (at < text.size() && (text[at] == '.' || text[at] == ',')) {
            ++at;
            const std::size_t digits = at;
            while (at < text.size() && IsDigit(text[at])) ++at;
            if (at == digits) return false;
        }
    }
    if (at == text.size()) return true;
    if (text[at] == 'Z' || text[at] == 'z') return at + 1 == text.size();
    if (text[at] != '+' && text[at] != '-') return false;
    ++at;
    if (!ReadTwoDigits(text, at, 24)) return false;
    if (at < text.size() && text[at] == ':') ++at;
    if (at < text.size() && !ReadTwoDigits(text, at, 60)) return false;
    return at == text.size();
}

DateRead Day(int year, int month, int day, std::int64_t& dayNumber) noexcept {
    return DayNumberOf(year, month, day, dayNumber) ? DateRead::Date : DateRead::NotADate;
}

}  // namespace

bool ReadDateFormat(std::string_view text, DateFormat& format) noexcept {
    if (text == "ymd") {
        format = DateFormat::Ymd;
    } else if (text == "mdy") {
        format = DateFormat::Mdy;
    } else if (text == "dmy") {
        format = DateFormat::Dmy;
    } else {
        return false;
    }
    return true;
}

DateRead ReadDate(std::string_view text, DateFormat format, std::int64_t& dayNumber) noexcept {
    // Without a time timeAt is npos, and substr then takes the whole text as the date.
    const std::size_t timeAt = text.find_first_of("T ");
    std::string_view date = text.substr(0, timeAt);
    if (timeAt != std::string_view::npos && !IsTimeOfDay(text.substr(timeAt + 1))) return DateRead::NotADate;

    if (date.size() == 8 && date.find_first_not_of("0123456789") == std::string_view::npos) {
        std::size_t at = 0;
        int value = 0;
        std::size_t count = 0;
        ReadNumber(date, at, 8, value, count);
        // 20190507 splits into 20190507 / 10000 = 2019, 201905 % 100 = 5 and 20190507 % 100 = 7.
        return Day(value / 10000, value / 100 % 100, value % 100, dayNumber);
    }
    int part[3] = {};
    std::size_t digits[3] = {};
    std::size_t at = 0;
    char separator = 0;
    for (int i = 0; i < 3; ++i) {
        if (!ReadNumber(date, at, 4, part[i], digits[i])) return DateRead::NotADate;
        if (i == 2) break;
        if (at >= date.size()) return DateRead::NotADate;
        const char ch = date[at++];
        if (ch != '-' && ch != '/' && ch != '.') return DateRead::NotADate;
        // Both separators must be the same: 2019-05/07 is refused.
        if (separator != 0 && ch != separator) return DateRead::NotADate;
        separator = ch;
    }
    if (at != date.size()) return DateRead::NotADate;
    // With the year first the order is taken as year, month, day, and format is not looked at.
    if (digits[0] == 4 && digits[1] <= 2 && digits[2] <= 2) return Day(part[0], part[1], part[2], dayNumber);
    if (digits[0] > 2 || digits[1] > 2 || digits[2] != 4) return DateRead::NotADate;
    if (format == DateFormat::Mdy) return Day(part[2], part[0], part[1], dayNumber);
    if (format == DateFormat::Dmy) return Day(part[2], part[1], part[0], dayNumber);
    // Unset and Ymd both end here, even for 17/05/2019, where only one order is possible. The
    // calendar has not been checked yet and dayNumber is left as it was.
    return DateRead::NeedsFormat;
}

}  // namespace somatrix
