// who_measurements_test.cpp - the WHO operations against the WHO's published SD curves, the restricted
// Z-score beyond ±3, percentiles of the exact normal distribution, the day of an age, the range edges, the
// length/height convention and the flag limits.
#include "expect_result.h"
#include "growth_calculator.h"
#include "who_standards.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace somatrix {
namespace {

constexpr HostBool kBoy = 1;
constexpr HostBool kGirl = 0;

// The WHO's simplified field tables: the -3 to +3 SD curves to one decimal at whole months (or 0.1 cm).
// The WHO computed them at the month's exact age, within half a day of the day the operations score on,
// which moves no curve by more than 0.01.
struct SdCurves {
    const char* name;
    WhoChart chart;
    HostBool isMale;
    double key;  // months or cm
    double sd[7];  // -3, -2, -1, 0, 1, 2, 3 SD
};
constexpr double kOneDecimalAndHalfADay = 0.05 + 0.01;

class WhoSdCurves : public testing::TestWithParam<SdCurves> {};

TEST_P(WhoSdCurves, VFromZLMSGivesThePublishedCurves) {
    const SdCurves& c = GetParam();
    const GrowthCalculator calculator;
    Lms lms;
    ASSERT_TRUE(calculator.WhoLms(c.chart, c.isMale, c.key, lms));
    for (int z = -3; z <= 3; ++z) {
        EXPECT_NEAR(calculator.VFromZLMS(z, lms.L, lms.M, lms.S), c.sd[z + 3], kOneDecimalAndHalfADay) << "Z " << z;
    }
}

std::string SdCurvesName(const testing::TestParamInfo<SdCurves>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Published, WhoSdCurves, testing::Values(
    SdCurves{"WeightBoysBirth", WhoChart::WeightForAge, kBoy, 0, {2.1, 2.5, 2.9, 3.3, 3.9, 4.4, 5.0}},
    SdCurves{"WeightGirlsBirth", WhoChart::WeightForAge, kGirl, 0, {2.0, 2.4, 2.8, 3.2, 3.7, 4.2, 4.8}},
    SdCurves{"WeightBoys12Months", WhoChart::WeightForAge, kBoy, 12, {6.9, 7.7, 8.6, 9.6, 10.8, 12.0, 13.3}},
    SdCurves{"LengthBoysBirth", WhoChart::LengthHeightForAge, kBoy, 0, {44.2, 46.1, 48.0, 49.9, 51.8, 53.7, 55.6}},
    SdCurves{"LengthGirlsBirth", WhoChart::LengthHeightForAge, kGirl, 0, {43.6, 45.4, 47.3, 49.1, 51.0, 52.9, 54.7}},
    SdCurves{"LengthBoys12Months", WhoChart::LengthHeightForAge, kBoy, 12, {68.6, 71.0, 73.4, 75.7, 78.1, 80.5, 82.9}},
    // 24 months is day 731, the first of the height table.
    SdCurves{"HeightBoys24Months", WhoChart::LengthHeightForAge, kBoy, 24, {78.0, 81.0, 84.1, 87.1, 90.2, 93.2, 96.3}},
    SdCurves{"HeightBoys60Months", WhoChart::LengthHeightForAge, kBoy, 60, {96.1, 100.7, 105.3, 110.0, 114.6, 119.2, 123.9}},
    SdCurves{"HeadBoysBirth", WhoChart::HeadCircumferenceForAge, kBoy, 0, {30.7, 31.9, 33.2, 34.5, 35.7, 37.0, 38.3}},
    SdCurves{"HeadGirlsBirth", WhoChart::HeadCircumferenceForAge, kGirl, 0, {30.3, 31.5, 32.7, 33.9, 35.1, 36.2, 37.4}},
    SdCurves{"BmiBoysBirth", WhoChart::BmiForAge, kBoy, 0, {10.2, 11.1, 12.2, 13.4, 14.8, 16.3, 18.1}},
    SdCurves{"BmiGirlsBirth", WhoChart::BmiForAge, kGirl, 0, {10.1, 11.1, 12.2, 13.3, 14.6, 16.1, 17.7}},
    SdCurves{"WeightForLengthBoys45", WhoChart::WeightForLength, kBoy, 45, {1.9, 2.0, 2.2, 2.4, 2.7, 3.0, 3.3}},
    SdCurves{"WeightForHeightBoys65", WhoChart::WeightForHeight, kBoy, 65, {5.9, 6.3, 6.9, 7.4, 8.1, 8.8, 9.6}}),
    SdCurvesName);

using Operation = double (GrowthCalculator::*)(HostBool, double, double) const noexcept;

// A chart's Z-score operation, for the cases that go through the worksheet operations.
struct ChartOperations {
    WhoChart chart;
    Operation z;
    Operation percentile;
};
constexpr ChartOperations kOperations[] = {
    {WhoChart::LengthHeightForAge, &GrowthCalculator::WhoLenHtZ, &GrowthCalculator::WhoLenHtPercentile},
    {WhoChart::WeightForAge, &GrowthCalculator::WhoWtZ, &GrowthCalculator::WhoWtPercentile},
    {WhoChart::HeadCircumferenceForAge, &GrowthCalculator::WhoOFCZ, &GrowthCalculator::WhoOFCPercentile},
    {WhoChart::BmiForAge, &GrowthCalculator::WhoBmiZ, &GrowthCalculator::WhoBmiPercentile},
    {WhoChart::WeightForLength, &GrowthCalculator::WhoWtLenZ, &GrowthCalculator::WhoWtLenPercentile},
    {WhoChart::WeightForHeight, &GrowthCalculator::WhoWtHtZ, &GrowthCalculator::WhoWtHtPercentile},
};

const ChartOperations& OperationsOf(WhoChart chart) { return kOperations[static_cast<int>(chart)]; }

double ZOf(WhoChart chart, HostBool isMale, double key, double value) {
    return (GrowthCalculator{}.*OperationsOf(chart).z)(isMale, key, value);
}

double PercentileOf(WhoChart chart, HostBool isMale, double key, double value) {
    return (GrowthCalculator{}.*OperationsOf(chart).percentile)(isMale, key, value);
}

struct RestrictedRow {
    WhoChart chart;
    HostBool isMale;
    double key;
};

class WhoRestrictedZ : public testing::TestWithParam<RestrictedRow> {};

// Beyond ±3 the weight-based charts score in steps of the distance between their 2 and 3 SD curves, whose
// values VFromZLMS gives (checked against the published curves above); the LMS Z-score there differs.
TEST_P(WhoRestrictedZ, StepsInUnitsOfTheOuterSdBand) {
    const RestrictedRow& r = GetParam();
    const GrowthCalculator calculator;
    Lms lms;
    ASSERT_TRUE(calculator.WhoLms(r.chart, r.isMale, r.key, lms));
    const auto sd = [&](double z) { return calculator.VFromZLMS(z, lms.L, lms.M, lms.S); };
    for (double beyond : {0.25, 1.0, 2.0, 7.0}) {
        const double high = sd(3) + beyond * (sd(3) - sd(2));
        EXPECT_NEAR(ZOf(r.chart, r.isMale, r.key, high), 3 + beyond, 1e-12) << "above, " << beyond;
        const double low = sd(-3) - beyond * (sd(-2) - sd(-3));
        if (low > 0) {
            EXPECT_NEAR(ZOf(r.chart, r.isMale, r.key, low), -3 - beyond, 1e-12) << "below, " << beyond;
        }
    }
    const double twoBeyond = sd(3) + 2 * (sd(3) - sd(2));
    EXPECT_GT(std::fabs(calculator.ZFromVLMS(twoBeyond, lms.L, lms.M, lms.S) - 5), 0.05);
    // Within ±3 the score is the LMS Z-score.
    EXPECT_NEAR(ZOf(r.chart, r.isMale, r.key, sd(2.5)), 2.5, 1e-12);
    EXPECT_NEAR(ZOf(r.chart, r.isMale, r.key, sd(-2.5)), -2.5, 1e-12);
    EXPECT_NEAR(ZOf(r.chart, r.isMale, r.key, sd(3)), 3, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(WeightCharts, WhoRestrictedZ, testing::Values(
    RestrictedRow{WhoChart::WeightForAge, kBoy, 0},      // L > 0
    RestrictedRow{WhoChart::WeightForAge, kGirl, 60},    // L < 0
    RestrictedRow{WhoChart::BmiForAge, kBoy, 0},
    RestrictedRow{WhoChart::BmiForAge, kGirl, 24},
    RestrictedRow{WhoChart::WeightForLength, kGirl, 45},
    RestrictedRow{WhoChart::WeightForLength, kBoy, 80.05},  // between two rows
    RestrictedRow{WhoChart::WeightForHeight, kBoy, 120}));

// Length/height and head circumference are normal (L = 1): M·(1 + Z·S) scores Z however far out.
TEST(WhoNormalCharts, AreNotRestricted) {
    const GrowthCalculator calculator;
    for (WhoChart chart : {WhoChart::LengthHeightForAge, WhoChart::HeadCircumferenceForAge}) {
        Lms lms;
        ASSERT_TRUE(calculator.WhoLms(chart, kBoy, 30, lms));
        ASSERT_EQ(lms.L, 1);
        for (double z : {-8.0, -4.0, 3.5, 6.0}) {
            EXPECT_NEAR(ZOf(chart, kBoy, 30, lms.M * (1 + z * lms.S)), z, 1e-12) << static_cast<int>(chart) << ", " << z;
        }
    }
}

// Many weight-for-age and BMI rows have an L within 0.01 of 0, where the CDC charts take the log form; the WHO
// keeps the power form for every L but 0, so its own 2 SD curve, M·(1 + 2·L·S)^(1/L), scores 2.
TEST(WhoLmsZ, KeepsThePowerFormForLNearZero) {
    const GrowthCalculator calculator;
    const double ageMonths = 20.04;  // day 610: L 0.0085, M 11.3545, S 0.11213
    Lms lms;
    ASSERT_TRUE(calculator.WhoLms(WhoChart::WeightForAge, kBoy, ageMonths, lms));
    ASSERT_EQ(lms.L, 0.0085);
    const double sd2 = 11.3545 * std::pow(1 + 2 * 0.0085 * 0.11213, 1 / 0.0085);
    EXPECT_NEAR(calculator.WhoWtZ(kBoy, ageMonths, sd2), 2, 1e-12);
    EXPECT_NEAR(calculator.ZFromVLMS(sd2, lms.L, lms.M, lms.S), 2 - 2 * 0.0085 * 0.11213, 1e-5);  // the log form
    // Day 114 of girls' BMI: L 0.0003.
    const double bmiAgeMonths = 114 / kWhoDaysPerMonth;
    const double bmiSd3 = 16.6078 * std::pow(1 + 3 * 0.0003 * 0.09187, 1 / 0.0003);
    EXPECT_NEAR(calculator.WhoBmiZ(kGirl, bmiAgeMonths, bmiSd3), 3, 1e-11);
}

// Percentiles are 100·Φ(Z) of the exact normal distribution, unrounded.
TEST(WhoPercentiles, AreTheExactNormalDistributionUnrounded) {
    const GrowthCalculator calculator;
    EXPECT_EQ(calculator.WhoLenHtPercentile(kBoy, 0, 49.8842), 50);
    EXPECT_EQ(calculator.WhoWtPercentile(kBoy, 0, 3.3464), 50);
    EXPECT_EQ(calculator.WhoWtLenPercentile(kGirl, 110, 18.3324), 50);
    // The WHO's 3rd and 97th percentiles lie at Z = ∓1.8807936081512509, 2 SD at 97.72498680518208.
    const double m = 49.8842, s = 0.03795;
    EXPECT_NEAR(calculator.WhoLenHtPercentile(kBoy, 0, m * (1 - 1.8807936081512509 * s)), 3, 1e-11);
    EXPECT_NEAR(calculator.WhoLenHtPercentile(kBoy, 0, m * (1 + 1.8807936081512509 * s)), 97, 1e-11);
    EXPECT_NEAR(calculator.WhoLenHtPercentile(kBoy, 0, m * (1 + 2 * s)), 97.72498680518208, 1e-11);
    EXPECT_NEAR(calculator.WhoOFCPercentile(kGirl, 0, 33.8787 * (1 - 4 * 0.03496)), 0.0031671241833119857, 1e-15);
    // Beyond 3 SD the percentile follows the restricted score: 100·Φ(3.5).
    Lms lms;
    ASSERT_TRUE(calculator.WhoLms(WhoChart::WeightForAge, kBoy, 0, lms));
    const double sd3 = calculator.VFromZLMS(3, lms.L, lms.M, lms.S), sd2 = calculator.VFromZLMS(2, lms.L, lms.M, lms.S);
    EXPECT_NEAR(calculator.WhoWtPercentile(kBoy, 0, sd3 + 0.5 * (sd3 - sd2)), 99.97673709209645, 1e-11);
}

struct DayCase {
    double ageMonths;
    bool accepted;
    int day;
};

class WhoAgeDayOf : public testing::TestWithParam<DayCase> {};

TEST_P(WhoAgeDayOf, RoundsTheDaysHalfUpWithinTheTables) {
    const DayCase& c = GetParam();
    int day = -1;
    EXPECT_EQ(WhoAgeDay(c.ageMonths, day), c.accepted) << c.ageMonths;
    if (c.accepted) {
        EXPECT_EQ(day, c.day) << c.ageMonths;
    }
}

INSTANTIATE_TEST_SUITE_P(Edges, WhoAgeDayOf, testing::Values(
    DayCase{0, true, 0}, DayCase{-0.0, true, 0}, DayCase{0.0164, true, 0},  // 0.499 days
    DayCase{0.0165, true, 1},  // 0.502 days
    DayCase{12, true, 365},    // 365.25 days
    DayCase{16, true, 487},    // a whole day
    DayCase{23.9999, true, 730}, DayCase{24, true, 731},  // 730.5 days rounds up
    DayCase{48, true, 1461}, DayCase{60.9938, true, 1856}, DayCase{60.9939, false, 0}, DayCase{61, false, 0},
    DayCase{-1e-300, false, 0}, DayCase{-0.01, false, 0}, DayCase{kNaN, false, 0}, DayCase{kInf, false, 0},
    DayCase{-kInf, false, 0}, DayCase{1e300, false, 0}));

// Every operation, at the first and last key its table holds and just beyond.
struct EdgeCase {
    const char* name;
    WhoChart chart;
    double key;
    double value;
    bool accepted;
};

class WhoRangeEdge : public testing::TestWithParam<EdgeCase> {};

TEST_P(WhoRangeEdge, AcceptsTheTableAndRejectsBeyond) {
    const EdgeCase& c = GetParam();
    for (HostBool isMale : {kBoy, kGirl}) {
        const double z = ZOf(c.chart, isMale, c.key, c.value);
        const double percentile = PercentileOf(c.chart, isMale, c.key, c.value);
        if (c.accepted) {
            EXPECT_TRUE(std::isfinite(z) && z > InvalidZ) << z;
            EXPECT_TRUE(percentile >= 0 && percentile <= 100) << percentile;
        } else {
            EXPECT_EQ(z, InvalidZ);
            EXPECT_EQ(percentile, InvalidPct);
        }
    }
}

std::string EdgeCaseName(const testing::TestParamInfo<EdgeCase>& info) { return info.param.name; }

constexpr WhoChart kLenHt = WhoChart::LengthHeightForAge;
constexpr WhoChart kWt = WhoChart::WeightForAge;
constexpr WhoChart kOfc = WhoChart::HeadCircumferenceForAge;
constexpr WhoChart kBmi = WhoChart::BmiForAge;
constexpr WhoChart kWtLen = WhoChart::WeightForLength;
constexpr WhoChart kWtHt = WhoChart::WeightForHeight;

INSTANTIATE_TEST_SUITE_P(Table, WhoRangeEdge, testing::Values(
    EdgeCase{"LenHtAtBirth", kLenHt, 0, 50, true},
    EdgeCase{"LenHtAtDay1856", kLenHt, 60.9938, 110, true},
    EdgeCase{"LenHtBeforeBirth", kLenHt, -0.01, 50, false},
    EdgeCase{"LenHtPastDay1856", kLenHt, 60.9939, 110, false},
    EdgeCase{"LenHtAgeNaN", kLenHt, kNaN, 50, false},
    EdgeCase{"WtAtBirth", kWt, 0, 3.3, true},
    EdgeCase{"WtAtDay1856", kWt, 60.9938, 18, true},
    EdgeCase{"WtBeforeBirth", kWt, -0.01, 3.3, false},
    EdgeCase{"WtPastDay1856", kWt, 60.9939, 18, false},
    EdgeCase{"OfcAtBirth", kOfc, 0, 34, true},
    EdgeCase{"OfcAtDay1856", kOfc, 60.9938, 50, true},
    EdgeCase{"OfcBeforeBirth", kOfc, -0.01, 34, false},
    EdgeCase{"OfcPastDay1856", kOfc, 60.9939, 50, false},
    EdgeCase{"BmiAtBirth", kBmi, 0, 13, true},
    EdgeCase{"BmiAtDay1856", kBmi, 60.9938, 15, true},
    EdgeCase{"BmiBeforeBirth", kBmi, -0.01, 13, false},
    EdgeCase{"BmiPastDay1856", kBmi, 60.9939, 15, false},
    EdgeCase{"WtLenAt45", kWtLen, 45, 2.4, true},
    EdgeCase{"WtLenAt110", kWtLen, 110, 18, true},
    EdgeCase{"WtLenBelow45", kWtLen, 44.99, 2.4, false},
    EdgeCase{"WtLenAbove110", kWtLen, 110.01, 18, false},
    EdgeCase{"WtLenLengthNaN", kWtLen, kNaN, 5, false},
    EdgeCase{"WtLenLengthInf", kWtLen, kInf, 5, false},
    EdgeCase{"WtHtAt65", kWtHt, 65, 7.4, true},
    EdgeCase{"WtHtAt120", kWtHt, 120, 22, true},
    EdgeCase{"WtHtBelow65", kWtHt, 64.99, 7.4, false},
    EdgeCase{"WtHtAbove120", kWtHt, 120.01, 22, false},
    EdgeCase{"WtHtHeightMinusInf", kWtHt, -kInf, 7.4, false}), EdgeCaseName);

// A measurement must be a finite number above 0; a tiny one still scores.
INSTANTIATE_TEST_SUITE_P(Measurement, WhoRangeEdge, testing::Values(
    EdgeCase{"LenHtZero", kLenHt, 12, 0, false},
    EdgeCase{"LenHtNegative", kLenHt, 12, -75, false},
    EdgeCase{"LenHtNaN", kLenHt, 12, kNaN, false},
    EdgeCase{"LenHtInf", kLenHt, 12, kInf, false},
    EdgeCase{"LenHtTiny", kLenHt, 12, 1e-300, true},
    EdgeCase{"WtZero", kWt, 12, 0, false},
    EdgeCase{"WtNegative", kWt, 12, -0.5, false},
    EdgeCase{"WtTiny", kWt, 12, 1e-300, true},
    EdgeCase{"WtInf", kWt, 12, kInf, false},
    EdgeCase{"OfcZero", kOfc, 12, 0, false},
    EdgeCase{"BmiZero", kBmi, 12, 0, false},
    EdgeCase{"BmiNaN", kBmi, 12, kNaN, false},
    EdgeCase{"WtLenZero", kWtLen, 80, 0, false},
    EdgeCase{"WtLenNegative", kWtLen, 80, -10, false},
    EdgeCase{"WtHtZero", kWtHt, 80, 0, false},
    EdgeCase{"WtHtInf", kWtHt, 80, kInf, false}), EdgeCaseName);

// Between two 0.1 cm rows the L, M and S are interpolated linearly; at a row's own length they are its own.
TEST(WhoWeightForLength, InterpolatesBetweenTheBracketingRows) {
    const GrowthCalculator calculator;
    Lms lms;
    ASSERT_TRUE(calculator.WhoLms(WhoChart::WeightForLength, kBoy, 45.05, lms));
    EXPECT_EQ(lms.L, -0.3521);
    EXPECT_NEAR(lms.M, (2.441 + 2.4577) / 2, 1e-15);
    EXPECT_NEAR(lms.S, (0.09182 + 0.09176) / 2, 1e-16);
    ASSERT_TRUE(calculator.WhoLms(WhoChart::WeightForLength, kBoy, 45.075, lms));
    EXPECT_NEAR(lms.M, 2.441 + 0.75 * (2.4577 - 2.441), 1e-15);
    ASSERT_TRUE(calculator.WhoLms(WhoChart::WeightForHeight, kGirl, 119.95, lms));
    EXPECT_NEAR(lms.M, (22.7741 + 22.8173) / 2, 1e-14);
    EXPECT_NEAR(lms.S, (0.09824 + 0.09828) / 2, 1e-16);
    // At the rows and just below them.
    EXPECT_EQ(calculator.WhoWtLenZ(kBoy, 45.3, 2.4911), 0);
    EXPECT_EQ(calculator.WhoWtHtZ(kGirl, 120, 22.8173), 0);
    EXPECT_NEAR(calculator.WhoWtLenZ(kBoy, std::nextafter(45.3, 0.0), 2.4911), 0, 1e-12);
    EXPECT_NEAR(calculator.WhoWtLenZ(kGirl, std::nextafter(110.0, 0.0), 18.3324), 0, 1e-12);
}

// The length/height-for-age chart holds recumbent length to day 730 and standing height from day 731: the
// medians on either side of 24 months score 0 on their own day only.
TEST(WhoLenHtZ, ChangesFromLengthToHeightAtDay731) {
    const GrowthCalculator calculator;
    EXPECT_EQ(calculator.WhoLenHtZ(kBoy, 23.9999, 87.8018), 0);
    EXPECT_EQ(calculator.WhoLenHtZ(kBoy, 24, 87.1303), 0);
    EXPECT_EQ(calculator.WhoLenHtZ(kGirl, 23.9999, 86.4008), 0);
    EXPECT_EQ(calculator.WhoLenHtZ(kGirl, 24, 85.7299), 0);
    EXPECT_EQ(calculator.WhoBmiZ(kBoy, 23.9999, 15.7356), 0);
    EXPECT_EQ(calculator.WhoBmiZ(kBoy, 24, 16.0189), 0);
    EXPECT_NEAR(calculator.WhoLenHtZ(kBoy, 24, 87.8018), (87.8018 / 87.1303 - 1) / 0.03508, 1e-12);
}

struct ConventionCase {
    double ageMonths;
    double cm;
    bool standing;
    double expected;
};

class WhoLenHtConvention : public testing::TestWithParam<ConventionCase> {};

TEST_P(WhoLenHtConvention, MovesTheMeasurementToTheDaysChart) {
    const ConventionCase& c = GetParam();
    EXPECT_DOUBLE_EQ(WhoLenHtForAge(c.ageMonths, c.cm, c.standing), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Day731, WhoLenHtConvention, testing::Values(
    ConventionCase{23.9999, 85, true, 85.7},   // a height on a length day
    ConventionCase{23.9999, 85, false, 85},
    ConventionCase{24, 85, false, 84.3},       // a length on a height day
    ConventionCase{24, 85, true, 85},
    ConventionCase{0, 50, true, 50.7},
    ConventionCase{60, 110, false, 109.3},
    ConventionCase{kNaN, 85, true, 85},
    ConventionCase{kNaN, 85, false, 85}));

struct FlagCase {
    WhoChart chart;
    double lowZ;
    double highZ;
};

class WhoFlags : public testing::TestWithParam<FlagCase> {};

TEST_P(WhoFlags, FlagBeyondTheLimitsOnly) {
    const FlagCase& c = GetParam();
    const WhoFlagLimits limits = WhoFlagLimitsOf(c.chart);
    EXPECT_EQ(limits.lowZ, c.lowZ);
    EXPECT_EQ(limits.highZ, c.highZ);
    EXPECT_FALSE(IsWhoFlagged(c.chart, c.lowZ));
    EXPECT_FALSE(IsWhoFlagged(c.chart, c.highZ));
    EXPECT_FALSE(IsWhoFlagged(c.chart, 0));
    EXPECT_TRUE(IsWhoFlagged(c.chart, std::nextafter(c.lowZ, -kInf)));
    EXPECT_TRUE(IsWhoFlagged(c.chart, std::nextafter(c.highZ, kInf)));
}

INSTANTIATE_TEST_SUITE_P(Charts, WhoFlags, testing::Values(
    FlagCase{WhoChart::LengthHeightForAge, -6, 6}, FlagCase{WhoChart::WeightForAge, -6, 5},
    FlagCase{WhoChart::HeadCircumferenceForAge, -5, 5}, FlagCase{WhoChart::BmiForAge, -5, 5},
    FlagCase{WhoChart::WeightForLength, -5, 5}, FlagCase{WhoChart::WeightForHeight, -5, 5}));

// Only the low byte of the sex slot counts, and an unknown chart scores nothing.
TEST(WhoZ, ReadsTheSexSlotsLowByteAndKnowsItsCharts) {
    const GrowthCalculator calculator;
    EXPECT_EQ(calculator.WhoWtZ(256, 0, 3.2322), 0);  // girls
    EXPECT_EQ(calculator.WhoWtZ(257, 0, 3.3464), 0);  // boys
    Lms lms;
    EXPECT_FALSE(calculator.WhoLms(static_cast<WhoChart>(kWhoChartCount), kBoy, 10, lms));
    EXPECT_FALSE(calculator.WhoLms(static_cast<WhoChart>(-1), kBoy, 10, lms));
    EXPECT_EQ(calculator.WhoZ(static_cast<WhoChart>(99), kBoy, 10, 10), InvalidZ);
    EXPECT_EQ(calculator.WhoPercentile(static_cast<WhoChart>(99), kBoy, 10, 10), InvalidPct);
}

}  // namespace
}  // namespace somatrix
