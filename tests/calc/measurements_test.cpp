// measurements_test.cpp - BMI, stature, length, weight and head circumference operations and the conversions.
#include "expect_result.h"
#include "growth_calculator.h"

#include <gtest/gtest.h>

#include <string>

namespace somatrix {
namespace {

// The operations take sex as a HostBool rather than a C++ bool, and the tables below use these two
// plain values. Other bit patterns get their own test, ReadOnlyTheLowByteOfIsMale.
constexpr HostBool kTrue = 1;
constexpr HostBool kFalse = 0;

using Operation = double (GrowthCalculator::*)(HostBool, double, double) const noexcept;

// One call and its answer. Rows are filled by position, so the field order must match the tables:
// age comes before measurement, and since both are doubles the compiler would not notice a swap.
struct MeasurementCase {
    const char* name;
    Operation operation;
    HostBool isMale;
    double ageMonths;
    // The unit follows the operation: centimetres for stature, length and head, kilograms for
    // weight, kg/m² for BMI.
    double measurement;
    // A Z-score or InvalidZ for the Z operations, a percentile from 0 to 100 or InvalidPct for the
    // percentile ones. The two sentinels must match the kind of operation in the row.
    double expected;
    double tolerance;  // 0: to the bit
};

// Holds no state of its own. The Bmi, Stature, LengthAndHead, Weight and ZScores tables all feed
// the one test body below, and the table's name becomes the prefix of the test name.
class MeasurementResult : public testing::TestWithParam<MeasurementCase> {};

TEST_P(MeasurementResult, MatchesTheReference) {
    const MeasurementCase& c = GetParam();
    // The parentheses around the member-pointer expression are required, because a call binds
    // tighter than .* does. A new calculator is built for each row, so no row can depend on an
    // earlier one.
    ExpectResult((GrowthCalculator{}.*c.operation)(c.isMale, c.ageMonths, c.measurement), c.expected, c.tolerance);
}

// GoogleTest accepts only letters, digits and underscores here, and names must be unique within
// one table. The same name may recur in another table, as LengthNegative does, because the prefix
// differs.
std::string CaseName(const testing::TestParamInfo<MeasurementCase>& info) { return info.param.name; }

// These bind only to const noexcept members taking (HostBool, double, double), so a changed
// signature stops the build here instead of altering a result.
constexpr Operation kBmiZ = &GrowthCalculator::BmiZ;
constexpr Operation kBmiPct = &GrowthCalculator::BmiPercentile;
constexpr Operation kHtZ = &GrowthCalculator::HtZ;
constexpr Operation kHtPct = &GrowthCalculator::HtPercentile;
constexpr Operation kLenPct = &GrowthCalculator::LenPercentile;
constexpr Operation kWtPct = &GrowthCalculator::WtPercentile;
constexpr Operation kOfcPct = &GrowthCalculator::OFCPercentile;

// Both ends of the BMI range, 2 and 200, are scored, and the values just outside are rejected. A
// far-off score is still a score: BMI 2 gives Z -427.71 and percentile 0, not a sentinel.
// Percentiles come in steps of 0.1: Z 0.7125 ranks at about 76.19, which is returned as 76.2.
INSTANTIATE_TEST_SUITE_P(Bmi, MeasurementResult, testing::Values(
    MeasurementCase{"ZAtTheMedian", kBmiZ, kTrue, 24, 16.57502768, 0, 0},
    MeasurementCase{"PercentileAtTheMedian", kBmiPct, kTrue, 24, 16.57502768, 50, 0},
    MeasurementCase{"ZAcceptsTwo", kBmiZ, kTrue, 24, 2, -427.71, 0.005},
    MeasurementCase{"PercentileAcceptsTwo", kBmiPct, kTrue, 24, 2, 0, 0},
    MeasurementCase{"ZAccepts200", kBmiZ, kTrue, 24, 200, 6.1284, 0.00005},
    MeasurementCase{"PercentileAccepts200", kBmiPct, kTrue, 24, 200, 100, 0},
    MeasurementCase{"ZRejectsBelowTwo", kBmiZ, kTrue, 24, 1.999, InvalidZ, 0},
    MeasurementCase{"PercentileRejectsBelowTwo", kBmiPct, kTrue, 24, 1.999, InvalidPct, 0},
    MeasurementCase{"ZRejectsAbove200", kBmiZ, kTrue, 24, 200.001, InvalidZ, 0},
    MeasurementCase{"PercentileRejectsAbove200", kBmiPct, kTrue, 24, 200.001, InvalidPct, 0},
    MeasurementCase{"ZRejectsBelow24Months", kBmiZ, kTrue, 23.999, 16.5, InvalidZ, 0},
    MeasurementCase{"PercentileRejectsBelow24Months", kBmiPct, kTrue, 23.999, 16.5, InvalidPct, 0},
    MeasurementCase{"ZMale", kBmiZ, kTrue, 60, 16.2, 0.6082, 0.00005},
    MeasurementCase{"PercentileMale", kBmiPct, kTrue, 60, 16.2, 72.8, 0},
    MeasurementCase{"ZFemale", kBmiZ, kFalse, 60, 16.2, 0.7125, 0.00005},
    MeasurementCase{"PercentileFemale", kBmiPct, kFalse, 60, 16.2, 76.2, 0},
    MeasurementCase{"ZNaNBmi", kBmiZ, kTrue, 60, kNaN, InvalidZ, 0},
    MeasurementCase{"ZNaNAge", kBmiZ, kTrue, kNaN, 16.2, InvalidZ, 0},
    MeasurementCase{"PercentileNaNBmi", kBmiPct, kTrue, 60, kNaN, InvalidPct, 0},
    MeasurementCase{"PercentileNaNAge", kBmiPct, kFalse, kNaN, 16.2, InvalidPct, 0},
    MeasurementCase{"ZInfiniteAgeScoredAt240", kBmiZ, kTrue, kInf, 23.02029424, 0, 0}),
    CaseName);

// Age has a floor of 24 months but no ceiling: 1000 months must give the same 0.4420 and 67.1 as
// 240. The two kinds of infinite score part ways in the percentile: zero height, scoring -inf,
// gives InvalidPct rather than 0, while the overflowing height gives 100.
INSTANTIATE_TEST_SUITE_P(Stature, MeasurementResult, testing::Values(
    MeasurementCase{"ZRejectsBelow24Months", kHtZ, kTrue, 23.9, 86, InvalidZ, 0},
    MeasurementCase{"PercentileRejectsBelow24Months", kHtPct, kTrue, 23.9, 86, InvalidPct, 0},
    MeasurementCase{"ZAt24MonthsMedian", kHtZ, kTrue, 24, 86.45220101, 0, 0},
    MeasurementCase{"PercentileAt24MonthsMedian", kHtPct, kTrue, 24, 86.45220101, 50, 0},
    MeasurementCase{"ZAt240", kHtZ, kTrue, 240, 180, 0.4420, 0.00005},
    MeasurementCase{"ZNoUpperAgeLimit", kHtZ, kTrue, 1000, 180, 0.4420, 0.00005},
    // 67.1 as returned: 671/1000 x 100.
    MeasurementCase{"PercentileAt240", kHtPct, kTrue, 240, 180, 67.10000000000001, 0},
    MeasurementCase{"PercentileNoUpperAgeLimit", kHtPct, kTrue, 1000, 180, 67.10000000000001, 0},
    MeasurementCase{"ZNegativeHeight", kHtZ, kTrue, 60, -1, InvalidZ, 0},
    MeasurementCase{"PercentileNegativeHeight", kHtPct, kTrue, 60, -1, InvalidPct, 0},
    MeasurementCase{"ZNaNHeight", kHtZ, kTrue, 60, kNaN, InvalidZ, 0},
    MeasurementCase{"ZNaNAge", kHtZ, kFalse, kNaN, 110, InvalidZ, 0},
    MeasurementCase{"PercentileNaNHeight", kHtPct, kTrue, 60, kNaN, InvalidPct, 0},
    MeasurementCase{"PercentileNaNAge", kHtPct, kFalse, kNaN, 110, InvalidPct, 0},
    // Heights the arithmetic cannot score: 0 where L is negative gives -inf, 1e300 overflows. The
    // percentile keeps the limit of an overflowing score.
    MeasurementCase{"ZZeroHeightWhereLIsNegative", kHtZ, kTrue, 35.5, 0, InvalidZ, 0},
    MeasurementCase{"PercentileZeroHeightWhereLIsNegative", kHtPct, kTrue, 35.5, 0, InvalidPct, 0},
    MeasurementCase{"ZHeightBeyondScoring", kHtZ, kTrue, 240, 1e300, InvalidZ, 0},
    MeasurementCase{"PercentileHeightBeyondScoring", kHtPct, kTrue, 240, 1e300, 100, 0}),
    CaseName);

// Unlike stature, these charts are closed at both ends: 0 and 36 months are scored, -0.01 and
// 36.01 are rejected rather than moved to the nearest age.
INSTANTIATE_TEST_SUITE_P(LengthAndHead, MeasurementResult, testing::Values(
    MeasurementCase{"LengthAtBirthMedian", kLenPct, kTrue, 0, 49.98888408, 50, 0},
    MeasurementCase{"LengthAccepts36", kLenPct, kTrue, 36, 95.35998044, 50, 0},
    MeasurementCase{"LengthRejectsNegativeAge", kLenPct, kTrue, -0.01, 50, InvalidPct, 0},
    MeasurementCase{"LengthRejectsAbove36", kLenPct, kTrue, 36.01, 95, InvalidPct, 0},
    MeasurementCase{"LengthNegative", kLenPct, kFalse, 10, -1, InvalidPct, 0},
    MeasurementCase{"LengthNaNAge", kLenPct, kTrue, kNaN, 50, InvalidPct, 0},
    MeasurementCase{"LengthNaNLength", kLenPct, kTrue, 10, kNaN, InvalidPct, 0},
    MeasurementCase{"HeadAtBirthMedian", kOfcPct, kFalse, 0, 34.7115617, 50, 0},
    MeasurementCase{"HeadAccepts36", kOfcPct, kFalse, 36, 48.63342328, 50, 0},
    MeasurementCase{"HeadRejectsNegativeAge", kOfcPct, kFalse, -0.01, 35, InvalidPct, 0},
    MeasurementCase{"HeadRejectsAbove36", kOfcPct, kFalse, 36.01, 48, InvalidPct, 0},
    MeasurementCase{"HeadNaNAge", kOfcPct, kTrue, kNaN, 35, InvalidPct, 0},
    MeasurementCase{"HeadNaNCircumference", kOfcPct, kTrue, 10, kNaN, InvalidPct, 0}),
    CaseName);

// The same 13.51 kg ranks at 29.6 at 36 months and 29.5 just after, so this pair of rows shows
// which chart was read. There is no upper age limit: an infinite age is scored with the last row,
// at 240 months.
INSTANTIATE_TEST_SUITE_P(Weight, MeasurementResult, testing::Values(
    MeasurementCase{"RejectsNegativeAge", kWtPct, kTrue, -0.01, 3.5, InvalidPct, 0},
    MeasurementCase{"AtBirthMedian", kWtPct, kTrue, 0, 3.530203168, 50, 0},
    MeasurementCase{"InfantChartTo36", kWtPct, kTrue, 36, 13.51, 29.599999999999998, 0},  // 296/1000 x 100
    MeasurementCase{"ChildChartAbove36", kWtPct, kTrue, 36.0001, 13.51, 29.5, 0},
    MeasurementCase{"InfantChartAt24", kWtPct, kTrue, 24, 12, 30.7, 0},
    MeasurementCase{"NegativeWeight", kWtPct, kFalse, 10, -0.1, InvalidPct, 0},
    MeasurementCase{"NaNAge", kWtPct, kTrue, kNaN, 12, InvalidPct, 0},
    MeasurementCase{"NaNWeight", kWtPct, kTrue, 40, kNaN, InvalidPct, 0},
    MeasurementCase{"InfiniteAgeScoredAt240", kWtPct, kTrue, kInf, 70.59761453, 50, 0}),
    CaseName);

constexpr Operation kLenZ = &GrowthCalculator::LenZ;
constexpr Operation kWtZ = &GrowthCalculator::WtZ;
constexpr Operation kOfcZ = &GrowthCalculator::OFCZ;

// The Z-scores of the percentile-only measures take the same ages, charts and rejections.
INSTANTIATE_TEST_SUITE_P(ZScores, MeasurementResult, testing::Values(
    MeasurementCase{"LengthAtBirthMedian", kLenZ, kTrue, 0, 49.98888408, 0, 0},
    MeasurementCase{"LengthAt36", kLenZ, kTrue, 36, 100, 1.1607874, 5e-8},
    MeasurementCase{"LengthRejectsNegativeAge", kLenZ, kTrue, -0.01, 50, InvalidZ, 0},
    MeasurementCase{"LengthRejectsAbove36", kLenZ, kTrue, 36.01, 95, InvalidZ, 0},
    MeasurementCase{"LengthNegative", kLenZ, kFalse, 10, -1, InvalidZ, 0},
    MeasurementCase{"LengthNaNAge", kLenZ, kTrue, kNaN, 50, InvalidZ, 0},
    MeasurementCase{"LengthNaNLength", kLenZ, kTrue, 10, kNaN, InvalidZ, 0},
    MeasurementCase{"LengthBeyondScoring", kLenZ, kTrue, 0, 1e300, InvalidZ, 0},  // L > 0 at birth
    MeasurementCase{"WeightAtBirthMedian", kWtZ, kTrue, 0, 3.530203168, 0, 0},
    MeasurementCase{"WeightInLogBand", kWtZ, kFalse, 10.5, 8.5, -0.5701576, 5e-8},
    MeasurementCase{"WeightRejectsNegativeAge", kWtZ, kTrue, -0.01, 3.5, InvalidZ, 0},
    MeasurementCase{"WeightNegative", kWtZ, kFalse, 10, -0.1, InvalidZ, 0},
    MeasurementCase{"WeightNaNAge", kWtZ, kTrue, kNaN, 12, InvalidZ, 0},
    MeasurementCase{"WeightInfiniteAgeScoredAt240", kWtZ, kTrue, kInf, 70.59761453, 0, 0},
    MeasurementCase{"WeightZeroWhereLIsNegative", kWtZ, kTrue, 36, 0, InvalidZ, 0},
    MeasurementCase{"HeadAtBirthMedian", kOfcZ, kFalse, 0, 34.7115617, 0, 0},
    MeasurementCase{"HeadAt36Median", kOfcZ, kFalse, 36, 48.63342328, 0, 0},
    MeasurementCase{"HeadRejectsNegativeAge", kOfcZ, kFalse, -0.01, 35, InvalidZ, 0},
    MeasurementCase{"HeadRejectsAbove36", kOfcZ, kFalse, 36.01, 48, InvalidZ, 0},
    MeasurementCase{"HeadNaNCircumference", kOfcZ, kTrue, 10, kNaN, InvalidZ, 0},
    MeasurementCase{"HeadZeroWhereLIsNegative", kOfcZ, kFalse, 0, 0, InvalidZ, 0}),
    CaseName);

// Each Z-score is the one its percentile ranks: the same chart at every age, the weight chart switch too.
TEST(ZScores, AreThoseTheirPercentilesRank) {
    const GrowthCalculator calculator;
    // One Z operation with the percentile it must agree with, the last age to try, and a central
    // measurement that the loop scales from about 70% to 130%.
    struct Pair {
        Operation z, percentile;
        double lastAge, value;
    };
    // Length and head stop at 36 because later ages are rejected. Weight runs on to 60 so that the
    // loop covers both of its charts.
    const Pair pairs[] = {{kLenZ, kLenPct, 36, 80}, {kWtZ, kWtPct, 60, 12}, {kOfcZ, kOfcPct, 36, 44}};
    for (const Pair& p : pairs) {
        for (const HostBool isMale : {kTrue, kFalse}) {
            // A step of 0.25 is exact in binary, so the loop lands exactly on 36 and on 60. A step
            // such as 0.1 would drift and could miss those ages.
            for (double age = 0; age <= p.lastAge; age += 0.25) {
                for (double share = 0.7; share <= 1.3; share += 0.1) {
                    const double z = (calculator.*p.z)(isMale, age, p.value * share);
                    // Compared without a tolerance: ranking the returned Z must give the very
                    // percentile the direct operation gives, including its rounding to a tenth.
                    EXPECT_EQ(calculator.PctFromZ(z), (calculator.*p.percentile)(isMale, age, p.value * share))
                        << "age " << age << ", value " << p.value * share;
                }
            }
        }
    }
    // The loop steps from 36 straight to 36.25, so the switch itself is checked here: a boy is
    // scored on chart 2 at exactly 36 months and on chart 10 just past it.
    EXPECT_EQ(calculator.WtZ(kTrue, 36, 13.51), calculator.ChartZ(2, 36, 13.51));
    EXPECT_EQ(calculator.WtZ(kTrue, 36.0001, 13.51), calculator.ChartZ(10, 36.0001, 13.51));
}

// Asking for the chart by number shows which one the operation chose, where a bare expected
// percentile could agree by chance. The limit belongs to the infant chart: 36 still reads chart 2.
TEST(WtPercentile, SwitchesChartAbove36Months) {
    const GrowthCalculator calculator;
    EXPECT_EQ(calculator.WtPercentile(kTrue, 36, 13.51), calculator.ChartPercentile(2, 36, 13.51));
    EXPECT_EQ(calculator.WtPercentile(kTrue, 36.0001, 13.51), calculator.ChartPercentile(10, 36.0001, 13.51));
    // The child chart, not used at 24 months, would give 30.6 (306/1000 x 100).
    EXPECT_EQ(calculator.ChartPercentile(10, 24, 12), 30.599999999999998);
}

// Only the low byte of the host's boolean counts: 256 is FALSE, 255 and 257 are TRUE.
TEST(MeasurementOperations, ReadOnlyTheLowByteOfIsMale) {
    const GrowthCalculator calculator;
    // 256 is 0x100, whose low byte is 0, so the girls' 76.2 is expected. A plain test for non-zero
    // would take it as male and return the boys' 72.8 for the same age and BMI.
    EXPECT_EQ(calculator.BmiPercentile(256, 60, 16.2), 76.2);
    // Every bit above the low byte is set, and the answer must still be the girls'.
    EXPECT_EQ(calculator.BmiPercentile(0xFFFFFF00u, 60, 16.2), 76.2);
    EXPECT_EQ(calculator.BmiPercentile(255, 60, 16.2), 72.8);
    EXPECT_EQ(calculator.BmiPercentile(257, 60, 16.2), 72.8);
    // The girls' median at 24 months, which scores exactly 0 only on their chart; the boys' median
    // at that age is 86.45220101.
    EXPECT_EQ(calculator.HtZ(256, 24, 84.97555512), 0);
    EXPECT_EQ(calculator.LenPercentile(512, 0, 49.28639612), 50);
}

// Height comes first, then weight, as BmiCompute takes them. An expected bmi of 0 stands for
// rejected input, since this operation has no separate sentinel.
struct BmiCase {
    double heightCm;
    double weightKg;
    double bmi;
    double tolerance;  // 0: to the bit
};

class BmiComputeCase : public testing::TestWithParam<BmiCase> {};

TEST_P(BmiComputeCase, DividesWeightByHeightInMetresSquared) {
    const BmiCase& c = GetParam();
    ExpectResult(GrowthCalculator{}.BmiCompute(c.heightCm, c.weightKg), c.bmi, c.tolerance);
}

// The rows 170, 70 and 70, 170 give 24.2 and 346.9, so swapped arguments would show. The latter
// also shows that the limit of 200 used for scoring does not apply here. In the last row 1e308 /
// 0.12² is about 6.9e309, which overflows and must come back as 0 rather than infinity.
INSTANTIATE_TEST_SUITE_P(Table, BmiComputeCase, testing::Values(
    BmiCase{100, 10, 10, 0}, BmiCase{170, 70, 24.221453, 5e-7}, BmiCase{70, 170, 346.93878, 5e-6},
    BmiCase{5.0001, 20, 7999.68, 0.005},
    // Rejected: heights of 5 cm and below, weights of 0 and below, and NaN in either.
    BmiCase{5, 20, 0, 0}, BmiCase{170, 0, 0, 0}, BmiCase{170, -70, 0, 0}, BmiCase{-170, 70, 0, 0},
    BmiCase{kNaN, 70, 0, 0}, BmiCase{170, kNaN, 0, 0},
    // A BMI beyond the largest double.
    BmiCase{12, 1e308, 0, 0}));

// Unlike the measurement operations, the conversions reject nothing: negative, infinite and NaN
// values pass through the arithmetic.
TEST(Conversions, UseTheirFactorsOnAnyValue) {
    const GrowthCalculator calculator;
    EXPECT_EQ(calculator.CmFromIn(10), 25.4);
    EXPECT_EQ(calculator.CmFromIn(-1), -2.54);
    EXPECT_EQ(calculator.KgFromLb(2.2), 1);
    EXPECT_EQ(calculator.KgFromLb(100), 45.45454545454545);  // 2.2 lb to the kg, not 45.359237
    EXPECT_EQ(calculator.KgFromLb(-1), -0.45454545454545453);
    EXPECT_EQ(calculator.CmFromIn(-kInf), -kInf);
    // NaN never equals itself, so EXPECT_EQ would fail even on the right answer.
    EXPECT_TRUE(std::isnan(calculator.KgFromLb(kNaN)));
}

}  // namespace
}  // namespace somatrix
