// skew_t.cpp - the ST3 distribution function and quantile, piece by piece about mu.
// Reference: R. A. Rigby, D. M. Stasinopoulos et al., Distributions for modeling location, scale, and shape
// using GAMLSS in R (CRC Press, 2019), the skew t type 3.
#include "skew_t.h"

#include "student_t.h"

namespace somatrix {

SkewTTails SkewTCdf(const IgSkewT& st, double y) noexcept {
    const double z = (y - st.mu) / st.sigma;
    const double nu2 = st.nu * st.nu;
    if (y < st.mu) {
        const double lower = 2.0 / (1.0 + nu2) * StudentTCdf(st.nu * z, st.tau);
        return {lower, 1.0 - lower};
    }
    const double upper = 2.0 * nu2 / (1.0 + nu2) * StudentTCdf(-z / st.nu, st.tau);
    return {1.0 - upper, upper};
}

double SkewTQuantile(const IgSkewT& st, double p) noexcept {
    const double nu2 = st.nu * st.nu;
    if (p < 1.0 / (1.0 + nu2)) {
        return st.mu + st.sigma * StudentTQuantile(p * (1.0 + nu2) / 2.0, st.tau) / st.nu;
    }
    // The upper piece from the upper tail q = 1 - p, T(-z/nu) = q (1 + nu²) / (2 nu²).
    const double q = 1.0 - p;
    return st.mu - st.sigma * st.nu * StudentTQuantile(q * (1.0 + nu2) / (2.0 * nu2), st.tau);
}

}  // namespace somatrix
