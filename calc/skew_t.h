// skew_t.h - the skew t distribution of type 3 (Fernández and Steel's skew t, GAMLSS's ST3), in which the
// INTERGROWTH-21st newborn standards publish each gestational day from 33+0 weeks.
#pragma once

#include "tables/intergrowth_tables.h"

namespace somatrix {

// The lower and upper tails at y, each computed directly so that neither loses the other's digits:
// with z = (y - mu) / sigma and T Student's t with tau degrees of freedom,
//   lower = 2 / (1 + nu²) · T(nu·z) below mu, and upper = 2·nu² / (1 + nu²) · T(-z/nu) from mu on;
// the other tail is 1 less the one computed.
struct SkewTTails {
    double lower;
    double upper;
};
SkewTTails SkewTCdf(const IgSkewT& st, double y) noexcept;

// The y whose lower tail is p (0 < p < 1); the pieces meet at p = 1 / (1 + nu²), the tail of mu.
double SkewTQuantile(const IgSkewT& st, double p) noexcept;

}  // namespace somatrix
