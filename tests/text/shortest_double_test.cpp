// shortest_double_test.cpp - WriteShortestDouble against std::to_chars, byte for byte, where they can part.
#include "shortest_double.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace somatrix {
namespace {

std::string Shortest(double value) {
    char buffer[kMaxShortestDoubleText + 8];
    std::memset(buffer, '#', sizeof buffer);
    const std::size_t length = WriteShortestDouble(value, buffer);
    for (std::size_t i = kMaxShortestDoubleText; i < sizeof buffer; ++i) EXPECT_EQ(buffer[i], '#');
    return std::string(buffer, length);
}

std::string ToChars(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Compares value, its negation and its neighbours a few units of the last place either way.
void ExpectSameAround(double value, int neighbours) {
    double below = value;
    double above = value;
    for (int i = 0; i <= neighbours; ++i) {
        for (double x : {below, above, -below, -above}) {
            if (std::isfinite(x)) {
                ASSERT_EQ(Shortest(x), ToChars(x)) << std::hexfloat << x;
            }
        }
        below = std::nextafter(below, -std::numeric_limits<double>::infinity());
        above = std::nextafter(above, std::numeric_limits<double>::infinity());
    }
}

TEST(WriteShortestDouble, WritesWhatToCharsWritesForTheWorkedExamples) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {550 / 1000.0 * 100, "55.00000000000001"},
        {88 / 1000.0 * 100, "8.799999999999999"},
        {296 / 1000.0 * 100, "29.599999999999998"},
        {671 / 1000.0 * 100, "67.10000000000001"},
        {-10000, "-10000"},
        {0.0, "0"},
        {-0.0, "-0"},
        {1e22, "1e+22"},
        {1e23, "1e+23"},
        {5e-324, "5e-324"},
        {9007199254740993.0, "9007199254740992"},
        {100000, "1e+05"},
        {123456, "123456"},
        {0.001, "0.001"},
        {0.0001, "1e-04"},
        // A whole number in fixed layout is written exactly, beyond its shortest digits.
        {123456789012345680000.0, "123456789012345683968"},
        {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
        {-std::numeric_limits<double>::min(), "-2.2250738585072014e-308"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToChars(c.value), c.text);
        EXPECT_EQ(Shortest(c.value), c.text);
    }
}

TEST(WriteShortestDouble, MatchesToCharsAtEveryPowerOfTwoAndItsNeighbours) {
    for (int exponent = -1074; exponent <= 1023; ++exponent) ExpectSameAround(std::ldexp(1.0, exponent), 2);
}

TEST(WriteShortestDouble, MatchesToCharsAtEveryPowerOfTenAndItsNeighbours) {
    for (int exponent = -323; exponent <= 308; ++exponent) {
        ExpectSameAround(std::strtod(("1e" + std::to_string(exponent)).c_str(), nullptr), 2);
    }
}

TEST(WriteShortestDouble, MatchesToCharsAtTheEndsOfTheSubnormalsAndNormals) {
    constexpr double kMinSubnormal = std::numeric_limits<double>::denorm_min();
    constexpr double kMinNormal = std::numeric_limits<double>::min();
    constexpr double kMax = std::numeric_limits<double>::max();
    for (double value : {kMinSubnormal, std::nextafter(kMinNormal, 0.0), kMinNormal, kMax}) {
        ExpectSameAround(value, 1000);
    }
}

TEST(WriteShortestDouble, MatchesToCharsForWholeNumbersBelowAndBeyondTwoToThe53) {
    for (double value = 1; value < 100000; ++value) ASSERT_EQ(Shortest(value), ToChars(value));
    for (int exponent = 50; exponent <= 80; ++exponent) ExpectSameAround(std::ldexp(1.0, exponent), 300);
    // Fixed and scientific layout are closest in length around 10^15 to 10^23.
    for (int exponent = 15; exponent <= 23; ++exponent) {
        ExpectSameAround(std::strtod(("1e" + std::to_string(exponent)).c_str(), nullptr), 3000);
    }
    std::mt19937_64 random(53);
    for (int i = 0; i < 100000; ++i) {
        const auto whole = static_cast<double>(random() >> (random() % 64));
        ASSERT_EQ(Shortest(whole), ToChars(whole));
    }
}

TEST(WriteShortestDouble, MatchesToCharsForRandomBitPatterns) {
    std::mt19937_64 random(20261222);
    for (int i = 0; i < 3000000; ++i) {
        const double value = std::bit_cast<double>(random());
        if (std::isfinite(value)) {
            ASSERT_EQ(Shortest(value), ToChars(value)) << std::hexfloat << value;
        }
    }
}

TEST(WriteShortestDouble, MatchesToCharsForScoresAndPercentiles) {
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> score(-10.0, 10.0);
    std::uniform_real_distribution<double> percentile(0.0, 100.0);
    for (int i = 0; i < 500000; ++i) {
        const double z = score(random);
        const double p = percentile(random);
        ASSERT_EQ(Shortest(z), ToChars(z));
        ASSERT_EQ(Shortest(p), ToChars(p));
        // Percentiles from the table method: thousandths times 100.
        const double table = static_cast<double>(i % 1001) / 1000.0 * 100;
        ASSERT_EQ(Shortest(table), ToChars(table));
    }
}


// Every digit count with the first digit at every place from 10^-12 to 10^25: the point inside the first
// eight characters and beyond them, after "0." and zeros, the scientific layouts, and the places where to_chars
// switches from one to the other (1e-04 against 0.0001234, 1e+05 against 123456).
TEST(WriteShortestDouble, MatchesToCharsForEveryDigitCountAtEveryPlaceOfThePoint) {
    std::mt19937_64 random(17);
    for (int exponent = -12; exponent <= 25; ++exponent) {
        for (int count = 1; count <= 17; ++count) {
            for (int i = 0; i < 100; ++i) {
                std::string text(1, static_cast<char>('1' + random() % 9));
                if (count > 1) text += '.';
                for (int d = 1; d < count; ++d) text += static_cast<char>('0' + random() % 10);
                text += 'e';
                text += std::to_string(exponent);
                ExpectSameAround(std::strtod(text.c_str(), nullptr), 1);
            }
        }
    }
}

// Numbers as a cohort's cells hold them, both signs: Z-scores, percentiles out to the far tails, and
// quantities of every size from 1e-6 to 1e6.
TEST(WriteShortestDouble, MatchesToCharsForCohortLikeValues) {
    std::mt19937_64 random(2026);
    std::normal_distribution<double> score(0.0, 1.5);
    std::uniform_real_distribution<double> decades(-6.0, 6.0);
    for (int i = 0; i < 400000; ++i) {
        const double z = score(random);
        const double percentile = 50.0 * std::erfc(-z * 3.0 / std::sqrt(2.0));
        const double quantity = std::pow(10.0, decades(random));
        for (double value : {z, percentile, 100.0 - percentile, quantity}) {
            ASSERT_EQ(Shortest(value), ToChars(value)) << std::hexfloat << value;
            ASSERT_EQ(Shortest(-value), ToChars(-value)) << std::hexfloat << value;
        }
    }
}

}  // namespace
}  // namespace somatrix
