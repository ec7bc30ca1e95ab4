// decimal_number_test.cpp - the one number reader: its grammar, the nearest double, a decimal comma and a scale.
#include "decimal_number.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <random>
#include <string>

namespace somatrix {
namespace {

TEST(ReadDecimalNumber, TakesDecimalNumbersOnly) {
    struct Case {
        const char* text;
        bool readable;
        double value;
    };
    const Case cases[] = {
        {"12", true, 12.0},      {"104.5", true, 104.5},  {"-0.5", true, -0.5},  {".5", true, 0.5},
        {"5.", true, 5.0},       {"1e2", true, 100.0},    {"+7", true, 7.0},     {"0", true, 0.0},
        {"1,5", false, 0},       {"abc", false, 0},       {"12cm", false, 0},    {"nan", false, 0},
        {"NaN", false, 0},       {"inf", false, 0},       {"-inf", false, 0},    {"1e400", false, 0},
        {"0x10", false, 0},      {"+-1", false, 0},       {"-", false, 0},       {"+", false, 0},
        {"1 2", false, 0},       {"--1", false, 0},
    };
    for (const Case& c : cases) {
        // No expected value in the table is -99, so a reader that reports success without storing
        // a number fails the comparison below.
        double value = -99.0;
        // Folds every fault into "not readable": 1e400 passes here on any fault, and
        // OutOfRangeIsItsOwnFault pins down which one it must be.
        EXPECT_EQ(ReadDecimalNumber(c.text, value) == NumberFault::None, c.readable) << c.text;
        if (c.readable) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

TEST(ReadDecimalNumber, ReadsTheNearestDouble) {
    double value = 0.0;
    // The compiler rounds the same literal to its nearest double, so the exact comparison below
    // fails on an error of a single last place.
    ASSERT_EQ(ReadDecimalNumber("86.45220101", value), NumberFault::None);
    EXPECT_EQ(value, 86.45220101);
    ASSERT_EQ(ReadDecimalNumber("0.1", value), NumberFault::None);
    EXPECT_EQ(value, 0.1);
}

// The quick path for short decimals must give from_chars' double, to the bit.
TEST(ReadDecimalNumber, ShortDecimalsGiveTheDoubleFromCharsGives) {
    std::mt19937_64 random(2024);
    for (int i = 0; i < 200000; ++i) {
        // One to 17 digits lands on both sides of 2^53 (9007199254740992, 16 digits), up to which
        // a double holds every whole number exactly.
        const int digits = 1 + static_cast<int>(random() % 17);
        std::string text = random() % 4 == 0 ? "-" : "";
        // Ranges from 0 to digits. 0 gives a leading point such as ".52"; digits is never reached
        // by the loop, so the text stays a whole number.
        const int point = static_cast<int>(random() % static_cast<std::uint64_t>(digits + 1));
        for (int d = 0; d < digits; ++d) {
            if (d == point) text += '.';
            text += static_cast<char>('0' + random() % 10);
        }
        double expected = 0.0;
        std::from_chars(text.data(), text.data() + text.size(), expected);
        double value = 0.0;
        ASSERT_EQ(ReadDecimalNumber(text, value), NumberFault::None) << text;
        // Comparing bits tells -0.0 from 0.0, which == takes as equal; a drawn "-0" needs that.
        ASSERT_EQ(std::bit_cast<std::uint64_t>(value), std::bit_cast<std::uint64_t>(expected)) << text;
    }
}

TEST(ReadDecimalNumber, OutOfRangeIsItsOwnFault) {
    double value = 1.0;
    EXPECT_EQ(ReadDecimalNumber("1e400", value), NumberFault::OutOfRange);
    // Too small counts as out of range too: 1e-400 lies far below the least subnormal, about
    // 4.9e-324, and must not be read quietly as zero.
    EXPECT_EQ(ReadDecimalNumber("-1e-400", value), NumberFault::OutOfRange);
    EXPECT_EQ(ReadDecimalNumber("1,5e400", value, ','), NumberFault::OutOfRange);
    // All three calls share value, so this shows that none of them wrote to it on failure.
    EXPECT_EQ(value, 1.0);
}

// A comma is the mark only when asked for; then a point is not, and a scale moves the decimal.
TEST(ReadDecimalNumber, DecimalMarkAndScale) {
    struct Case {
        const char* text;
        char mark;
        int powerOfTen;
        NumberFault fault;
        double value;
    };
    // The scale must act on the decimal, with one rounding at the end: 4.5359237 with -1 has to
    // equal the literal 0.45359237 exactly. Range is judged after scaling as well: 1e308 fits a
    // double, but with 2 it becomes 1e310 and is a fault.
    const Case cases[] = {
        {"16,2", ',', 0, NumberFault::None, 16.2},        {"16.2", ',', 0, NumberFault::NotANumber, 0},
        {"-,5", ',', 0, NumberFault::None, -0.5},         {"1,5e2", ',', 0, NumberFault::None, 150.0},
        {"1.234", '.', 2, NumberFault::None, 123.4},      {"4.5359237", '.', -1, NumberFault::None, 0.45359237},
        {"12345678901234567", '.', 2, NumberFault::None, 1234567890123456700.0},
        {"1e-2", '.', 2, NumberFault::None, 1.0},         {"1e308", '.', 2, NumberFault::OutOfRange, 0},
        {"nan", ',', 0, NumberFault::NotANumber, 0},      {",", ',', 0, NumberFault::NotANumber, 0},
    };
    for (const Case& c : cases) {
        double value = -99.0;
        EXPECT_EQ(ReadDecimalNumber(c.text, value, c.mark, c.powerOfTen), c.fault) << c.text;
        if (c.fault == NumberFault::None) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

}  // namespace
}  // namespace somatrix
