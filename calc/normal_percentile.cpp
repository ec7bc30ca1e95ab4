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
    double area;
    if (a < kLastAreaIndex) {
        const double whole = std::floor(a);
        const int i = static_cast<int>(whole);
        area = NormalAreaTable[i] + (NormalAreaTable[i + 1] - NormalAreaTable[i]) * (a - whole);
    } else {
        // From z = 4.09 on the index stays at the last entry and the step to the next is nil, so the
        // fraction drops out; this also gives infinities their limits, 100 and 0.
        area = NormalAreaTable[kLastAreaIndex];
    }
    const double p = z < 0 ? 0.5 - area : 0.5 + area;
    // Rounded as a probability first, then scaled: 0.55 gives 55.00000000000001, as the table method does.
    return RoundHalfUpAtScale(p, kProbabilityScale) * kPercentPerUnit;
}

}  // namespace somatrix
