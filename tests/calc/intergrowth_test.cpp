// intergrowth_test.cpp - the INTERGROWTH-21st operations: the worked examples of the data's README, the switch
// at 33+0 weeks, the inverse, size for gestational age, the postnatal scores, corrected age at its edges, and
// every rejected input (NaN, infinities, huge and negative values, gestations outside 24+0 to 42+6).
#include "growth_calculator.h"
#include "intergrowth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace somatrix {
namespace {

const GrowthCalculator calc;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The data README's worked examples, computed there with an independent Student-t (SciPy); centiles as
// fractions to six decimals, here percentiles to four.
TEST(IgBirthWeight, WorkedExamplesOfTheDataReadme) {
    struct Case {
        bool male;
        double weeks, days, value;
        double percentile;  // to four decimals
    };
    const Case weights[] = {
        {false, 25, 0, 0.785, 75.1806}, {false, 26, 0, 0.785, 50.0232}, {false, 27, 0, 0.785, 25.2683},
        {false, 28, 0, 0.785, 9.3336},  {true, 40, 0, 3.5, 61.1767},    {false, 40, 0, 3.3, 54.0316},
        {true, 33, 0, 2.0, 54.5310},
    };
    for (const Case& c : weights) {
        EXPECT_NEAR(calc.IgBirthWtPercentile(c.male, c.weeks, c.days, c.value), c.percentile, 0.00005)
            << c.weeks << "+" << c.days;
    }
    EXPECT_NEAR(calc.IgBirthWtZ(0, 26, 0, 0.785), 0.000582, 0.0000005);
    EXPECT_NEAR(calc.IgBirthLenPercentile(0, 33, 0, 44.0), 63.2616, 0.00005);
    EXPECT_NEAR(calc.IgBirthHCPercentile(1, 42, 0, 35.0), 47.3151, 0.00005);
    // Girls' median birth weights at 26+0 to 29+0, as gigs prints them.
    const double medians[] = {0.785, 0.893, 1.013, 1.147};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(calc.IgBirthWtFromPercentile(0, 26 + i, 0, 50), medians[i], 0.0005) << 26 + i;
    }
}

// The standard switches from the very-preterm equations to the skew t at 33+0, with the step its tables
// show: boys' P3 1.34 kg at 32+6 and 1.18 kg at 33+0.
TEST(IgBirthWeight, SwitchesToTheSkewTAt33Weeks) {
    EXPECT_NEAR(calc.IgBirthWtFromPercentile(1, 32, 6, 3), 1.34, 0.005);
    EXPECT_NEAR(calc.IgBirthWtFromPercentile(1, 33, 0, 3), 1.18, 0.005);
    // Decimal weeks fall on the completed day: 32.99 weeks is day 230 (32+6), 33 weeks day 231.
    EXPECT_EQ(calc.IgBirthWtZ(1, 32.99, 0, 1.5), calc.IgBirthWtZ(1, 32, 6, 1.5));
    EXPECT_EQ(calc.IgBirthWtZ(1, 32, 5.5, 1.5), calc.IgBirthWtZ(1, 32, 5, 1.5));
    EXPECT_NE(calc.IgBirthWtZ(1, 33, 0, 1.5), calc.IgBirthWtZ(1, 32, 6, 1.5));
}

// Z and percentile agree, and the inverse returns the measurement, on both sides of the switch and both
// sides of mu (where the skew t's pieces meet), for the three measures.
TEST(IgBirthSize, ScoresAndTheInverseAgree) {
    using Score = double (GrowthCalculator::*)(HostBool, double, double, double) const noexcept;
    struct Measure {
        Score z, percentile, value;
    };
    const Measure measures[] = {
        {&GrowthCalculator::IgBirthWtZ, &GrowthCalculator::IgBirthWtPercentile, &GrowthCalculator::IgBirthWtFromPercentile},
        {&GrowthCalculator::IgBirthLenZ, &GrowthCalculator::IgBirthLenPercentile, &GrowthCalculator::IgBirthLenFromPercentile},
        {&GrowthCalculator::IgBirthHCZ, &GrowthCalculator::IgBirthHCPercentile, &GrowthCalculator::IgBirthHCFromPercentile},
    };
    for (const Measure& m : measures) {
        for (const HostBool male : {0u, 1u}) {
            for (const double weeks : {24.0, 30.0, 32.0, 33.0, 37.0, 40.0, 42.0}) {
                for (const double percentile : {0.01, 3.0, 10.0, 45.0, 50.0, 55.0, 90.0, 99.99}) {
                    const double value = (calc.*m.value)(male, weeks, 6, percentile);
                    ASSERT_GT(value, 0.0);
                    EXPECT_NEAR((calc.*m.percentile)(male, weeks, 6, value), percentile, 1e-9 * percentile);
                    const double z = (calc.*m.z)(male, weeks, 6, value);
                    EXPECT_NEAR(0.5 * std::erfc(-z / std::sqrt(2.0)) * 100, percentile, 1e-9 * percentile);
                }
            }
        }
    }
}

