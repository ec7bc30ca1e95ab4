// round_half_up.h - rounding with halves going up at a power-of-ten scale known to the caller.
#pragma once

#include <cmath>

namespace somatrix {

// floor(x * scale + 0.5) / scale, where scale is 10^decimals held as a double (1, 1000).
inline double RoundHalfUpAtScale(double x, double scale) noexcept { return std::floor(x * scale + 0.5) / scale; }

}  // namespace somatrix
