// format_number_test.cpp - results as the shortest text that reads back to the same double.
#include "formula.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace somatrix {
namespace {

// The length FormatNumber returns ends the text, so the buffer needs no terminating zero and the
// bytes past that length are not read.
std::string Format(double value) {
    char buffer[kMaxNumberText];
    return std::string(buffer, FormatNumber(value, buffer));
}

TEST(FormatNumber, WritesTheShortestRoundTripText) {
    constexpr double kInf = std::numeric_limits<double>::infinity();
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {72.8, "72.8"},
        {550 / 1000.0 * 100, "55.00000000000001"},  // a percentile exactly as the table method gives it
        {88 / 1000.0 * 100, "8.799999999999999"},
        {296 / 1000.0 * 100, "29.599999999999998"},
        {-10000, "-10000"},
        {-1, "-1"},
        {0, "0"},
        {-0.0, "-0"},
        {100, "100"},
        {0.1, "0.1"},
        {-0.45454545454545453, "-0.45454545454545453"},
        {45.45454545454545, "45.45454545454545"},
        {1.0 / 3.0, "0.3333333333333333"},
        {123456, "123456"},
        // Where the exponent form is shorter it is used, as to_chars chooses.
        {100000, "1e+05"},
        {1e21, "1e+21"},
        {0.0001, "1e-04"},
        {0.001, "0.001"},
        {-8.84424e12, "-8.84424e+12"},
        {-8844240000001, "-8844240000001"},
        {kInf, "inf"},
        {-kInf, "-inf"},
        {kNaN, "nan"},
        {-kNaN, "nan"},
        {std::numeric_limits<double>::denorm_min(), "5e-324"},
        {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
        {-std::numeric_limits<double>::min(), "-2.2250738585072014e-308"},
    };
    // Texts are compared, not values: as doubles -0.0 equals 0 and a NaN equals nothing, so "-0"
    // and "nan" could not be told apart or checked that way.
    for (const auto& c : cases) EXPECT_EQ(Format(c.value), c.text);
}

TEST(FormatNumber, StaysInsideTheBufferForTheLongestTexts) {
    // "-2.2250738585072014e-308" takes 24 characters: the sign, 17 digits, the point and five for
    // the exponent.
    const double longest[] = {-2.2250738585072014e-308, -1.7976931348623157e308, -2.2250738585072009e-308,
                              -1.2345678901234567e-100};
    for (double value : longest) {
        // Eight guard bytes follow the allowed length. They are filled with '#', which no number's
        // text contains, so a write past kMaxNumberText shows as a changed byte.
        char buffer[kMaxNumberText + 8];
        std::memset(buffer, '#', sizeof buffer);
        std::size_t length = FormatNumber(value, buffer);
        EXPECT_LE(length, kMaxNumberText);
        for (std::size_t i = kMaxNumberText; i < sizeof buffer; ++i) EXPECT_EQ(buffer[i], '#') << value;
    }
}

// Whatever FormatNumber writes, the formula grammar reads back to the same bits.
TEST(FormatNumber, ReadsBackThroughTheGrammarToTheSameDouble) {
    // The fixed seed gives the same values on each run, so a failure can be repeated.
    std::mt19937_64 random(20240601);
    for (int i = 0; i < 100000; ++i) {
        // Random bits, rather than random values from a range, reach both signs and exponents of
        // every size.
        double value = std::bit_cast<double>(random());
        // The text "nan" has no room for a NaN's payload bits, so the comparison of bits below
        // could not hold.
        if (std::isnan(value)) continue;
        std::string text = Format(value);
        ParsedLine parsed = ParseLine("PctFromZ(" + text + ")");
        ASSERT_EQ(parsed.kind, LineKind::Call) << text << ": " << parsed.error;
        ASSERT_EQ(std::bit_cast<std::uint64_t>(parsed.args[0].number), std::bit_cast<std::uint64_t>(value))
            << text;
    }
}

}  // namespace
}  // namespace somatrix
