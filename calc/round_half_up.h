// round_half_up.h - rounding with halves going up at a power-of-ten scale known to the caller.
#pragma once

#include <cmath>

namespace somatrix {

// floor(x * scale + 0.5) / scale, where scale is 10^decimals held as a double (1, 1000).
inline double RoundHalfUpAtScale(double x, double scale) noexcept { return std::floor(x * scale + 0.5) / scale; }

// The same double where the caller knows x * scale + 0.5 to lie in [0, 2^31): there the floor is the
// truncation, one conversion each way, which is quicker than the general floor's tests of sign and range.
inline double RoundHalfUpInIntRange(double x, double scale) noexcept {
    return static_cast<double>(static_cast<int>(x * scale + 0.5)) / scale;
}

}  // namespace somatrix
