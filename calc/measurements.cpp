// measurements.cpp - BMI, stature, length, weight and head circumference for age, and the unit conversions.
#include "growth_calculator.h"
#include "operation_inputs.h"

namespace somatrix {
namespace {

constexpr double kMinBmi = 2.0;
constexpr double kMaxBmi = 200.0;
constexpr double kMinBmiHeightCm = 5.0;  // heights of 5 cm and below are rejected
constexpr double kMetresPerCm = 0.01;
constexpr double kCmPerInch = 2.54;
constexpr double kKgPerPound = 0.45454545454545453;  // 2.2 lb to the kg, the double nearest 1/2.2

bool IsRejectedBmiInput(double ageMonths, double bmi) noexcept {
    return IsBelowOrNaN(bmi, kMinBmi) || IsAboveOrNaN(bmi, kMaxBmi) ||
           IsBelowOrNaN(ageMonths, kChildChartStartAgeMonths);
}

bool IsOutsideInfantAges(double ageMonths) noexcept {
    return IsBelowOrNaN(ageMonths, 0.0) || IsAboveOrNaN(ageMonths, kInfantChartEndAgeMonths);
}

}  // namespace

double GrowthCalculator::CmFromIn(double inches) const noexcept { return inches * kCmPerInch; }

double GrowthCalculator::KgFromLb(double pounds) const noexcept { return pounds * kKgPerPound; }

double GrowthCalculator::BmiCompute(double heightCm, double weightKg) const noexcept {
    if (IsAtMostOrNaN(heightCm, kMinBmiHeightCm) || IsAtMostOrNaN(weightKg, 0.0)) return 0.0;
    const double heightM = heightCm * kMetresPerCm;
    return FiniteOr(weightKg / (heightM * heightM), 0.0);
}

double GrowthCalculator::BmiZ(HostBool isMale, double ageMonths, double bmi) const noexcept {
    if (IsRejectedBmiInput(ageMonths, bmi)) return InvalidZ;
    return ChartZ(ChartCodeFor(kBmiForAgeCode, isMale), ageMonths, bmi);
}

double GrowthCalculator::BmiPercentile(HostBool isMale, double ageMonths, double bmi) const noexcept {
    if (IsRejectedBmiInput(ageMonths, bmi)) return InvalidPct;
    return ChartPercentile(ChartCodeFor(kBmiForAgeCode, isMale), ageMonths, bmi);
}

double GrowthCalculator::HtZ(HostBool isMale, double ageMonths, double heightCm) const noexcept {
    if (IsBelowOrNaN(ageMonths, kChildChartStartAgeMonths)) return InvalidZ;
    return FiniteOr(ChartZ(ChartCodeFor(kStatureForAgeCode, isMale), ageMonths, heightCm), InvalidZ);
}

double GrowthCalculator::HtPercentile(HostBool isMale, double ageMonths, double heightCm) const noexcept {
    if (IsBelowOrNaN(ageMonths, kChildChartStartAgeMonths)) return InvalidPct;
    return ChartPercentile(ChartCodeFor(kStatureForAgeCode, isMale), ageMonths, heightCm);
}

double GrowthCalculator::LenPercentile(HostBool isMale, double ageMonths, double lengthCm) const noexcept {
    if (IsOutsideInfantAges(ageMonths)) return InvalidPct;
    return ChartPercentile(ChartCodeFor(kLengthForAgeCode, isMale), ageMonths, lengthCm);
}

double GrowthCalculator::WtPercentile(HostBool isMale, double ageMonths, double weightKg) const noexcept {
    if (IsBelowOrNaN(ageMonths, 0.0)) return InvalidPct;
    // The infant chart serves up to 36 months inclusive, although the child chart covers 24 months on.
    const int maleCode = ageMonths <= kInfantChartEndAgeMonths ? kInfantWeightForAgeCode : kChildWeightForAgeCode;
    return ChartPercentile(ChartCodeFor(maleCode, isMale), ageMonths, weightKg);
}

double GrowthCalculator::OFCPercentile(HostBool isMale, double ageMonths, double ofcCm) const noexcept {
    if (IsOutsideInfantAges(ageMonths)) return InvalidPct;
    return ChartPercentile(ChartCodeFor(kHeadCircumferenceForAgeCode, isMale), ageMonths, ofcCm);
}

}  // namespace somatrix
