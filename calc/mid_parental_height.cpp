// mid_parental_height.cpp - MidParentalHeight and MidParentalHtZ: the child's target height from the parents'
// heights, (father + mother ± 13 cm) / 2, and where it lies on the CDC stature chart of adults (240 months).
#include "growth_calculator.h"
#include "operation_inputs.h"

#include <cmath>

namespace somatrix {
namespace {

// The mean difference between adult men's and women's heights, added for a son and taken off for a daughter.
constexpr double kSexDifferenceCm = 13.0;
constexpr double kAdultAgeMonths = kChildChartEndAgeMonths;

bool IsParentHeight(double cm) noexcept { return std::isfinite(cm) && cm > 0.0; }

}  // namespace

double GrowthCalculator::MidParentalHeight(HostBool isMale, double fatherCm, double motherCm) const noexcept {
    if (!IsParentHeight(fatherCm) || !IsParentHeight(motherCm)) return InvalidMeasurement;
    const double sum = fatherCm + motherCm + (IsTrue(isMale) ? kSexDifferenceCm : -kSexDifferenceCm);
    // Two finite heights can still sum past the largest double, and a girl's can fall to 0 or below.
    return std::isfinite(sum) && sum > 0.0 ? sum / 2.0 : InvalidMeasurement;
}

double GrowthCalculator::MidParentalHtZ(HostBool isMale, double fatherCm, double motherCm) const noexcept {
    const double target = MidParentalHeight(isMale, fatherCm, motherCm);
    if (target == InvalidMeasurement) return InvalidZ;
    return HtZ(isMale, kAdultAgeMonths, target);
}

}  // namespace somatrix
