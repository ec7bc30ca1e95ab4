// charts_test.cpp - ChartZ and ChartPercentile: row choice at the age edges, scores, rejections.
#include "expect_result.h"
#include "growth_calculator.h"
#include "tables/reference_tables.h"

#include <gtest/gtest.h>

#include <limits>

namespace somatrix {
namespace {


struct BracketCase {
    bool infant;
    double ageMonths;
    int r0, r1;
    double t;  // the fraction between the two rows
};

class ChartRowChoice : public testing::TestWithParam<BracketCase> {};

// At the age, the chart's median is the rows' medians interpolated at t: a measurement equal to it scores 0,
// and any other pair of rows would put it many hundredths of a Z away.
TEST_P(ChartRowChoice, InterpolatesBetweenTheBracketingRows) {
    const BracketCase& c = GetParam();
    const GrowthCalculator calculator;
    const int firstCode = c.infant ? 0 : 8;
    for (int group = 0; group < 6; ++group) {
        const double m0 = calculator.ChartEntry(c.infant, c.r0, ChartLColumn(group) + 1);
        const double m1 = calculator.ChartEntry(c.infant, c.r1, ChartLColumn(group) + 1);
        EXPECT_NEAR(calculator.ChartZ(firstCode + group, c.ageMonths, m0 + (m1 - m0) * c.t), 0, 1e-9)
            << "age " << c.ageMonths << ", group " << group;
    }
}

INSTANTIATE_TEST_SUITE_P(AgeEdges, ChartRowChoice, testing::Values(
    BracketCase{true, 0, 0, 1, 0}, BracketCase{true, 0.49, 0, 1, 0.98}, BracketCase{true, 0.5, 1, 2, 0},
    BracketCase{true, 1, 1, 2, 0.5}, BracketCase{true, 35.4, 35, 36, 0.9}, BracketCase{true, 35.5, 36, 37, 0},
    BracketCase{true, 35.9, 36, 37, 0.8}, BracketCase{true, 36, 36, 37, 1},
    BracketCase{false, 24, 0, 1, 0}, BracketCase{false, 24.4, 0, 1, 0.8}, BracketCase{false, 24.5, 1, 2, 0},
    BracketCase{false, 239.6, 216, 217, 0.2}, BracketCase{false, 240, 216, 217, 1},
    BracketCase{false, 300, 216, 217, 1}, BracketCase{false, kInf, 216, 217, 1}));

struct ScoreCase {
    int code;
    double ageMonths;
    double value;
    double z;
    double zTolerance;  // 0: to the bit
    double percentile;  // to the bit
};

class ChartScore : public testing::TestWithParam<ScoreCase> {};

TEST_P(ChartScore, ScoresAndRanksTheMeasurement) {
    const ScoreCase& c = GetParam();
    const GrowthCalculator calculator;
    ExpectResult(calculator.ChartZ(c.code, c.ageMonths, c.value), c.z, c.zTolerance);
    EXPECT_EQ(calculator.ChartPercentile(c.code, c.ageMonths, c.value), c.percentile);
}

INSTANTIATE_TEST_SUITE_P(Table, ChartScore, testing::Values(
    ScoreCase{0, 0, 49.98888408, 0, 0, 50},
    ScoreCase{8, 300, 176.8492322, 0, 0, 50},  // scored at 240 months
    ScoreCase{0, 36, 100, 1.1607874, 5e-8, 87.7},
    ScoreCase{12, 60, 16.2, 0.6081674, 5e-8, 72.8},
    ScoreCase{3, 10.5, 8.5, -0.5701576, 5e-8, 28.4},  // L inside the log band
    ScoreCase{8, 24, 0, -26.3409624, 5e-8, 0},
    ScoreCase{12, 24, 0, -kInf, 0, InvalidPct},  // -inf is no score
    ScoreCase{0, 1, kInf, kInf, 0, 100}));

struct RejectedCase {
    int code;
    double ageMonths;
    double value;
};

class ChartRejection : public testing::TestWithParam<RejectedCase> {};

TEST_P(ChartRejection, ReturnsTheSentinels) {
    const RejectedCase& c = GetParam();
    const GrowthCalculator calculator;
    EXPECT_EQ(calculator.ChartZ(c.code, c.ageMonths, c.value), InvalidZ);
    EXPECT_EQ(calculator.ChartPercentile(c.code, c.ageMonths, c.value), InvalidPct);
}

INSTANTIATE_TEST_SUITE_P(Table, ChartRejection, testing::Values(
    RejectedCase{0, 36.01, 95}, RejectedCase{6, 10, 95}, RejectedCase{7, 10, 95}, RejectedCase{14, 100, 95},
    RejectedCase{-1, 10, 95}, RejectedCase{std::numeric_limits<int>::min(), 10, 95},
    RejectedCase{0, -0.1, 50}, RejectedCase{0, 1, -0.5}, RejectedCase{5, kInf, 40}, RejectedCase{0, -kInf, 50},
    RejectedCase{10, 100, -kInf}));

// The child table has no rows before 24 months: such an age is rejected, not read from before the table.
INSTANTIATE_TEST_SUITE_P(ChildChartBelowItsFirstAge, ChartRejection, testing::Values(
    RejectedCase{8, 23.999, 86}, RejectedCase{9, 0, 50}, RejectedCase{10, 12, 9}, RejectedCase{11, 23.5, 11},
    RejectedCase{12, 0, 16}, RejectedCase{13, 23.9999999999, 16}));

INSTANTIATE_TEST_SUITE_P(NaNArguments, ChartRejection, testing::Values(
    RejectedCase{0, kNaN, 50}, RejectedCase{0, 10, kNaN}, RejectedCase{8, kNaN, 100}, RejectedCase{12, 60, kNaN},
    RejectedCase{6, kNaN, kNaN}));

TEST(ChartZ, AcceptsZeroAgeAndTheInfantEnd) {
    const GrowthCalculator calculator;
    EXPECT_GT(calculator.ChartZ(0, 0, 50), InvalidZ);
    EXPECT_GT(calculator.ChartZ(5, 36, 48), InvalidZ);
    EXPECT_GT(calculator.ChartZ(8, 24, 86), InvalidZ);
}

// Whatever the input, ChartZ answers without reading outside a table (the sanitizer build checks the reads).
TEST(ChartZ, ExtremeArgumentsStayInsideTheTables) {
    const GrowthCalculator calculator;
    const double ages[] = {kNaN, -kInf, -1e300, -0.0, 0.49999999999999994, 23.999999999999996, 24, 35.99999999999999,
                           36, 36.00000000000001, 239.99999999999997, 240, 1e300, kInf};
    const double values[] = {kNaN, -kInf, -1e-300, 0, 1e-300, 1e300, kInf};
    for (int code = -2; code <= 15; ++code) {
        for (double age : ages) {
            for (double value : values) {
                const double z = calculator.ChartZ(code, age, value);
                const double percentile = calculator.ChartPercentile(code, age, value);
                if (z > InvalidZ) {
                    EXPECT_TRUE(percentile >= 0 && percentile <= 100) << code << " " << age << " " << value;
                } else {
                    EXPECT_EQ(percentile, InvalidPct) << code << " " << age << " " << value;
                }
            }
        }
    }
}

}  // namespace
}  // namespace somatrix
