// weight_for_length_test.cpp - weight for length and for stature: the rows that bracket a length at the
// table edges, the accepted range, and what is rejected.
#include "operation_case.h"
#include "tables/reference_tables.h"

#include <gtest/gtest.h>

namespace somatrix {
namespace {

struct BracketCase {
    bool stature;  // WeightForStatureTable, else WeightForLengthTable
    double lengthCm;
    int r0, r1;
    double t;  // the fraction between the two rows
};

class LengthRowChoice : public testing::TestWithParam<BracketCase> {};

// At the length, the chart's median is the rows' medians interpolated at t: a weight equal to it scores 0,
// and any other pair of rows would put it hundredths of a Z away.
TEST_P(LengthRowChoice, InterpolatesBetweenTheBracketingRows) {
    const BracketCase& c = GetParam();
    const GrowthCalculator calculator;
    const auto& table = c.stature ? WeightForStatureTable : WeightForLengthTable;
    for (const HostBool isMale : {kTrue, kFalse}) {
        const int mColumn = ChartLColumn(isMale ? 0 : 1) + 1;
        const double median = table[c.r0][mColumn] + (table[c.r1][mColumn] - table[c.r0][mColumn]) * c.t;
        const double z = c.stature ? calculator.WtHtZ(isMale, c.lengthCm, median)
                                   : calculator.WtLenZ(isMale, c.lengthCm, median);
        EXPECT_NEAR(z, 0, 1e-9) << c.lengthCm << " cm, male " << isMale;
    }
}

INSTANTIATE_TEST_SUITE_P(LengthEdges, LengthRowChoice, testing::Values(
    BracketCase{false, 45, 0, 1, 0}, BracketCase{false, 45.4, 0, 1, 0.8}, BracketCase{false, 45.5, 1, 2, 0},
    BracketCase{false, 46, 1, 2, 0.5}, BracketCase{false, 46.49, 1, 2, 0.99}, BracketCase{false, 80.5, 36, 37, 0},
    BracketCase{false, 102.4, 57, 58, 0.9}, BracketCase{false, 102.5, 58, 59, 0},
    BracketCase{false, 103, 58, 59, 0.5}, BracketCase{false, 103.5, 58, 59, 1},
    BracketCase{true, 77, 0, 1, 0}, BracketCase{true, 77.2, 0, 1, 0.4}, BracketCase{true, 77.5, 1, 2, 0},
    BracketCase{true, 100, 23, 24, 0.5}, BracketCase{true, 121, 44, 45, 0.5}, BracketCase{true, 121.5, 44, 45, 1}));

TEST(LengthCharts, RowsSitAtHalfCentimetresAfterAWholeFirst) {
    EXPECT_EQ(kWeightForLengthTableRows, 60);
    EXPECT_EQ(kWeightForStatureTableRows, 46);
    EXPECT_EQ(WeightForLengthTable[0][0], 45);
    for (int k = 1; k < kWeightForLengthTableRows; ++k) EXPECT_EQ(WeightForLengthTable[k][0], 44.5 + k) << k;
    EXPECT_EQ(WeightForStatureTable[0][0], 77);
    for (int k = 1; k < kWeightForStatureTableRows; ++k) EXPECT_EQ(WeightForStatureTable[k][0], 76.5 + k) << k;
}

// The first and last rows of each sex, as published.
TEST(LengthCharts, HoldTheTellingRows) {
    const double wfl[4][7] = {
        {45, 1.44903689, 2.289757735, 0.149236691, 0.666839915, 2.305396985, 0.168969897},
        {45.5, 1.31794165, 2.38617219, 0.144790131, 0.699616404, 2.403256702, 0.157654766},
        {102.5, -1.769082483, 16.15760201, 0.078906277, -2.654922113, 15.90640903, 0.086487929},
        {103.5, -1.900221246, 16.43469418, 0.079277694, -2.717782155, 16.19103966, 0.087500575}};
    const double wfs[2][7] = {
        {77, -0.999294215, 10.27440527, 0.077115837, 0, 0, 0},
        {121.5, -4.256802224, 22.78516628, 0.086323118, -2.738514883, 22.93766971, 0.09661143}};
    const int wflRows[4] = {0, 1, 58, 59};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 7; ++c) EXPECT_EQ(WeightForLengthTable[wflRows[r]][c], wfl[r][c]) << r << ", " << c;
    for (int c = 0; c < 4; ++c) EXPECT_EQ(WeightForStatureTable[0][c], wfs[0][c]) << c;
    for (int c = 0; c < 7; ++c) EXPECT_EQ(WeightForStatureTable[45][c], wfs[1][c]) << c;
}

constexpr Operation kWtLenZ = &GrowthCalculator::WtLenZ;
constexpr Operation kWtLenPct = &GrowthCalculator::WtLenPercentile;
constexpr Operation kWtHtZ = &GrowthCalculator::WtHtZ;
constexpr Operation kWtHtPct = &GrowthCalculator::WtHtPercentile;

class LengthChartResult : public testing::TestWithParam<OperationCase> {};

TEST_P(LengthChartResult, MatchesTheReference) { ExpectOperationCase(GetParam()); }

INSTANTIATE_TEST_SUITE_P(WeightForLength, LengthChartResult, testing::Values(
    OperationCase{"AcceptsTheFirstLength", kWtLenPct, kTrue, 45, 2.289757735, 50, 0},
    OperationCase{"AcceptsTheLastLength", kWtLenPct, kFalse, 103.5, 16.19103966, 50, 0},
    OperationCase{"ZAtTheLastLength", kWtLenZ, kFalse, 103.5, 16.19103966, 0, 0},
    OperationCase{"RejectsShorter", kWtLenZ, kTrue, 44.999, 2.3, InvalidZ, 0},
    OperationCase{"RejectsLonger", kWtLenZ, kTrue, 103.50001, 16, InvalidZ, 0},
    OperationCase{"PercentileRejectsShorter", kWtLenPct, kTrue, 44.999, 2.3, InvalidPct, 0},
    OperationCase{"PercentileRejectsLonger", kWtLenPct, kTrue, 103.50001, 16, InvalidPct, 0},
    OperationCase{"RejectsNegativeWeight", kWtLenZ, kTrue, 60, -0.1, InvalidZ, 0},
    OperationCase{"PercentileRejectsNegativeWeight", kWtLenPct, kTrue, 60, -0.1, InvalidPct, 0},
    OperationCase{"NaNLength", kWtLenZ, kTrue, kNaN, 5, InvalidZ, 0},
    OperationCase{"NaNWeight", kWtLenZ, kTrue, 60, kNaN, InvalidZ, 0},
    OperationCase{"PercentileNaNLength", kWtLenPct, kFalse, kNaN, 5, InvalidPct, 0},
    OperationCase{"PercentileNaNWeight", kWtLenPct, kFalse, 60, kNaN, InvalidPct, 0},
    OperationCase{"InfiniteLength", kWtLenZ, kTrue, kInf, 5, InvalidZ, 0},
    // A zero weight scores -1/(L·S) where L is positive (45 cm, male: L 1.449, S 0.149) and -inf, no score,
    // where it is negative (103.5 cm).
    OperationCase{"ZeroWeightWhereLIsPositive", kWtLenZ, kTrue, 45, 0, -4.6242888, 5e-8},
    OperationCase{"ZeroWeightWhereLIsNegative", kWtLenZ, kTrue, 103.5, 0, InvalidZ, 0},
    OperationCase{"PercentileZeroWeightWhereLIsNegative", kWtLenPct, kTrue, 103.5, 0, InvalidPct, 0},
    // The percentile keeps the limit of a weight beyond scoring, as the age charts' percentiles do.
    OperationCase{"WeightBeyondScoring", kWtLenZ, kTrue, 45, 1e300, InvalidZ, 0},
    OperationCase{"PercentileWeightBeyondScoring", kWtLenPct, kTrue, 45, 1e300, 100, 0}),
    OperationCaseName);

INSTANTIATE_TEST_SUITE_P(WeightForStature, LengthChartResult, testing::Values(
    OperationCase{"AcceptsTheFirstStature", kWtHtPct, kTrue, 77, 10.27440527, 50, 0},
    OperationCase{"AcceptsTheLastStature", kWtHtPct, kFalse, 121.5, 22.93766971, 50, 0},
    OperationCase{"RejectsShorter", kWtHtZ, kTrue, 76.999, 10, InvalidZ, 0},
    OperationCase{"RejectsTaller", kWtHtZ, kFalse, 121.50001, 22, InvalidZ, 0},
    OperationCase{"PercentileRejectsShorter", kWtHtPct, kTrue, 76.999, 10, InvalidPct, 0},
    OperationCase{"PercentileRejectsTaller", kWtHtPct, kFalse, 121.50001, 22, InvalidPct, 0},
    OperationCase{"RejectsNegativeWeight", kWtHtZ, kTrue, 100, -1, InvalidZ, 0},
    OperationCase{"NaNStature", kWtHtZ, kTrue, kNaN, 15, InvalidZ, 0},
    OperationCase{"NaNWeight", kWtHtPct, kTrue, 100, kNaN, InvalidPct, 0},
    OperationCase{"ZeroWeight", kWtHtZ, kTrue, 100, 0, InvalidZ, 0},  // L < 0 throughout
    // The sex selects the group: each median at 99.5 cm scores 0 on its own chart only.
    OperationCase{"MaleMedian", kWtHtZ, kTrue, 99.5, 15.56494815, 0, 0},
    OperationCase{"FemaleMedian", kWtHtZ, kFalse, 99.5, 15.30363303, 0, 0},
    OperationCase{"FemaleMedianOnTheMaleChart", kWtHtZ, kTrue, 99.5, 15.30363303, -0.2195457, 5e-8}),
    OperationCaseName);

// Only the low byte of the host's boolean counts.
TEST(LengthCharts, ReadOnlyTheLowByteOfIsMale) {
    const GrowthCalculator calculator;
    EXPECT_EQ(calculator.WtLenZ(256, 45, 2.305396985), 0);
    EXPECT_EQ(calculator.WtHtZ(257, 77, 10.27440527), 0);
}

}  // namespace
}  // namespace somatrix
