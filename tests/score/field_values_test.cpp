// field_values_test.cpp - numbers, sex codes, ISO dates and age units as they are read from fields.
#include "age_months.h"
#include "field_values.h"
#include "iso_date.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <random>
#include <string>

namespace somatrix {
namespace {

// A file whose delimiter is not a comma may write 16,2; metric units scale the decimal before it is
// rounded, so that 1.234 m is the double of 123.4 cm. The file's own mark is a decimal whatever follows
// it; the other one is not where it could be a thousands separator.
TEST(ReadMeasurement, DecimalMarksAndMetricScale) {
    using enum MeasurementRead;
    // The first member is the file's own decimal mark; the second says whether the other mark is
    // accepted as well. With kPoint, 16,2 is therefore not a number.
    constexpr DecimalMarks kPoint{'.', false};
    constexpr DecimalMarks kPointOrComma{'.', true};
    constexpr DecimalMarks kCommaOrPoint{',', true};
    struct Case {
        const char* text;
        DecimalMarks marks;
        int powerOfTen;
        MeasurementRead read;
        double value;
    };
    // The other mark is refused as Grouping when one to three digits stand before it and exactly
    // three after it, as in 3,450. With two or four digits after it, as in 3,45 and 3,4500, or
    // four before it, as in 1234,567, it can only be a decimal. The file's own mark skips this
    // test: 1,234 under kCommaOrPoint with power 2 gives 123.4.
    const Case cases[] = {
        {"16,2", kPointOrComma, 0, Number, 16.2},      {"16.2", kCommaOrPoint, 0, Number, 16.2},
        {"16,2", kPoint, 0, NotANumber, 0},            {"1.234", kPoint, 2, Number, 123.4},
        {"1,234", kCommaOrPoint, 2, Number, 123.4},    {"1234", kPoint, -1, Number, 123.4},
        {"15300", kPoint, -3, Number, 15.3},           {"2", kPoint, 2, Number, 200.0},
        {"1.2e1", kPoint, 2, Number, 1200.0},          {"1,2e-1", kCommaOrPoint, 2, Number, 12.0},
        {"1.234,5", kCommaOrPoint, 0, NotANumber, 0},  {"NA", kCommaOrPoint, 0, NotANumber, 0},
        {"0.00000000000000000001234", kPoint, 2, Number, 1.234e-18},
        // Grams or millimetres with a thousands separator: never 3.45 g or 1.1 mm.
        {"3,450", kPointOrComma, -3, Grouping, 0},     {"1.100", kCommaOrPoint, -1, Grouping, 0},
        {"-12,500", kPointOrComma, 0, Grouping, 0},    {"3,45", kPointOrComma, 0, Number, 3.45},
        {"3,4500", kPointOrComma, 0, Number, 3.45},    {"1234,567", kPointOrComma, 0, Number, 1234.567},
        {"3.450", kPointOrComma, 0, Number, 3.45},
    };
    for (const Case& c : cases) {
        double value = -99.0;
        EXPECT_EQ(ReadMeasurement(c.text, c.marks, c.powerOfTen, value), c.read) << c.text;
        if (c.read == Number) {
            // Compares for exact equality, so a scaling that multiplies an already rounded double
            // could fail in the last bit.
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

TEST(MissingCodes, TheUsualCodesInAnyCaseAndTheOnesAdded) {
    MissingCodes codes;
    for (const char* text : {"", "NA", "na", "N/A", "n/a", "NaN", "nan", ".", "-", "NULL", "Null"}) {
        EXPECT_TRUE(codes.IsMissing(text)) << text;
    }
    // The word none is not a code by default; it matches only after the Add below.
    for (const char* text : {"999", "-9", "0", "none", "N.A."}) EXPECT_FALSE(codes.IsMissing(text)) << text;
    EXPECT_FALSE(codes.HasNumericCodes());
    // The spaces around an added code are dropped, since the plain field 999 must match it
    // afterwards.
    codes.Add(" 999 ");
    codes.Add("None");
    EXPECT_TRUE(codes.HasNumericCodes());
    EXPECT_TRUE(codes.IsMissing("999"));
    EXPECT_TRUE(codes.IsMissing("NONE"));
    // A code has to equal the whole field; 999 as the start of a longer number does not count.
    EXPECT_FALSE(codes.IsMissing("9999"));
}

TEST(ReadSexCode, KnowsTheUsualCodesInAnyCase) {
    struct Case {
        const char* text;
        bool readable;
        HostBool isMale;
    };
    // Numbers follow the 1 and 2 coding, so 0 is refused instead of being read as female, although
    // the word FALSE is accepted as female. Likewise TRUE is read but the single letter T is not.
    const Case cases[] = {
        {"M", true, 1},     {"m", true, 1},      {"male", true, 1},   {"MALE", true, 1},  {"Boy", true, 1},
        {"1", true, 1},     {"TRUE", true, 1},   {"true", true, 1},   {"F", true, 0},     {"f", true, 0},
        {"Female", true, 0}, {"girl", true, 0},  {"2", true, 0},      {"FALSE", true, 0}, {"False", true, 0},
        {"0", false, 0},    {"3", false, 0},     {"X", false, 0},     {"U", false, 0},    {"ma", false, 0},
        {"males", false, 0}, {"1.0", false, 0},  {"T", false, 0},
    };
    for (const Case& c : cases) {
        // Starts at a value that is neither 0 nor 1, so a reader that returns true without setting
        // isMale fails the comparison.
        HostBool isMale = 99;
        EXPECT_EQ(ReadSexCode(c.text, isMale), c.readable) << c.text;
        if (c.readable) {
            EXPECT_EQ(isMale, c.isMale) << c.text;
        }
    }
}

TEST(ReadIsoDate, ValidatesTheCalendarWithLeapYears) {
    struct Case {
        const char* text;
        bool readable;
    };
    // Century years are leap years only when 400 divides them: 2000 has a 29 February, 1900 and
    // 2100 do not. The layout is strict too, with two-digit months and days, hyphens and nothing
    // after the day, and the first year accepted is 0001.
    const Case cases[] = {
        {"2020-01-01", true},  {"2024-02-29", true},  {"2000-02-29", true},  {"1900-02-28", true},
        {"2023-02-29", false}, {"1900-02-29", false}, {"2100-02-29", false}, {"2021-04-31", false},
        {"2021-04-30", true},  {"2021-12-31", true},  {"2021-13-01", false}, {"2021-00-10", false},
        {"2021-01-00", false}, {"2021-01-32", false}, {"2021-1-01", false},  {"21-01-01", false},
        {"2021/01/01", false}, {"2021-01-01T10", false}, {"0000-01-01", false}, {"0001-01-01", true},
        {"9999-12-31", true},  {"2021-01-0a", false}, {"", false},
    };
    for (const Case& c : cases) {
        std::int64_t day = 0;
        EXPECT_EQ(ReadIsoDate(c.text, day), c.readable) << c.text;
    }
}

// Turns a date into its day number for the tests below. An unreadable text is recorded as a
// failure but does not stop the test.
std::int64_t Day(const char* text) {
    std::int64_t day = 0;
    EXPECT_TRUE(ReadIsoDate(text, day)) << text;
    return day;
}

// Day 0 is 1970-01-01 and earlier dates are negative. Four years with one leap day make 4 * 365 +
// 1 = 1461 days, and 400 years with 97 leap days make 400 * 365 + 97 = 146097.
TEST(ReadIsoDate, CountsDaysAcrossMonthsYearsAndLeapDays) {
    EXPECT_EQ(Day("1970-01-01"), 0);
    EXPECT_EQ(Day("2000-03-01") - Day("2000-02-28"), 2);
    EXPECT_EQ(Day("2100-03-01") - Day("2100-02-28"), 1);
    EXPECT_EQ(Day("2019-03-01") - Day("2019-02-28"), 1);
    EXPECT_EQ(Day("2020-01-01") - Day("2019-01-01"), 365);
    EXPECT_EQ(Day("2021-01-01") - Day("2020-01-01"), 366);
    EXPECT_EQ(Day("2020-03-01") - Day("2016-03-01"), 1461);
    EXPECT_EQ(Day("2001-01-01") - Day("1601-01-01"), 146097);
    EXPECT_EQ(Day("1969-12-31"), -1);
    EXPECT_EQ(Day("0001-01-01"), -719162);
}

TEST(AgeMonths, ConvertsUnitsAndDates) {
    // A month is 365.25 / 12 = 30.4375 days. That number is exact in binary, which lets these
    // checks ask for equality instead of a tolerance.
    EXPECT_EQ(AgeMonthsFromUnit(30.4375, AgeUnit::Days), 1.0);
    EXPECT_EQ(AgeMonthsFromUnit(365.25, AgeUnit::Days), 12.0);
    EXPECT_EQ(AgeMonthsFromUnit(5, AgeUnit::Years), 60.0);
    EXPECT_EQ(AgeMonthsFromUnit(2.5, AgeUnit::Years), 30.0);
    EXPECT_EQ(AgeMonthsFromUnit(60.5, AgeUnit::Months), 60.5);
    // A week is seven days, whatever the number of weeks.
    for (double weeks : {1.0, 13.0, 87.0, 100.5}) {
        EXPECT_EQ(AgeMonthsFromUnit(weeks, AgeUnit::Weeks), AgeMonthsFromUnit(weeks * 7, AgeUnit::Days)) << weeks;
    }
    // Four years with one leap day are 1461 days: exactly 48 months.
    EXPECT_EQ(AgeMonthsBetween(Day("2016-03-01"), Day("2020-03-01")), 48.0);
    // The birth date comes first and the visit second; a visit before birth gives a negative age
    // rather than an error.
    EXPECT_EQ(AgeMonthsBetween(Day("2020-03-01"), Day("2016-03-01")), -48.0);
    EXPECT_EQ(AgeMonthsBetween(Day("2020-03-01"), Day("2020-03-01")), 0.0);
}

TEST(ReadAgeUnit, NamesTheFourUnits) {
    // Each successful read below expects a unit different from the one already stored, so a call
    // that returned true without writing would be noticed.
    AgeUnit unit = AgeUnit::Months;
    EXPECT_TRUE(ReadAgeUnit("days", unit));
    EXPECT_EQ(unit, AgeUnit::Days);
    EXPECT_TRUE(ReadAgeUnit("Weeks", unit));
    EXPECT_EQ(unit, AgeUnit::Weeks);
    EXPECT_TRUE(ReadAgeUnit("YEARS", unit));
    EXPECT_EQ(unit, AgeUnit::Years);
    EXPECT_TRUE(ReadAgeUnit("months", unit));
    EXPECT_EQ(unit, AgeUnit::Months);
    // Only the plural names are accepted, in any case; singulars and abbreviations are refused.
    EXPECT_FALSE(ReadAgeUnit("month", unit));
    EXPECT_FALSE(ReadAgeUnit("y", unit));
    EXPECT_FALSE(ReadAgeUnit("", unit));
}

}  // namespace
}  // namespace somatrix
