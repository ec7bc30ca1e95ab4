// bp_regression.h - the blood-pressure regression of the Fourth Report: the coefficient row of a sex and
// pressure, and the expected pressure at an age and height Z-score.
#pragma once

#include "growth_calculator.h"
#include "operation_inputs.h"
#include "tables/reference_tables.h"

namespace somatrix {

inline constexpr double kAgeCentreYears = 10.0;
inline constexpr double kSystolic95thPercentileZ = 1.644853627;

// Columns of a BpCoefficientTable row.
inline constexpr int kBpAlpha = 0;
inline constexpr int kBpBeta1 = 1;
inline constexpr int kBpGamma1 = 5;
inline constexpr int kBpSigma = 9;

// Rows: male systolic, female systolic, then the diastolic pair.
inline constexpr int kBpFemaleRowOffset = 1;
inline constexpr int kBpDiastolicRowOffset = 2;

inline const double* RegressionRow(HostBool isMale, bool systolic) noexcept {
    return BpCoefficientTable[(IsTrue(isMale) ? 0 : kBpFemaleRowOffset) + (systolic ? 0 : kBpDiastolicRowOffset)];
}

// alpha + beta1 a + ... + beta4 a^4 + gamma1 h + ... + gamma4 h^4, each polynomial by Horner's rule; the age
// in years is neither rounded nor capped.
inline double ExpectedPressure(const double* row, double ageMonths, double h) noexcept {
    const double a = ageMonths * kYearsPerMonth - kAgeCentreYears;
    const double* beta = row + kBpBeta1;
    const double* gamma = row + kBpGamma1;
    const double agePart = (((beta[3] * a + beta[2]) * a + beta[1]) * a + beta[0]) * a;
    const double heightPart = (((gamma[3] * h + gamma[2]) * h + gamma[1]) * h + gamma[0]) * h;
    return (agePart + heightPart) + row[kBpAlpha];
}

}  // namespace somatrix
