// normal_percentile.cpp - PctFromZ: Z-score to percentile through the normal-area table; RoundHalfUp.
#include "growth_calculator.h"
#include "round_half_up.h"
#include "tables/reference_tables.h"

#include <cmath>

namespace somatrix {
namespace {

constexpr int kLastAreaIndex = kNormalAreaTableRows - 1;
constexpr double kAreaStepsPerUnitZ = 100.0;  // the table steps z by 0.01
constexpr double kProbabilityScale = 1000.0;  // the probability is rounded to three decimals
constexpr double kPercentPerUnit = 100.0;

}  // namespace

double RoundHalfUp(double x, int decimals) noexcept {
    return RoundHalfUpAtScale(x, std::pow(10.0, decimals));
}

double GrowthCalculator::PctFromZ(double z) const noexcept {
    if (std::isnan(z)) return z;
    const double a = std::fabs(z) * kAreaStepsPerUnitZ;
    // From z = 4.09 on the index stays at the last entry and the step to the next is nil, so the
    // fraction drops out; this also gives infinities their limits, 100 and 0.
    double area = NormalAreaTable[kLastAreaIndex];
    if (a < kLastAreaIndex) {
        // 0 <= a < 409: the conversion truncates, which for a number that is not negative is its floor.
        const int i = static_cast<int>(a);
        area = NormalAreaTable[i] + (NormalAreaTable[i + 1] - NormalAreaTable[i]) * (a - i);
    }
    // 0.5 - area below zero, 0.5 + area from zero on, without a branch that a sheet's mixed signs would
    // mispredict: the area is never negative, and where z is -0 it is 0, so both sides agree.
    const double p = 0.5 + std::copysign(area, z);
    // Rounded as a probability first, then scaled: 0.55 gives 55.00000000000001, as the table method does.
    // The area stays below 0.5, so 0 < p < 1.
    return RoundHalfUpInIntRange(p, kProbabilityScale) * kPercentPerUnit;
}

}  // namespace somatrix
