// who_measurements.cpp - length/height, weight, head circumference and BMI for age, weight for length and
// for height against the WHO Child Growth Standards (2006); the length/height convention and the flag limits.
#include "growth_calculator.h"
#include "who_standards.h"

#include <cmath>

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
};

// Days before this are length days: day = days rounded half up < 731 exactly where days < 730.5.
constexpr double kWhoFirstHeightDays = kWhoFirstHeightDay - 0.5;

}  // namespace

bool IsWhoLengthDay(double ageMonths) noexcept { return ageMonths * kWhoDaysPerMonth < kWhoFirstHeightDays; }

double WhoLenHtForAge(double ageMonths, double cm, bool standing) noexcept {
    if (std::isnan(ageMonths)) return cm;
    const bool lengthDay = IsWhoLengthDay(ageMonths);
    if (standing && lengthDay) return cm + kWhoLengthOverHeightCm;
    if (!standing && !lengthDay) return cm - kWhoLengthOverHeightCm;
    return cm;
}

WhoFlagLimits WhoFlagLimitsOf(WhoChart chart) noexcept {
    const int index = static_cast<int>(chart);
    if (index < 0 || index >= kWhoChartCount) return {0.0, 0.0};
    return kWhoFlagLimits[index];
}

bool IsWhoFlagged(WhoChart chart, double z) noexcept {
    const WhoFlagLimits limits = WhoFlagLimitsOf(chart);
    return z < limits.lowZ || z > limits.highZ;
}

double GrowthCalculator::WhoLenHtZ(HostBool isMale, double ageMonths, double lengthOrHeightCm) const noexcept {
    return WhoZ(WhoChart::LengthHeightForAge, isMale, ageMonths, lengthOrHeightCm);
}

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

double GrowthCalculator::WhoWtLenZ(HostBool isMale, double lengthCm, double weightKg) const noexcept {
    return WhoZ(WhoChart::WeightForLength, isMale, lengthCm, weightKg);
}

double GrowthCalculator::WhoWtLenPercentile(HostBool isMale, double lengthCm, double weightKg) const noexcept {
    return WhoPercentile(WhoChart::WeightForLength, isMale, lengthCm, weightKg);
}

double GrowthCalculator::WhoWtHtZ(HostBool isMale, double heightCm, double weightKg) const noexcept {
    return WhoZ(WhoChart::WeightForHeight, isMale, heightCm, weightKg);
}

double GrowthCalculator::WhoWtHtPercentile(HostBool isMale, double heightCm, double weightKg) const noexcept {
    return WhoPercentile(WhoChart::WeightForHeight, isMale, heightCm, weightKg);
}

}  // namespace somatrix
