// interval_t.h - the Student's t value of a confidence interval on a design's degrees of freedom.
#pragma once

namespace somatrix {

// The t value that a share `upperTail` of Student's t distribution on df degrees of freedom lies above
// (qt(1 - upperTail, df)), for upperTail in (0, 0.5] and df >= 1; NaN otherwise.
double StudentTUpperQuantile(double upperTail, double df) noexcept;

}  // namespace somatrix
