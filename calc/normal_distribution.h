// normal_distribution.h - the exact standard normal distribution, for the references that publish their
// percentiles as 100·Φ(Z) rather than through the growth charts' one-decimal normal-area table.
#pragma once

namespace somatrix {

// Φ(z), the standard normal distribution function; 0 at -inf, 1 at +inf, NaN for NaN.
double NormalCdf(double z) noexcept;

}  // namespace somatrix
