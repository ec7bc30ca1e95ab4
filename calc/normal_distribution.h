// normal_distribution.h - the exact standard normal distribution, for the references that publish their
// percentiles as 100·Φ(Z) rather than through the growth charts' one-decimal normal-area table.
#pragma once

namespace somatrix {

inline constexpr double kInverseSqrt2 = 0.70710678118654752440;
inline constexpr double kZAt95thPercentile = 1.6448536269514722;  // Φ⁻¹(0.95)

// Φ(z) = erfc(-z / √2) / 2, the standard normal distribution function; 0 at -inf, 1 at +inf, NaN for NaN.
double NormalCdf(double z) noexcept;

// Φ⁻¹(p), the standard normal quantile, to within a few units in the last place over the whole range:
// -inf at 0, +inf at 1, NaN for NaN and for p outside 0 to 1. Near 1 the argument itself has lost the
// tail's digits (1 - p is a multiple of 2^-53); an upper quantile is exact as -NormalQuantile(1 - p)
// where the caller holds 1 - p directly.
double NormalQuantile(double p) noexcept;

}  // namespace somatrix
