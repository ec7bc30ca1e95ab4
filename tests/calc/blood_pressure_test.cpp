// blood_pressure_test.cpp - BPZ and BPI: the regression at its centre, the chart switch, ages and rejections.
#include "expect_result.h"
#include "growth_calculator.h"

#include <gtest/gtest.h>

#include <string>

namespace somatrix {
namespace {

// Checks GrowthCalculator's blood pressure Z-score and blood pressure index against tables of
// known results. Each table row holds one call's arguments, the expected result and a tolerance. A
// parameterised test body makes the call on a fresh calculator and passes both numbers to
// ExpectResult. The scored and the rejected rows of a function share one body, since a rejection
// is just the expected value InvalidZ at tolerance 0. A new case therefore needs only a new table
// row.
constexpr HostBool kBoy = 1;
constexpr HostBool kGirl = 0;
constexpr HostBool kSystolic = 1;
constexpr HostBool kDiastolic = 0;
// For rows whose exact answer is 0 or 1 but whose inputs are typed to a limited number of
// decimals, so the result misses it slightly.
constexpr double kWithinRounding = 1e-6;

// Heights at the stature median of 120 months, where the height Z-score is 0 and the age term is 0.
constexpr double kBoyMedianHeightAt120Cm = 138.61884085;
// With the height and age terms both 0, only the regression's constant is left, so a pressure
// equal to that constant must score 0: 102.01027 systolic and 60.5051 diastolic for girls.
constexpr double kGirlMedianHeightAt120Cm = 137.99014455;

// Rows fill this by position, and the numeric fields convert into one another without an error, so
// a new or moved field means going through every row of both tables.
struct BpzCase {
    const char* name;
    HostBool isMale;
    double ageMonths;
    double heightCm;
    HostBool isSystolic;
    double bpMmHg;
    double z;
    double tolerance;  // 0: to the bit
};

// Carries no state of its own; it only ties the row type to the test, so that the Scored and
// Rejected tables can both run through it.
class BpzResult : public testing::TestWithParam<BpzCase> {};

TEST_P(BpzResult, MatchesTheRegression) {
    const BpzCase& c = GetParam();
    ExpectResult(GrowthCalculator{}.BPZ(c.isMale, c.ageMonths, c.heightCm, c.isSystolic, c.bpMmHg), c.z, c.tolerance);
}

// Gives each row its own test name. GoogleTest accepts only letters, digits and underscores here
// and needs the names within one table to be unique. It is a template so that both row types can
// use it.
template <typename Case>
std::string CaseName(const testing::TestParamInfo<Case>& info) { return info.param.name; }

// Sigma follows from the first two rows: 112.91048 - 102.19768 = 10.7128, so a pressure of 0
// scores -102.19768 / 10.7128 = -9.53977. Elsewhere the tolerance is half a unit of the last
// decimal given, such as 5e-7 for 0.813970. The rows at 35.9 and 36 months share height and
// pressure, so they pin the month at which the chart changes.
INSTANTIATE_TEST_SUITE_P(Scored, BpzResult, testing::Values(
    BpzCase{"BoyAtAlpha", kBoy, 120, kBoyMedianHeightAt120Cm, kSystolic, 102.19768, 0, kWithinRounding},
    BpzCase{"BoyAtAlphaPlusSigma", kBoy, 120, kBoyMedianHeightAt120Cm, kSystolic, 112.91048, 1, kWithinRounding},
    BpzCase{"BoyDiastolicAtAlpha", kBoy, 120, kBoyMedianHeightAt120Cm, kDiastolic, 61.01217, 0, kWithinRounding},
    BpzCase{"BoyPressureZero", kBoy, 120, kBoyMedianHeightAt120Cm, kSystolic, 0, -9.53977, 5e-6},
    BpzCase{"GirlAtAlpha", kGirl, 120, kGirlMedianHeightAt120Cm, kSystolic, 102.01027, 0, kWithinRounding},
    BpzCase{"GirlDiastolicAtAlpha", kGirl, 120, kGirlMedianHeightAt120Cm, kDiastolic, 60.5051, 0, kWithinRounding},
    BpzCase{"GirlDiastolic72Months", kGirl, 72, 115, kDiastolic, 65, 0.813970, 5e-7},
    BpzCase{"BoyOnTheLengthChart", kBoy, 24, 86, kSystolic, 100, 1.06190, 5e-6},
    BpzCase{"LengthChartJustBefore36", kBoy, 35.9, 95, kSystolic, 100, 0.758954, 5e-7},
    BpzCase{"StatureChartFrom36", kBoy, 36, 95, kSystolic, 100, 0.782082, 5e-7},
    BpzCase{"AgeZero", kBoy, 0, 49, kSystolic, 70, -0.984511, 5e-7},
    BpzCase{"At240", kBoy, 240, 176, kSystolic, 120, -0.175285, 5e-7},
    BpzCase{"AgeTermNotCappedAt240", kBoy, 300, 176, kSystolic, 120, 2.05002, 5e-6},
    // Only the low byte of a host boolean counts: 256 is FALSE.
    BpzCase{"SystolicFlag256IsDiastolic", kBoy, 120, kBoyMedianHeightAt120Cm, 256, 61.01217, 0, kWithinRounding},
    BpzCase{"MaleFlag256IsGirl", 256, 120, kGirlMedianHeightAt120Cm, 255, 102.01027, 0, kWithinRounding}),
    CaseName<BpzCase>);

// An age of -1e-9 is refused while AgeZero above is scored, which puts the limit exactly at 0.
// Heights of 0 or below are tried on both sides of 36 months because each side uses a different
// chart.
INSTANTIATE_TEST_SUITE_P(Rejected, BpzResult, testing::Values(
    BpzCase{"NegativeAge", kBoy, -1e-9, 100, kSystolic, 100, InvalidZ, 0},
    BpzCase{"NaNAge", kBoy, kNaN, 100, kSystolic, 100, InvalidZ, 0},
    BpzCase{"NaNHeight", kGirl, 120, kNaN, kDiastolic, 100, InvalidZ, 0},
    BpzCase{"NaNPressure", kBoy, 120, 140, kSystolic, kNaN, InvalidZ, 0},
    // A height of 0 or below has no Z-score to put into the regression.
    BpzCase{"HeightZeroSystolic", kBoy, 120, 0, kSystolic, 100, InvalidZ, 0},
    BpzCase{"HeightZeroDiastolic", kGirl, 120, 0, kDiastolic, 100, InvalidZ, 0},
    BpzCase{"NegativeHeightOnLengthChart", kBoy, 12, -0.5, kSystolic, 90, InvalidZ, 0},
    BpzCase{"NegativeHeightBefore36", kGirl, 35.9, -1, kDiastolic, 60, InvalidZ, 0},
    BpzCase{"NegativeHeightFrom36", kBoy, 36, -1, kSystolic, 100, InvalidZ, 0},
    BpzCase{"NegativeInfiniteHeight", kBoy, 120, -kInf, kSystolic, 100, InvalidZ, 0},
    // Beyond what the regression can hold: the polynomial overflows, or meets infinities of both signs.
    BpzCase{"HeightBeyondScoring", kBoy, 120, 1e300, kSystolic, 100, InvalidZ, 0},
    BpzCase{"AgeBeyondScoring", kBoy, 1e100, 140, kSystolic, 100, InvalidZ, 0},
    BpzCase{"AgeAndHeightBeyondScoring", kBoy, 1e100, 1e308, kSystolic, 100, InvalidZ, 0}),
    CaseName<BpzCase>);

// There is no systolic flag here, as BPI takes only one kind of pressure.
struct BpiCase {
    const char* name;
    HostBool isMale;
    double ageMonths;
    double heightCm;
    double bpMmHg;
    double index;
    double tolerance;  // 0: to the bit
};

class BpiResult : public testing::TestWithParam<BpiCase> {};

// The index is the pressure divided by the 95th percentile for that sex, age and height, so a
// pressure equal to that percentile gives 1.
TEST_P(BpiResult, DividesByThe95thPercentile) {
    const BpiCase& c = GetParam();
    ExpectResult(GrowthCalculator{}.BPI(c.isMale, c.ageMonths, c.heightCm, c.bpMmHg), c.index, c.tolerance);
}

// For the boy the 95th percentile is 102.19768 + 1.644854 * 10.7128 = 119.81867, and 100 /
// 119.81867 = 0.834594.
INSTANTIATE_TEST_SUITE_P(Scored, BpiResult, testing::Values(
    BpiCase{"BoyAtThe95thPercentile", kBoy, 120, kBoyMedianHeightAt120Cm, 119.8186679353256, 1, kWithinRounding},
    BpiCase{"Boy100", kBoy, 120, kBoyMedianHeightAt120Cm, 100, 0.834594, 5e-7},
    BpiCase{"GirlAtThe95thPercentile", kGirl, 120, kGirlMedianHeightAt120Cm, 119.2573827059085, 1, kWithinRounding},
    BpiCase{"BoyOnTheLengthChart", kBoy, 24, 86, 100, 0.941220, 5e-7},
    BpiCase{"Girl150Months", kGirl, 150, 150, 120, 0.977587, 5e-7},
    BpiCase{"MaleFlag256IsGirl", 256, 150, 150, 120, 0.977587, 5e-7}),
    CaseName<BpiCase>);

// Unlike BPZ, which scores a pressure of 0 as -9.53977, BPI refuses 0 and negative pressures.
INSTANTIATE_TEST_SUITE_P(Rejected, BpiResult, testing::Values(
    BpiCase{"NegativeAge", kBoy, -1e-9, 140, 100, InvalidZ, 0},
    BpiCase{"PressureZero", kBoy, 120, kBoyMedianHeightAt120Cm, 0, InvalidZ, 0},
    BpiCase{"NegativePressure", kGirl, 120, 140, -5, InvalidZ, 0},
    BpiCase{"HeightZero", kBoy, 120, 0, 100, InvalidZ, 0},
    BpiCase{"NegativeHeight", kGirl, 12, -0.5, 90, InvalidZ, 0},
    BpiCase{"NaNAge", kBoy, kNaN, 140, 100, InvalidZ, 0},
    BpiCase{"NaNHeight", kBoy, 120, kNaN, 100, InvalidZ, 0},
    BpiCase{"NaNPressure", kGirl, 120, 140, kNaN, InvalidZ, 0},
    BpiCase{"AgeAndHeightBeyondScoring", kBoy, 1e308, 1e308, 1, InvalidZ, 0}),
    CaseName<BpiCase>);

}  // namespace
}  // namespace somatrix