TEST(IgSizeForGA, SmallBelowTheTenthLargeAboveTheNinetieth) {
    const double p10 = calc.IgBirthWtFromPercentile(1, 39, 2, 10);
    const double p90 = calc.IgBirthWtFromPercentile(1, 39, 2, 90);
    EXPECT_EQ(calc.IgSizeForGA(1, 39, 2, p10 * 0.999), 1);
    EXPECT_EQ(calc.IgSizeForGA(1, 39, 2, p10 * 1.001), 2);
    EXPECT_EQ(calc.IgSizeForGA(1, 39, 2, p90 * 0.999), 2);
    EXPECT_EQ(calc.IgSizeForGA(1, 39, 2, p90 * 1.001), 3);
    EXPECT_EQ(calc.IgSizeForGA(0, 28, 0, 0.785), 1);  // the 9.33rd percentile at 28+0 is small
    EXPECT_EQ(calc.IgSizeForGA(0, 28, 0, 1.0), 2);
    EXPECT_EQ(calc.IgSizeForGA(1, 43, 0, 3.5), InvalidCategory);
    EXPECT_EQ(calc.IgSizeForGA(1, 40, 0, 0), InvalidCategory);
}

// Every operation rejects what is no measurement, no percentile or no gestation, and nothing reads outside a
// table: NaN, infinities, huge and negative values, gestations below 24+0 and above 42+6.
TEST(IntergrowthOperations, RejectEveryInputOutsideTheirRanges) {
    const double gestations[][2] = {{23.99, 6}, {42.01, 0}, {24, -0.01}, {24, 6.01}, {kNaN, 0},
                                    {30, kNaN},  {kInf, 0},  {-kInf, 3},  {1e300, 0},  {-30, 0}};
    for (const auto& g : gestations) {
        EXPECT_EQ(calc.IgBirthWtZ(1, g[0], g[1], 3.0), InvalidZ) << g[0] << "+" << g[1];
        EXPECT_EQ(calc.IgBirthLenPercentile(0, g[0], g[1], 48.0), InvalidPct);
        EXPECT_EQ(calc.IgBirthHCFromPercentile(0, g[0], g[1], 50.0), InvalidMeasurement);
        EXPECT_EQ(calc.IgSizeForGA(1, g[0], g[1], 3.0), InvalidCategory);
        EXPECT_EQ(calc.CorrectedAgeMonths(3.0, g[0], g[1]), InvalidZ);
    }
    for (const double weeks : {24.0, 32.0, 33.0, 42.0}) {
        for (const double value : {0.0, -1.0, kNaN, kInf, -kInf}) {
            EXPECT_EQ(calc.IgBirthWtZ(1, weeks, 6, value), InvalidZ) << value;
            EXPECT_EQ(calc.IgBirthHCPercentile(1, weeks, 6, value), InvalidPct) << value;
        }
        for (const double percentile : {0.0, 100.0, -5.0, 150.0, kNaN, kInf}) {
            EXPECT_EQ(calc.IgBirthLenFromPercentile(0, weeks, 0, percentile), InvalidMeasurement) << percentile;
        }
        // The ends of the measurements: 1000 is scored (far beyond any Z-score a chart shows, but finite),
        // anything above is rejected, and so is 1e300.
        EXPECT_GT(calc.IgBirthWtZ(1, weeks, 0, 1000), 10.0);
        EXPECT_EQ(calc.IgBirthWtPercentile(1, weeks, 0, 1000), 100.0);
        EXPECT_EQ(calc.IgBirthWtZ(1, weeks, 0, 1000.0001), InvalidZ);
        EXPECT_EQ(calc.IgBirthWtZ(1, weeks, 0, 1e300), InvalidZ);
        EXPECT_LT(calc.IgBirthWtZ(1, weeks, 0, 1e-300), -3.0);
    }
    // Far in the lower tail the skew t's quantile is no weight: rejected, not a negative kg.
    EXPECT_EQ(calc.IgBirthWtFromPercentile(1, 40, 0, 1e-12), InvalidMeasurement);
    for (const double pma : {26.99, 64.01, kNaN, kInf, -40.0}) {
        EXPECT_EQ(calc.IgPretermWtZ(1, pma, 3.0), InvalidZ) << pma;
        EXPECT_EQ(calc.IgPretermHCPercentile(0, pma, 35.0), InvalidPct) << pma;
    }
    for (const double value : {0.0, -2.0, kNaN, kInf}) {
        EXPECT_EQ(calc.IgPretermLenZ(1, 40, value), InvalidZ);
        EXPECT_EQ(calc.IgPretermWtLenPercentile(1, 50, value), InvalidPct);
    }
    for (const double length : {34.99, 65.01, kNaN}) EXPECT_EQ(calc.IgPretermWtLenZ(0, length, 3.0), InvalidZ);
    EXPECT_NE(calc.IgPretermWtLenZ(0, 35, 1.0), InvalidZ);
    EXPECT_NE(calc.IgPretermWtLenZ(1, 65, 7.0), InvalidZ);
}

