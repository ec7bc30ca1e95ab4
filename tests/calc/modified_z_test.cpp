// modified_z_test.cpp - the modified Z-scores against values computed elsewhere from the published L, M, S,
// their ranges and sentinels, and the implausible-value flags at the exact cut-offs.
#include "biv_flags.h"
#include "modified_z_reference.h"
#include "operation_case.h"
#include "operation_inputs.h"

#include <gtest/gtest.h>

#include <cmath>

namespace somatrix {
namespace {

constexpr Operation kHt = &GrowthCalculator::HtModZ;
constexpr Operation kLen = &GrowthCalculator::LenModZ;
constexpr Operation kWt = &GrowthCalculator::WtModZ;
constexpr Operation kOfc = &GrowthCalculator::OFCModZ;
constexpr Operation kBmi = &GrowthCalculator::BmiModZ;
constexpr Operation kWtLen = &GrowthCalculator::WtLenModZ;
constexpr Operation kWtHt = &GrowthCalculator::WtHtModZ;

class ModifiedZResult : public testing::TestWithParam<OperationCase> {};

TEST_P(ModifiedZResult, MatchesTheReference) { ExpectOperationCase(GetParam()); }

// (X - M) / (½·(M·(1 + 2LS)^(1/L) - M)) above the median, (X - M) / (½·(M - M·(1 - 2LS)^(1/L))) below it,
// at every L but 0, as the CDC's own program computes them (the LMS functions' log form for |L| < 0.01 is
// not used: HeightWhereLIsNearZero is 2.3458165 in it, 2.346367833 in the CDC's program). Computed in
// 200-bit arithmetic from the charts' L, M, S by make_modified_z_reference.py, which a test reruns.
INSTANTIATE_TEST_SUITE_P(PublishedRows, ModifiedZResult, testing::ValuesIn(test::kModifiedZReferences),
                         OperationCaseName);

INSTANTIATE_TEST_SUITE_P(Median, ModifiedZResult,
                         testing::Values(OperationCase{"AtTheMedian", kBmi, kTrue, 24, 16.57502768, 0, 0}),
                         OperationCaseName);

// The ranges of the charts' Z-scores, and InvalidZ for what has no score.
INSTANTIATE_TEST_SUITE_P(Rejected, ModifiedZResult, testing::Values(
    OperationCase{"HeightBelow24Months", kHt, kTrue, 23.999, 86, InvalidZ, 0},
    OperationCase{"LengthAbove36Months", kLen, kTrue, 36.01, 95, InvalidZ, 0},
    OperationCase{"LengthNegativeAge", kLen, kTrue, -0.01, 50, InvalidZ, 0},
    OperationCase{"HeadAbove36Months", kOfc, kTrue, 36.01, 48, InvalidZ, 0},
    OperationCase{"WeightNegativeAge", kWt, kTrue, -0.01, 3.5, InvalidZ, 0},
    OperationCase{"BmiBelowTwo", kBmi, kTrue, 60, 1.999, InvalidZ, 0},
    OperationCase{"BmiAbove200", kBmi, kTrue, 60, 200.001, InvalidZ, 0},
    OperationCase{"BmiBelow24Months", kBmi, kTrue, 23.999, 16, InvalidZ, 0},
    OperationCase{"NegativeHeight", kHt, kTrue, 60, -1, InvalidZ, 0},
    OperationCase{"NaNWeight", kWt, kTrue, 12, kNaN, InvalidZ, 0},
    OperationCase{"NaNAge", kOfc, kTrue, kNaN, 40, InvalidZ, 0},
    OperationCase{"InfiniteWeight", kWt, kTrue, 12, kInf, InvalidZ, 0},
    OperationCase{"LengthBelowTheWeightChart", kWtLen, kTrue, 44.999, 2.3, InvalidZ, 0},
    OperationCase{"LengthAboveTheWeightChart", kWtLen, kTrue, 103.50001, 16, InvalidZ, 0},
    OperationCase{"StatureBelowTheWeightChart", kWtHt, kTrue, 76.999, 10, InvalidZ, 0},
    OperationCase{"StatureAboveTheWeightChart", kWtHt, kTrue, 121.50001, 22, InvalidZ, 0},
    OperationCase{"NegativeWeightForLength", kWtLen, kTrue, 60, -0.1, InvalidZ, 0},
    // Unlike the LMS score, the modified Z of a zero weight is finite wherever L lies.
    OperationCase{"ZeroWeightForStature", kWtHt, kTrue, 100.5, 0, -15.3286202, 5e-7}),
    OperationCaseName);

// The measurement at Z = ±2, M(1 ± 2LS)^(1/L) in the power form at every L but 0, has modified Z ±2, and
// the scale is linear on each side of the median: the unit is half the distance to it. The girls' weight
// has |L| < 0.01 about 10.5 months, where the LMS functions (WtFromZ) take the log form instead.
TEST(ModifiedZ, IsTwoAtTheMeasurementOfZTwoAndLinearOnEachSide) {
    const GrowthCalculator calculator;
    for (const double age : {0.0, 10.5, 24.0, 35.75}) {
        Lms lms;
        ASSERT_TRUE(calculator.ChartLms(WeightForAgeCode(kFalse, age), age, lms)) << age;
        const double m = lms.M;
        const double up = m * std::pow(1 + 2 * lms.L * lms.S, 1 / lms.L);
        const double down = m * std::pow(1 - 2 * lms.L * lms.S, 1 / lms.L);
        EXPECT_NEAR(calculator.WtModZ(kFalse, age, up), 2, 1e-12) << age;
        EXPECT_NEAR(calculator.WtModZ(kFalse, age, down), -2, 1e-12) << age;
        EXPECT_NEAR(calculator.WtModZ(kFalse, age, m + 4 * (up - m)), 8, 1e-11) << age;
        EXPECT_NEAR(calculator.WtModZ(kFalse, age, m - 1.5 * (m - down)), -3, 1e-11) << age;
    }
}

struct FlagCase {
    BivMeasure measure;
    double modifiedZ;
    int flag;
};

class BivFlagAtCutOff : public testing::TestWithParam<FlagCase> {};

TEST_P(BivFlagAtCutOff, FlagsOnlyBeyondTheCutOffs) {
    const FlagCase& c = GetParam();
    EXPECT_EQ(BivFlag(c.measure, c.modifiedZ), c.flag);
}

// The cut-offs themselves are plausible: only values strictly beyond them are flagged.
INSTANTIATE_TEST_SUITE_P(CdcCutOffs, BivFlagAtCutOff, testing::Values(
    FlagCase{BivMeasure::Weight, -5, 0}, FlagCase{BivMeasure::Weight, -5.000001, -1},
    FlagCase{BivMeasure::Weight, 8, 0}, FlagCase{BivMeasure::Weight, 8.000001, 1},
    FlagCase{BivMeasure::Height, -5, 0}, FlagCase{BivMeasure::Height, -5.000001, -1},
    FlagCase{BivMeasure::Height, 4, 0}, FlagCase{BivMeasure::Height, 4.000001, 1},
    FlagCase{BivMeasure::Length, -5.000001, -1}, FlagCase{BivMeasure::Length, 4.000001, 1},
    FlagCase{BivMeasure::Length, 4, 0},
    FlagCase{BivMeasure::WeightForLength, -4, 0}, FlagCase{BivMeasure::WeightForLength, -4.000001, -1},
    FlagCase{BivMeasure::WeightForLength, 8, 0}, FlagCase{BivMeasure::WeightForLength, 8.000001, 1},
    FlagCase{BivMeasure::WeightForStature, -4.000001, -1}, FlagCase{BivMeasure::WeightForStature, 8.000001, 1},
    FlagCase{BivMeasure::Bmi, -4, 0}, FlagCase{BivMeasure::Bmi, -4.000001, -1},
    FlagCase{BivMeasure::Bmi, 8, 0}, FlagCase{BivMeasure::Bmi, 8.000001, 1},
    FlagCase{BivMeasure::OFC, -5, 0}, FlagCase{BivMeasure::OFC, -5.000001, -1},
    FlagCase{BivMeasure::OFC, 5, 0}, FlagCase{BivMeasure::OFC, 5.000001, 1},
    FlagCase{BivMeasure::Weight, 0, 0},
    // No score, no flag: InvalidZ lies far below every cut-off but is not a value.
    FlagCase{BivMeasure::Weight, InvalidZ, 0}, FlagCase{BivMeasure::Bmi, kNaN, 0},
    FlagCase{BivMeasure::Height, kInf, 1}, FlagCase{BivMeasure::Height, -9999, -1}));

// A row flagged for its weight keeps its scores: the flag comes from the modified Z, the score stays.
TEST(ModifiedZ, FlagsAnImplausibleWeightWithoutLosingItsScore) {
    const GrowthCalculator calculator;
    const double modZ = calculator.WtModZ(kTrue, 12, 30);
    EXPECT_EQ(BivFlag(BivMeasure::Weight, modZ), 1) << modZ;
    EXPECT_GT(calculator.WtZ(kTrue, 12, 30), 5);
}

}  // namespace
}  // namespace somatrix
