// who_measurements.cpp - length/height, weight, head circumference, BMI, arm circumference and the skinfolds
// for age, weight for length and for height against the WHO Child Growth Standards (2006), height, weight
// and BMI for age against the WHO Reference 2007, and the measurement at a Z-score of each; the flag limits.
#include "growth_calculator.h"
#include "who_standards.h"

namespace somatrix {
namespace {

// The WHO's limits of a plausible score, by chart (in the order of WhoChart).
constexpr WhoFlagLimits kWhoFlagLimits[kWhoChartCount] = {
    {-6.0, 6.0},  // length/height-for-age
    {-6.0, 5.0},  // weight-for-age
    {-5.0, 5.0},  // head circumference-for-age
    {-5.0, 5.0},  // BMI-for-age
    {-5.0, 5.0},  // weight-for-length
    {-5.0, 5.0},  // weight-for-height
    {-5.0, 5.0},  // arm circumference-for-age
    {-5.0, 5.0},  // triceps skinfold-for-age
    {-5.0, 5.0},  // subscapular skinfold-for-age
    {-6.0, 6.0},  // height-for-age, 2007
    {-6.0, 5.0},  // weight-for-age, 2007
    {-5.0, 5.0},  // BMI-for-age, 2007
};

}  // namespace

// The chart's number is the index into the table, so the rows must keep the order of WhoChart, and
// a chart added to the enum needs its row at the same place. A number outside the enum gets limits
// of 0 and 0, under which IsWhoFlagged flags any score but 0 and NaN.
WhoFlagLimits WhoFlagLimitsOf(WhoChart chart) noexcept {
    const int index = static_cast<int>(chart);
    // Tested before the read, because a cast from a plain int can give a WhoChart that has no row:
    // -1 and 12 both stop here.
    if (index < 0 || index >= kWhoChartCount) return {0.0, 0.0};
    return kWhoFlagLimits[index];
}

// Both comparisons are strict, so a score on a limit is kept: weight for age 5.0 is not flagged
// and 5.1 is, while length for age 5.1 is within its 6.0. NaN fails both comparisons and is not
// flagged. -10000, the score of rejected input, is below every low limit and is flagged, so a
// caller that must tell a rejection from an extreme child tests for it first.
bool IsWhoFlagged(WhoChart chart, double z) noexcept {
    const WhoFlagLimits limits = WhoFlagLimitsOf(chart);
    return z < limits.lowZ || z > limits.highZ;
}

double GrowthCalculator::WhoLenHtZ(HostBool isMale, double ageMonths, double lengthOrHeightCm) const noexcept {
    return WhoZ(WhoChart::LengthHeightForAge, isMale, ageMonths, lengthOrHeightCm);
}

// Rejected input gives -1 here and -10000 from WhoLenHtZ, so the two results need different tests.
double GrowthCalculator::WhoLenHtPercentile(HostBool isMale, double ageMonths,
                                            double lengthOrHeightCm) const noexcept {
    return WhoPercentile(WhoChart::LengthHeightForAge, isMale, ageMonths, lengthOrHeightCm);
}

double GrowthCalculator::WhoWtZ(HostBool isMale, double ageMonths, double weightKg) const noexcept {
    return WhoZ(WhoChart::WeightForAge, isMale, ageMonths, weightKg);
}

double GrowthCalculator::WhoWtPercentile(HostBool isMale, double ageMonths, double weightKg) const noexcept {
    return WhoPercentile(WhoChart::WeightForAge, isMale, ageMonths, weightKg);
}

double GrowthCalculator::WhoOFCZ(HostBool isMale, double ageMonths, double ofcCm) const noexcept {
    return WhoZ(WhoChart::HeadCircumferenceForAge, isMale, ageMonths, ofcCm);
}

double GrowthCalculator::WhoOFCPercentile(HostBool isMale, double ageMonths, double ofcCm) const noexcept {
    return WhoPercentile(WhoChart::HeadCircumferenceForAge, isMale, ageMonths, ofcCm);
}

double GrowthCalculator::WhoBmiZ(HostBool isMale, double ageMonths, double bmi) const noexcept {
    return WhoZ(WhoChart::BmiForAge, isMale, ageMonths, bmi);
}

double GrowthCalculator::WhoBmiPercentile(HostBool isMale, double ageMonths, double bmi) const noexcept {
    return WhoPercentile(WhoChart::BmiForAge, isMale, ageMonths, bmi);
}

// The second argument is a length in cm where the charts by age take months, and both are plain
// doubles, so the compiler cannot catch a mix-up. An age of 24 passed here reads as 24 cm, short
// of the chart's 45, and is rejected.
double GrowthCalculator::WhoWtLenZ(HostBool isMale, double lengthCm, double weightKg) const noexcept {
    return WhoZ(WhoChart::WeightForLength, isMale, lengthCm, weightKg);
}

double GrowthCalculator::WhoWtLenPercentile(HostBool isMale, double lengthCm, double weightKg) const noexcept {
    return WhoPercentile(WhoChart::WeightForLength, isMale, lengthCm, weightKg);
}

// Its chart runs from 65 to 120 cm and that of WhoWtLenZ from 45 to 110. Between 65 and 110 both
// accept the number, so the choice must follow how the child was measured.
double GrowthCalculator::WhoWtHtZ(HostBool isMale, double heightCm, double weightKg) const noexcept {
    return WhoZ(WhoChart::WeightForHeight, isMale, heightCm, weightKg);
}

double GrowthCalculator::WhoWtHtPercentile(HostBool isMale, double heightCm, double weightKg) const noexcept {
    return WhoPercentile(WhoChart::WeightForHeight, isMale, heightCm, weightKg);
}

// The way back from WhoLenHtZ: the result is a recumbent length before day 731 and a standing
// height from then on, and 0 where there is no measurement to give.
double GrowthCalculator::WhoLenHtFromZ(HostBool isMale, double ageMonths, double z) const noexcept {
    return WhoValueAtZ(WhoChart::LengthHeightForAge, isMale, ageMonths, z);
}

double GrowthCalculator::WhoWtFromZ(HostBool isMale, double ageMonths, double z) const noexcept {
    return WhoValueAtZ(WhoChart::WeightForAge, isMale, ageMonths, z);
}

double GrowthCalculator::WhoOFCFromZ(HostBool isMale, double ageMonths, double z) const noexcept {
    return WhoValueAtZ(WhoChart::HeadCircumferenceForAge, isMale, ageMonths, z);
}

double GrowthCalculator::WhoBmiFromZ(HostBool isMale, double ageMonths, double z) const noexcept {
    return WhoValueAtZ(WhoChart::BmiForAge, isMale, ageMonths, z);
}

double GrowthCalculator::WhoWtLenFromZ(HostBool isMale, double lengthCm, double z) const noexcept {
    return WhoValueAtZ(WhoChart::WeightForLength, isMale, lengthCm, z);
}

double GrowthCalculator::WhoWtHtFromZ(HostBool isMale, double heightCm, double z) const noexcept {
    return WhoValueAtZ(WhoChart::WeightForHeight, isMale, heightCm, z);
}

// Scores begin at day 91: 3 months is 91.3 days and is scored, 2.9 months is 88.3 days and is
// rejected.
double GrowthCalculator::WhoArmZ(HostBool isMale, double ageMonths, double armCm) const noexcept {
    return WhoZ(WhoChart::ArmCircumferenceForAge, isMale, ageMonths, armCm);
}

double GrowthCalculator::WhoArmPercentile(HostBool isMale, double ageMonths, double armCm) const noexcept {
    return WhoPercentile(WhoChart::ArmCircumferenceForAge, isMale, ageMonths, armCm);
}

// The skinfolds are in mm although the arm circumference is in cm, and the value is passed on
// unconverted.
double GrowthCalculator::WhoTricepsZ(HostBool isMale, double ageMonths, double tricepsMm) const noexcept {
    return WhoZ(WhoChart::TricepsSkinfoldForAge, isMale, ageMonths, tricepsMm);
}

double GrowthCalculator::WhoTricepsPercentile(HostBool isMale, double ageMonths, double tricepsMm) const noexcept {
    return WhoPercentile(WhoChart::TricepsSkinfoldForAge, isMale, ageMonths, tricepsMm);
}

double GrowthCalculator::WhoSubscapularZ(HostBool isMale, double ageMonths, double subscapularMm) const noexcept {
    return WhoZ(WhoChart::SubscapularSkinfoldForAge, isMale, ageMonths, subscapularMm);
}

double GrowthCalculator::WhoSubscapularPercentile(HostBool isMale, double ageMonths,
                                                  double subscapularMm) const noexcept {
    return WhoPercentile(WhoChart::SubscapularSkinfoldForAge, isMale, ageMonths, subscapularMm);
}

double GrowthCalculator::WhoArmFromZ(HostBool isMale, double ageMonths, double z) const noexcept {
    return WhoValueAtZ(WhoChart::ArmCircumferenceForAge, isMale, ageMonths, z);
}

double GrowthCalculator::WhoTricepsFromZ(HostBool isMale, double ageMonths, double z) const noexcept {
    return WhoValueAtZ(WhoChart::TricepsSkinfoldForAge, isMale, ageMonths, z);
}

double GrowthCalculator::WhoSubscapularFromZ(HostBool isMale, double ageMonths, double z) const noexcept {
    return WhoValueAtZ(WhoChart::SubscapularSkinfoldForAge, isMale, ageMonths, z);
}

// Here the age stays in months and is not turned into a day; the chart takes over at 61 months.
double GrowthCalculator::Who2007HtZ(HostBool isMale, double ageMonths, double heightCm) const noexcept {
    return WhoZ(WhoChart::HeightForAge2007, isMale, ageMonths, heightCm);
}

double GrowthCalculator::Who2007HtPercentile(HostBool isMale, double ageMonths, double heightCm) const noexcept {
    return WhoPercentile(WhoChart::HeightForAge2007, isMale, ageMonths, heightCm);
}

// Weight stops at 120 months, while height and BMI go on to 228.
double GrowthCalculator::Who2007WtZ(HostBool isMale, double ageMonths, double weightKg) const noexcept {
    return WhoZ(WhoChart::WeightForAge2007, isMale, ageMonths, weightKg);
}

double GrowthCalculator::Who2007WtPercentile(HostBool isMale, double ageMonths, double weightKg) const noexcept {
    return WhoPercentile(WhoChart::WeightForAge2007, isMale, ageMonths, weightKg);
}

double GrowthCalculator::Who2007BmiZ(HostBool isMale, double ageMonths, double bmi) const noexcept {
    return WhoZ(WhoChart::BmiForAge2007, isMale, ageMonths, bmi);
}

double GrowthCalculator::Who2007BmiPercentile(HostBool isMale, double ageMonths, double bmi) const noexcept {
    return WhoPercentile(WhoChart::BmiForAge2007, isMale, ageMonths, bmi);
}

double GrowthCalculator::Who2007HtFromZ(HostBool isMale, double ageMonths, double z) const noexcept {
    return WhoValueAtZ(WhoChart::HeightForAge2007, isMale, ageMonths, z);
}

double GrowthCalculator::Who2007WtFromZ(HostBool isMale, double ageMonths, double z) const noexcept {
    return WhoValueAtZ(WhoChart::WeightForAge2007, isMale, ageMonths, z);
}

double GrowthCalculator::Who2007BmiFromZ(HostBool isMale, double ageMonths, double z) const noexcept {
    return WhoValueAtZ(WhoChart::BmiForAge2007, isMale, ageMonths, z);
}

}  // namespace somatrix
