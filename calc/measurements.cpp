// measurements.cpp - BMI, stature, length, weight and head circumference for age, and the unit conversions.
#include "growth_calculator.h"
#include "measurement_charts.h"
#include "operation_inputs.h"

namespace somatrix {
namespace {

constexpr double kMinBmiHeightCm = 5.0;  // heights of 5 cm and below are rejected
constexpr double kMetresPerCm = 0.01;
constexpr double kKgPerPound = 0.45454545454545453;  // 2.2 lb to the kg, the double nearest 1/2.2

}  // namespace

double GrowthCalculator::CmFromIn(double inches) const noexcept { return inches * kCmPerInch; }

double GrowthCalculator::KgFromLb(double pounds) const noexcept { return pounds * kKgPerPound; }

double GrowthCalculator::BmiCompute(double heightCm, double weightKg) const noexcept {
    if (IsAtMostOrNaN(heightCm, kMinBmiHeightCm) || IsAtMostOrNaN(weightKg, 0.0)) return 0.0;
    const double heightM = heightCm * kMetresPerCm;
    return FiniteOr(weightKg / (heightM * heightM), 0.0);
}

double GrowthCalculator::BmiZ(HostBool isMale, double ageMonths, double bmi) const noexcept {
    return ChartZ(BmiChartCode(isMale, ageMonths, bmi), ageMonths, bmi);
}

double GrowthCalculator::BmiPercentile(HostBool isMale, double ageMonths, double bmi) const noexcept {
    return ChartPercentile(BmiChartCode(isMale, ageMonths, bmi), ageMonths, bmi);
}

double GrowthCalculator::HtZ(HostBool isMale, double ageMonths, double heightCm) const noexcept {
    return FiniteOr(ChartZ(StatureChartCode(isMale, ageMonths), ageMonths, heightCm), InvalidZ);
}

double GrowthCalculator::HtPercentile(HostBool isMale, double ageMonths, double heightCm) const noexcept {
    return ChartPercentile(StatureChartCode(isMale, ageMonths), ageMonths, heightCm);
}

double GrowthCalculator::LenPercentile(HostBool isMale, double ageMonths, double lengthCm) const noexcept {
    return ChartPercentile(LengthChartCode(isMale, ageMonths), ageMonths, lengthCm);
}

double GrowthCalculator::WtPercentile(HostBool isMale, double ageMonths, double weightKg) const noexcept {
    return ChartPercentile(WeightChartCode(isMale, ageMonths), ageMonths, weightKg);
}

double GrowthCalculator::OFCPercentile(HostBool isMale, double ageMonths, double ofcCm) const noexcept {
    return ChartPercentile(HeadChartCode(isMale, ageMonths), ageMonths, ofcCm);
}

// The Z-scores of the three percentile-only measures: the same charts and rejections, InvalidZ where the
// percentile gives InvalidPct and where the score is infinite (a zero measurement in the log form).
double GrowthCalculator::LenZ(HostBool isMale, double ageMonths, double lengthCm) const noexcept {
    return FiniteOr(ChartZ(LengthChartCode(isMale, ageMonths), ageMonths, lengthCm), InvalidZ);
}

double GrowthCalculator::WtZ(HostBool isMale, double ageMonths, double weightKg) const noexcept {
    return FiniteOr(ChartZ(WeightChartCode(isMale, ageMonths), ageMonths, weightKg), InvalidZ);
}

double GrowthCalculator::OFCZ(HostBool isMale, double ageMonths, double ofcCm) const noexcept {
    return FiniteOr(ChartZ(HeadChartCode(isMale, ageMonths), ageMonths, ofcCm), InvalidZ);
}

}  // namespace somatrix
