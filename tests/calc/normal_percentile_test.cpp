// normal_percentile_test.cpp - PctFromZ through the normal-area table, and RoundHalfUp.
#include "expect_result.h"
#include "growth_calculator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace somatrix {
namespace {


struct PctCase {
    double z;
    double percentile;  // as returned, to the bit
};

class PctFromZCase : public testing::TestWithParam<PctCase> {};

TEST_P(PctFromZCase, ReturnsTheTablePercentileToTheBit) {
    const GrowthCalculator calculator;
    EXPECT_EQ(calculator.PctFromZ(GetParam().z), GetParam().percentile) << "z = " << GetParam().z;
}

INSTANTIATE_TEST_SUITE_P(Table, PctFromZCase, testing::Values(
    PctCase{0, 50}, PctCase{-0.0, 50}, PctCase{0.0005, 50},
    PctCase{0.5, 69.1}, PctCase{-0.5, 30.9}, PctCase{1, 84.1}, PctCase{-1, 15.9},
    PctCase{1.645, 95}, PctCase{1.96, 97.5}, PctCase{-1.96, 2.5}, PctCase{2, 97.7}, PctCase{-2, 2.3},
    // Saturation is not symmetric: p = 0.0005 at -3.29 rounds up to 0.1.
    PctCase{3.28, 99.9}, PctCase{3.29, 100}, PctCase{-3.29, 0.1}, PctCase{-3.2901, 0},
    PctCase{4.09, 100}, PctCase{10, 100}, PctCase{-10, 0}, PctCase{1e12, 100}, PctCase{-1e12, 0},
    // Rounded as a probability, then scaled: 0.55 x 100 is not 55.
    PctCase{0.125, 55.00000000000001}, PctCase{-0.125, 45},
    // Entry 136 holds 0.41308; 0.41309 would give 91.3 and 8.7.
    PctCase{1.35633, 91.2}, PctCase{-1.35633, 8.799999999999999},
    // Beyond the table and beyond every double: the limits.
    PctCase{4.0899999, 100}, PctCase{1e300, 100}, PctCase{-1e300, 0}, PctCase{kInf, 100}, PctCase{-kInf, 0},
    PctCase{std::numeric_limits<double>::denorm_min(), 50}));

TEST(PctFromZ, NaNGivesNaN) {
    EXPECT_TRUE(std::isnan(GrowthCalculator{}.PctFromZ(kNaN)));
}

TEST(PctFromZ, NeverFallsAsZRises) {
    const GrowthCalculator calculator;
    double previous = calculator.PctFromZ(-5);
    for (int k = -5000; k <= 5000; ++k) {
        const double percentile = calculator.PctFromZ(k / 1000.0);
        ASSERT_GE(percentile, previous) << "z = " << k / 1000.0;
        previous = percentile;
    }
}

// Every percentile is a probability rounded to k thousandths, then (k / 1000) x 100: each of the 1001
// results reached over a fine sweep of z is that double, whatever way PctFromZ arrives at it.
TEST(PctFromZ, EveryResultIsThousandthsOverAThousandTimesAHundred) {
    const GrowthCalculator calculator;
    std::vector<bool> reached(1001, false);
    for (int step = -420000; step <= 420000; ++step) {
        const double z = step / 100000.0;
        const double percentile = calculator.PctFromZ(z);
        const long k = std::lround(percentile * 10);
        ASSERT_TRUE(k >= 0 && k <= 1000) << "z = " << z;
        ASSERT_EQ(percentile, static_cast<double>(k) / 1000.0 * 100.0) << "z = " << z;
        reached[k] = true;
    }
    EXPECT_EQ(std::count(reached.begin(), reached.end(), true), 1001);
}

struct RoundCase {
    double x;
    int decimals;
    double rounded;
};

class RoundHalfUpCase : public testing::TestWithParam<RoundCase> {};

TEST_P(RoundHalfUpCase, RoundsHalvesTowardsTheLargerNumber) {
    const RoundCase& c = GetParam();
    EXPECT_EQ(RoundHalfUp(c.x, c.decimals), c.rounded) << c.x << " to " << c.decimals;
}

INSTANTIATE_TEST_SUITE_P(Table, RoundHalfUpCase, testing::Values(
    RoundCase{2.5, 0, 3}, RoundCase{-2.5, 0, -2}, RoundCase{-1.5, 0, -1}, RoundCase{2.4999, 0, 2},
    RoundCase{0.125, 2, 0.13}, RoundCase{-0.125, 2, -0.12}, RoundCase{0.0005, 3, 0.001},
    RoundCase{1e300, 0, 1e300}, RoundCase{-kInf, 0, -kInf}));

}  // namespace
}  // namespace somatrix
