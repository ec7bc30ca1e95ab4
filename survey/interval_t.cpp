// interval_t.cpp - the t of an interval: the calculator's Student's t quantile where it applies (below 340
// degrees of freedom), beyond it the Cornish-Fisher expansion about the normal quantile (Abramowitz and
// Stegun 26.7.5), whose first neglected term is below 10^-13 of t there. A design's degrees of freedom
// reach the number of rows when every row is its own sampling unit.
#include "interval_t.h"

#include "normal_distribution.h"
#include "student_t.h"

#include <limits>

namespace somatrix {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// StudentTQuantile takes degrees of freedom below this.
constexpr double kExpansionFromDf = 340.0;

double CornishFisher(double z, double df) noexcept {
    const double z2 = z * z;
    const double g1 = (z2 + 1.0) * z / 4.0;
    const double g2 = ((5.0 * z2 + 16.0) * z2 + 3.0) * z / 96.0;
    const double g3 = (((3.0 * z2 + 19.0) * z2 + 17.0) * z2 - 15.0) * z / 384.0;
    const double g4 = ((((79.0 * z2 + 776.0) * z2 + 1482.0) * z2 - 1920.0) * z2 - 945.0) * z / 92160.0;
    return z + (g1 + (g2 + (g3 + g4 / df) / df) / df) / df;
}

}  // namespace

double StudentTUpperQuantile(double upperTail, double df) noexcept {
    if (!(upperTail > 0.0 && upperTail <= 0.5) || !(df >= 1.0)) return kNaN;
    if (upperTail == 0.5) return 0.0;
    if (df < kExpansionFromDf) return -StudentTQuantile(upperTail, df);
    return CornishFisher(-NormalQuantile(upperTail), df);
}

}  // namespace somatrix
