// normal_percentile.cpp - PctFromZ: Z-score to percentile through the normal-area table; RoundHalfUp.
#include "growth_calculator.h"
#include "percentile_from_z.h"
#include "round_half_up.h"

#include <cmath>

namespace somatrix {

double RoundHalfUp(double x, int decimals) noexcept {
    return RoundHalfUpAtScale(x, std::pow(10.0, decimals));
}

double GrowthCalculator::PctFromZ(double z) const noexcept { return PercentileFromZ(z); }

}  // namespace somatrix
