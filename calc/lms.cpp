// lms.cpp - the LMS transforms: measurement to Z-score and back, without validation.
#include "growth_calculator.h"
#include "operation_inputs.h"

#include <cmath>

namespace somatrix {

double GrowthCalculator::ZFromVLMS(double value, double L, double M, double S) const noexcept {
    const double r = value / M;
    if (UsesLogForm(L)) return std::log(r) / S;
    return (std::pow(r, L) - 1.0) / (L * S);
}

double GrowthCalculator::VFromZLMS(double Z, double L, double M, double S) const noexcept {
    if (UsesLogForm(L)) return M * std::exp(Z * S);
    const double b = 1.0 + Z * L * S;
    return std::pow(b, 1.0 / L) * M;
}

}  // namespace somatrix
