// student_t.h - Student's t distribution with a real number of degrees of freedom, through the regularised
// incomplete beta function, for the skew t of the INTERGROWTH-21st newborn standards.
#pragma once

namespace somatrix {

// I_x(a, b), the regularised incomplete beta function, for a, b > 0 and 0 <= x <= 1, given y = 1 - x as well
// (so that a caller who knows 1 - x more exactly than the subtraction loses no digits). a + b must stay
// below 171, where the gamma function overflows. NaN for arguments outside.
double RegularizedIncompleteBeta(double x, double y, double a, double b) noexcept;

// T(t), the distribution function of Student's t with df degrees of freedom (0 < df < 340): 0 at -inf,
// 1 at +inf, NaN for NaN or a df outside. Below 0 it keeps its relative accuracy far into the tail.
double StudentTCdf(double t, double df) noexcept;

// T⁻¹(p): the t at which StudentTCdf is p, for 0 < p < 1; -inf at 0, +inf at 1, NaN outside or for NaN.
// Upper quantiles are exact as -StudentTQuantile(1 - p) where the caller holds 1 - p directly.
double StudentTQuantile(double p, double df) noexcept;

}  // namespace somatrix
