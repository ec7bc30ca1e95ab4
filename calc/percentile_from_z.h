// percentile_from_z.h - a Z-score to its percentile through the normal-area table: PctFromZ, inline so that
// the span forms hold no call in their passes.
#pragma once

#include "growth_calculator.h"
#include "operation_inputs.h"
#include "round_half_up.h"
#include "tables/reference_tables.h"

#include <array>
#include <cmath>

namespace somatrix {
namespace percentile_from_z {

inline constexpr int kLastAreaIndex = kNormalAreaTableRows - 1;
inline constexpr double kAreaStepsPerUnitZ = 100.0;  // the table steps z by 0.01
inline constexpr double kProbabilityScale = 1000.0;  // the probability is rounded to three decimals
inline constexpr int kThousandths = 1000;

// The percentile of each probability k / 1000, worked out once by the expression the rounding ends with,
// (k / 1000) x 100: the same doubles, and no division on every call.
inline constexpr std::array<double, kThousandths + 1> kPercentOfThousandths = [] {
    std::array<double, kThousandths + 1> percents{};
    for (int k = 0; k <= kThousandths; ++k) percents[k] = static_cast<double>(k) / kProbabilityScale * kPercentPerUnit;
    return percents;
}();

}  // namespace percentile_from_z

inline double PercentileFromZ(double z) noexcept {
    using namespace percentile_from_z;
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
    // The area stays below 0.5, so 0 < p < 1 and the thousandths lie in [0, 1000].
    return kPercentOfThousandths[static_cast<int>(p * kProbabilityScale + 0.5)];
}

// The percentile of a chart's Z-score; InvalidPct where the Z-score is no score: InvalidZ, -inf (a zero
// measurement where L < 0.01) and NaN.
inline double PercentileOrInvalid(double z) noexcept { return z > InvalidZ ? PercentileFromZ(z) : InvalidPct; }

}  // namespace somatrix
