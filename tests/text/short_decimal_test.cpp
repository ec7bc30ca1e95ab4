// short_decimal_test.cpp - the quick decimal reading gives from_chars' double, and leaves the rest to it.
#include "short_decimal.h"

#include <gtest/gtest.h>

#include <charconv>
#include <random>
#include <string>

namespace somatrix {
namespace {

double FromChars(const std::string& text) {
    // The result of from_chars is dropped, so unreadable text would come back as 0; pass only text
    // it accepts, which excludes a leading plus.
    double value = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

TEST(ShortDecimal, ReadsWhatFromCharsReads) {
    // The longest texts here have 15 digits, zeros after the point included. Any 15-digit whole
    // number is below 2^53 and so exact in a double.
    const char* texts[] = {"0",    "60",   "16.2", ".5",  "5.",  "0.1",   "0.3",  "136.5",         "2.54",
                           "0000", "00.10", "999999999999999", "0.00000000000001", "123456789.012345",
                           "9007199254740.99", "1.7976931348623"};
    for (const char* text : texts) {
        double value = -1.0;
        ASSERT_TRUE(ReadShortDecimal(text, value)) << text;
        EXPECT_EQ(value, FromChars(text)) << text;
    }
}

TEST(ShortDecimal, AgreesWithFromCharsOnDrawnDecimals) {
    std::mt19937_64 draw(42);
    for (int i = 0; i < 200000; ++i) {
        const int digits = 1 + static_cast<int>(draw() % 15);
        const int point = static_cast<int>(draw() % static_cast<unsigned>(digits + 1));
        std::string text;
        for (int d = 0; d < digits; ++d) {
            if (d == point) text += '.';
            text += static_cast<char>('0' + draw() % 10);
        }
        // The loop stops before index digits, so a trailing point is added here. Every drawn text
        // thus has a point; whole numbers without one come only from the list above.
        if (point == digits) text += '.';
        double value = -1.0;
        ASSERT_TRUE(ReadShortDecimal(text, value)) << text;
        ASSERT_EQ(value, FromChars(text)) << text;
    }
}

TEST(ShortDecimal, LeavesEverythingElseToTheGeneralReading) {
    // Some of these are valid numbers, such as -1, 1e5 and the two with 16 digits; false means
    // "not read here", not "malformed".
    const char* texts[] = {"", ".", "..", "1..2", "1.2.3", "-1", "+1", "1e5", "1E5", "inf", "nan", " 1", "1 ",
                           "1,5", "0x10", "1234567890123456", "1234567.890123456"};
    for (const char* text : texts) {
        double value = -1.0;
        EXPECT_FALSE(ReadShortDecimal(text, value)) << '"' << text << '"';
        // A refusal must leave value as it was.
        EXPECT_EQ(value, -1.0) << text;
    }
}

}  // namespace
}  // namespace somatrix