// Postnatal weight of boys at 40 weeks (the data README, from gigs' README).
TEST(IgPretermWeight, WorkedExamplesOfTheDataReadme) {
    const double weights[] = {2.86, 3.12, 3.43, 3.77, 4.10};
    const double percentiles[] = {9.6689, 24.8078, 49.7821, 74.7969, 89.7265};
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(calc.IgPretermWtPercentile(1, 40, weights[i]), percentiles[i], 0.00005) << weights[i];
    }
}

// The rule at its edges: 36+6 is corrected and 37+0 is not; 23.99 months is corrected and 24 is not; before
// term-equivalent age the corrected age is negative and returned as it is.
TEST(CorrectedAgeMonths, HoldsAtItsEdges) {
    // 36+6 is day 258, 22 days short of 40+0; 28+0 is 84 days short, 24+0 112.
    EXPECT_EQ(calc.CorrectedAgeMonths(6, 36, 6), 6 - 22 / 30.4375);
    EXPECT_EQ(calc.CorrectedAgeMonths(6, 37, 0), 6);
    EXPECT_EQ(calc.CorrectedAgeMonths(6, 36.99, 0), 6 - 22 / 30.4375);  // 258.93 days: day 258, 36+6
    EXPECT_EQ(calc.CorrectedAgeMonths(23.99, 28, 0), 23.99 - 84 / 30.4375);
    EXPECT_EQ(calc.CorrectedAgeMonths(24, 28, 0), 24);
    EXPECT_EQ(calc.CorrectedAgeMonths(1, 28, 0), 1 - 84 / 30.4375);  // before term: negative, as it is
    EXPECT_LT(calc.CorrectedAgeMonths(1, 28, 0), 0);
    EXPECT_EQ(calc.CorrectedAgeMonths(0, 24, 0), -112 / 30.4375);
    EXPECT_EQ(calc.CorrectedAgeMonths(0, 40, 0), 0);
    EXPECT_EQ(calc.CorrectedAgeMonths(100, 30, 0), 100);
    EXPECT_EQ(calc.CorrectedAgeMonths(1200, 30, 0), 1200);
    for (const double age : {-0.01, 1200.01, kNaN, kInf, -kInf}) EXPECT_EQ(calc.CorrectedAgeMonths(age, 30, 0), InvalidZ);
    // The scorer's own limit: corrected while under correctUntilMonths.
    EXPECT_EQ(CorrectedAge(30, 200, 36), 30 - 80 / 30.4375);
    EXPECT_EQ(CorrectedAge(36, 200, 36), 36);
    EXPECT_EQ(PostmenstrualWeeks(0, 200), 200.0 / 7);
}

}  // namespace
}  // namespace somatrix
