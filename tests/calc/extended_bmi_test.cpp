// extended_bmi_test.cpp - the extended BMI-for-age: the CDC's worked examples, scores computed elsewhere to
// 17 digits from the published L, M, S and sigma, the seam at the 95th percentile, the cap, the inverse,
// the age and BMI bounds.
#include "extended_bmi_reference.h"
#include "operation_case.h"

#include <gtest/gtest.h>

#include <cmath>

namespace somatrix {
namespace {

constexpr Operation kExtZ = &GrowthCalculator::BmiExtZ;
constexpr Operation kExtPct = &GrowthCalculator::BmiExtPercentile;
constexpr Operation kPct95 = &GrowthCalculator::BmiPct95;
constexpr Operation kExtFromZ = &GrowthCalculator::BmiExtFromZ;

class ExtendedBmiResult : public testing::TestWithParam<OperationCase> {};

TEST_P(ExtendedBmiResult, MatchesTheReference) { ExpectOperationCase(GetParam()); }

// The CDC's worked examples, to the digits it gives: a girl below the 95th percentile, a boy above it
// (P95 17.8219 and sigma 2.3983, so BmiPct95 = 100 × 22.6 / 17.8219).
INSTANTIATE_TEST_SUITE_P(CdcWorkedExamples, ExtendedBmiResult, testing::Values(
    OperationCase{"GirlBelowP95Z", kExtZ, kFalse, 114.5, 21.2, 1.4215, 5e-5},
    OperationCase{"GirlBelowP95Percentile", kExtPct, kFalse, 114.5, 21.2, 92.2, 0.05},
    OperationCase{"BoyAboveP95Percentile", kExtPct, kTrue, 50.5, 22.6, 99.7683, 5e-5},
    OperationCase{"BoyAboveP95Z", kExtZ, kTrue, 50.5, 22.6, 2.83, 0.005},
    OperationCase{"BoyAboveP95Pct95", kPct95, kTrue, 50.5, 22.6, 100 * 22.6 / 17.8219, 0.0004}),
    OperationCaseName);

// Computed in 200-bit arithmetic by make_extended_bmi_reference.py from the rows of bmiagerev.csv at these
// ages: below P95 the LMS score and 100·Φ(Z); above it 90 + 10·Φ((BMI - P95)/sigma) and its Φ⁻¹.
class ExtendedBmiScore : public testing::TestWithParam<test::ExtendedBmiReference> {};

TEST_P(ExtendedBmiScore, MatchesTheMethodComputedElsewhere) {
    const test::ExtendedBmiReference& c = GetParam();
    const GrowthCalculator calculator;
    const HostBool isMale = c.isMale ? kTrue : kFalse;
    EXPECT_NEAR(calculator.BmiExtZ(isMale, c.ageMonths, c.bmi), c.z, 1e-13);
    EXPECT_NEAR(calculator.BmiExtPercentile(isMale, c.ageMonths, c.bmi), c.percentile, 1e-12);
    EXPECT_NEAR(calculator.BmiPct95(isMale, c.ageMonths, c.bmi), c.pct95, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(BothSides, ExtendedBmiScore, testing::ValuesIn(test::kExtendedBmiReferences));

INSTANTIATE_TEST_SUITE_P(Bounds, ExtendedBmiResult, testing::Values(
    OperationCase{"AcceptsBmiTwo", kExtPct, kTrue, 60, 2, 0, 0},
    OperationCase{"AcceptsBmi200", kExtZ, kTrue, 60, 200, 8.21, 0},
    OperationCase{"RejectsBelowTwo", kExtZ, kTrue, 60, 1.999, InvalidZ, 0},
    OperationCase{"RejectsAbove200", kExtZ, kTrue, 60, 200.001, InvalidZ, 0},
    OperationCase{"PercentileRejectsBelowTwo", kExtPct, kTrue, 60, 1.999, InvalidPct, 0},
    OperationCase{"PercentileRejectsAbove200", kExtPct, kFalse, 60, 200.001, InvalidPct, 0},
    OperationCase{"Pct95RejectsBelowTwo", kPct95, kTrue, 60, 1.999, InvalidZ, 0},
    OperationCase{"RejectsBelow24Months", kExtZ, kTrue, 23.999, 16, InvalidZ, 0},
    OperationCase{"RejectsAbove240Months", kExtZ, kTrue, 240.001, 23, InvalidZ, 0},
    OperationCase{"PercentileRejectsBelow24Months", kExtPct, kTrue, 23.999, 16, InvalidPct, 0},
    OperationCase{"PercentileRejectsAbove240Months", kExtPct, kTrue, 240.001, 23, InvalidPct, 0},
    OperationCase{"Pct95RejectsAbove240Months", kPct95, kTrue, 240.001, 23, InvalidZ, 0},
    OperationCase{"AcceptsTheMedianAt24", kExtZ, kTrue, 24, 16.57502768, 0, 0},
    OperationCase{"AcceptsTheMedianAt240", kExtZ, kTrue, 240, 23.02029424, 0, 0},
    OperationCase{"PercentileAtTheMedian", kExtPct, kTrue, 240, 23.02029424, 50, 0},
    OperationCase{"NaNAge", kExtZ, kTrue, kNaN, 20, InvalidZ, 0},
    OperationCase{"NaNBmi", kExtPct, kTrue, 60, kNaN, InvalidPct, 0},
    OperationCase{"Pct95NaNBmi", kPct95, kTrue, 60, kNaN, InvalidZ, 0},
    OperationCase{"FromZNaNZ", kExtFromZ, kTrue, 60, kNaN, InvalidMeasurement, 0},
    OperationCase{"FromZInvalidZ", kExtFromZ, kTrue, 60, InvalidZ, InvalidMeasurement, 0},
    OperationCase{"FromZAboveTheCap", kExtFromZ, kTrue, 60, 8.2100001, InvalidMeasurement, 0},
    OperationCase{"FromZRejectsAbove240Months", kExtFromZ, kTrue, 240.001, 1, InvalidMeasurement, 0},
    OperationCase{"FromZRejectsBelow24Months", kExtFromZ, kTrue, 23.999, 1, InvalidMeasurement, 0},
    OperationCase{"FromZMedianAt24", kExtFromZ, kTrue, 24, 0, 16.57502768, 0}),
    OperationCaseName);

// The two methods meet at the 95th percentile: the Z-score and percentile move on without a step across it.
TEST(BmiExt, IsContinuousAtThe95thPercentile) {
    const GrowthCalculator calculator;
    for (const HostBool isMale : {kTrue, kFalse}) {
        for (const double age : {24.0, 60.0, 137.3, 240.0}) {
            const double p95 = 100 * 20 / calculator.BmiPct95(isMale, age, 20);
            const double below = std::nextafter(p95, 0.0), above = std::nextafter(p95, 100.0);
            EXPECT_NEAR(calculator.BmiExtZ(isMale, age, below), 1.6448536269514722, 1e-13) << age;
            EXPECT_NEAR(calculator.BmiExtZ(isMale, age, above), 1.6448536269514722, 1e-13) << age;
            EXPECT_NEAR(calculator.BmiExtPercentile(isMale, age, below), 95, 1e-12) << age;
            EXPECT_NEAR(calculator.BmiExtPercentile(isMale, age, above), 95, 1e-12) << age;
        }
    }
}

// Far above the 95th percentile the percentile reaches 100 and the Z-score stops at the CDC's 8.21; on the
// way there both only rise.
TEST(BmiExt, RisesToTheCapWithoutFalling) {
    const GrowthCalculator calculator;
    double previousZ = -kInf, previousPct = -kInf;
    for (double bmi = 10; bmi <= 200; bmi += 0.25) {
        const double z = calculator.BmiExtZ(kTrue, 50.5, bmi);
        const double pct = calculator.BmiExtPercentile(kTrue, 50.5, bmi);
        EXPECT_GE(z, previousZ) << bmi;
        EXPECT_GE(pct, previousPct) << bmi;
        EXPECT_LE(z, 8.21) << bmi;
        EXPECT_LE(pct, 100) << bmi;
        previousZ = z;
        previousPct = pct;
    }
    EXPECT_EQ(calculator.BmiExtPercentile(kTrue, 50.5, 100), 100);
    EXPECT_EQ(calculator.BmiExtZ(kTrue, 50.5, 100), 8.21);
    // (35 - P95) / sigma = 7.16: the percentile is 100 less 4e-12, and its Z-score, 7.47, comes from the
    // tail itself rather than from that difference.
    EXPECT_LT(calculator.BmiExtPercentile(kTrue, 50.5, 35), 100);
    EXPECT_NEAR(calculator.BmiExtZ(kTrue, 50.5, 35), 7.47, 0.01);
}

// BMI -> Z -> BMI on both sides of the 95th percentile, for both sexes, at ages across the range.
TEST(BmiExtFromZ, InvertsBmiExtZ) {
    const GrowthCalculator calculator;
    for (const HostBool isMale : {kTrue, kFalse}) {
        for (const double age : {24.0, 50.5, 114.5, 180.25, 240.0}) {
            for (double bmi = 10; bmi <= 80; bmi += 0.5) {
                const double z = calculator.BmiExtZ(isMale, age, bmi);
                if (z >= 8.21) continue;
                EXPECT_NEAR(calculator.BmiExtFromZ(isMale, age, z), bmi, 1e-9 * bmi)
                    << "age " << age << ", BMI " << bmi << ", Z " << z;
            }
        }
    }
}

TEST(BmiExtFromZ, GivesTheCdcExampleAndTheP95) {
    const GrowthCalculator calculator;
    EXPECT_NEAR(calculator.BmiExtFromZ(kTrue, 50.5, 1.6448536269514722), 17.8219, 5e-5);
    EXPECT_NEAR(calculator.BmiExtFromZ(kTrue, 50.5, 2.8314464831728039), 22.6, 1e-12);
    EXPECT_NEAR(calculator.BmiExtFromZ(kTrue, 50.5, 1.6448536269514722), 17.821886487931241, 1e-12);
    // Z = Φ⁻¹(0.975): percentile 97.5, (97.5 - 90)/10 = 0.75, so BMI = P95 + sigma·Φ⁻¹(0.75).
    EXPECT_NEAR(calculator.BmiExtFromZ(kTrue, 50.5, 1.9599639845400542), 19.439507410199201, 1e-12);
}

}  // namespace
}  // namespace somatrix
