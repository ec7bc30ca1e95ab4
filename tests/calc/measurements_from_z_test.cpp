// measurements_from_z_test.cpp - the measurement at a Z-score: value -> Z -> value round trips on every age
// chart, the age edges, and the sentinel for what has no measurement.
#include "operation_case.h"

#include <gtest/gtest.h>

#include <cmath>

namespace somatrix {
namespace {

struct RoundTrip {
    const char* name;
    Operation z;
    Operation fromZ;
    double firstAge, lastAge;
    double median;  // a typical measurement, near the middle of the range of ages
};

class MeasurementRoundTrip : public testing::TestWithParam<RoundTrip> {};

// value -> Z -> value at ages across the range (both row halves, the ends) and measurements from 60% to
// 160% of a typical one, for both sexes.
TEST_P(MeasurementRoundTrip, GivesBackTheMeasurement) {
    const RoundTrip& c = GetParam();
    const GrowthCalculator calculator;
    for (const HostBool isMale : {kTrue, kFalse}) {
        for (double age = c.firstAge; age <= c.lastAge; age += (c.lastAge - c.firstAge) / 37.3) {
            for (double share = 0.6; share <= 1.6; share += 0.05) {
                const double value = c.median * share;
                const double z = (calculator.*c.z)(isMale, age, value);
                if (!(z > InvalidZ)) continue;
                EXPECT_NEAR((calculator.*c.fromZ)(isMale, age, z), value, 1e-11 * value)
                    << "age " << age << ", value " << value << ", Z " << z;
            }
        }
        const double lastZ = (calculator.*c.z)(isMale, c.lastAge, c.median);
        EXPECT_NEAR((calculator.*c.fromZ)(isMale, c.lastAge, lastZ), c.median, 1e-11 * c.median);
    }
}

std::string RoundTripName(const testing::TestParamInfo<RoundTrip>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(AgeCharts, MeasurementRoundTrip, testing::Values(
    RoundTrip{"Length", &GrowthCalculator::LenZ, &GrowthCalculator::LenFromZ, 0, 36, 75},
    RoundTrip{"Height", &GrowthCalculator::HtZ, &GrowthCalculator::HtFromZ, 24, 240, 130},
    RoundTrip{"InfantWeight", &GrowthCalculator::WtZ, &GrowthCalculator::WtFromZ, 0, 36, 9},
    RoundTrip{"ChildWeight", &GrowthCalculator::WtZ, &GrowthCalculator::WtFromZ, 36.0001, 240, 35},
    RoundTrip{"HeadCircumference", &GrowthCalculator::OFCZ, &GrowthCalculator::OFCFromZ, 0, 36, 45},
    RoundTrip{"Bmi", &GrowthCalculator::BmiZ, &GrowthCalculator::BmiFromZ, 24, 240, 17}),
    RoundTripName);

constexpr Operation kLen = &GrowthCalculator::LenFromZ;
constexpr Operation kHt = &GrowthCalculator::HtFromZ;
constexpr Operation kWt = &GrowthCalculator::WtFromZ;
constexpr Operation kOfc = &GrowthCalculator::OFCFromZ;
constexpr Operation kBmi = &GrowthCalculator::BmiFromZ;

class FromZResult : public testing::TestWithParam<OperationCase> {};

TEST_P(FromZResult, MatchesTheReference) { ExpectOperationCase(GetParam()); }

// Z = 0 gives the median as published; the ages are those of the matching Z-scores.
INSTANTIATE_TEST_SUITE_P(Ages, FromZResult, testing::Values(
    OperationCase{"LengthAtBirth", kLen, kTrue, 0, 0, 49.98888408, 0},
    OperationCase{"LengthAt36", kLen, kFalse, 36, 0, 94.32358993, 0},
    OperationCase{"LengthRejectsNegativeAge", kLen, kTrue, -0.01, 0, InvalidMeasurement, 0},
    OperationCase{"LengthRejectsAbove36", kLen, kTrue, 36.01, 0, InvalidMeasurement, 0},
    OperationCase{"HeightAt24", kHt, kTrue, 24, 0, 86.45220101, 0},
    OperationCase{"HeightRejectsBelow24", kHt, kTrue, 23.999, 0, InvalidMeasurement, 0},
    OperationCase{"HeightPast240At240", kHt, kTrue, 1000, 0, 176.8492322, 0},
    OperationCase{"WeightAtBirth", kWt, kTrue, 0, 0, 3.530203168, 0},
    OperationCase{"WeightInfantChartAt36", kWt, kTrue, 36, 0, 14.32994444, 0},
    OperationCase{"WeightChildChartPast240", kWt, kFalse, 241, 0, 58.21897289, 0},
    OperationCase{"WeightRejectsNegativeAge", kWt, kTrue, -0.01, 0, InvalidMeasurement, 0},
    OperationCase{"HeadAtBirth", kOfc, kFalse, 0, 0, 34.7115617, 0},
    OperationCase{"HeadRejectsAbove36", kOfc, kFalse, 36.01, 0, InvalidMeasurement, 0},
    OperationCase{"BmiAt24", kBmi, kTrue, 24, 0, 16.57502768, 0},
    OperationCase{"BmiRejectsBelow24", kBmi, kTrue, 23.999, 0, InvalidMeasurement, 0},
    OperationCase{"BmiAt240", kBmi, kTrue, 240, 0, 23.02029424, 0}),
    OperationCaseName);

// What has no measurement gives InvalidMeasurement: a Z-score that is no score, a NaN age, and a Z-score
// past the end of the chart's curve (BMI at 24 months, male: L -2.011, S 0.0806, so 1 + Z·L·S reaches 0
// at Z = 6.17 and the BMI grows without bound before it).
INSTANTIATE_TEST_SUITE_P(NoMeasurement, FromZResult, testing::Values(
    OperationCase{"NaNZ", kHt, kTrue, 60, kNaN, InvalidMeasurement, 0},
    OperationCase{"InvalidZ", kWt, kTrue, 60, InvalidZ, InvalidMeasurement, 0},
    OperationCase{"InfiniteZ", kLen, kTrue, 10, kInf, InvalidMeasurement, 0},
    OperationCase{"MinusInfiniteZ", kLen, kTrue, 10, -kInf, InvalidMeasurement, 0},
    OperationCase{"NaNAge", kOfc, kTrue, kNaN, 0, InvalidMeasurement, 0},
    OperationCase{"PastTheCurve", kBmi, kTrue, 24, 6.2, InvalidMeasurement, 0},
    OperationCase{"BelowTheCurve", kLen, kTrue, 0, -20, InvalidMeasurement, 0}),
    OperationCaseName);

}  // namespace
}  // namespace somatrix
