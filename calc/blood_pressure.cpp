// blood_pressure.cpp - BPZ and BPI against the NHBPEP Fourth Report regression on age and height Z-score.
#include "growth_calculator.h"
#include "operation_inputs.h"
#include "tables/reference_tables.h"

#include <cmath>

namespace somatrix {
namespace {

// Below this age a standing height scores on the length chart, kHeightOffsetCm longer.
constexpr double kChartSwitchAgeMonths = 36.0;
constexpr double kAgeCentreYears = 10.0;
constexpr double kSystolic95thPercentileZ = 1.644853627;

// Columns of a BpCoefficientTable row.
constexpr int kAlpha = 0;
constexpr int kBeta1 = 1;
constexpr int kGamma1 = 5;
constexpr int kSigma = 9;

// Rows: male systolic, female systolic, then the diastolic pair.
constexpr int kFemaleRowOffset = 1;
constexpr int kDiastolicRowOffset = 2;

int RegressionRow(HostBool isMale, bool systolic) noexcept {
    return (IsTrue(isMale) ? 0 : kFemaleRowOffset) + (systolic ? 0 : kDiastolicRowOffset);
}

double HeightZ(const GrowthCalculator& calculator, HostBool isMale, double ageMonths, double heightCm) noexcept {
    if (ageMonths < kChartSwitchAgeMonths) {
        return calculator.ChartZ(ChartCodeFor(kLengthForAgeCode, isMale), ageMonths, heightCm + kHeightOffsetCm);
    }
    return calculator.ChartZ(ChartCodeFor(kStatureForAgeCode, isMale), ageMonths, heightCm);
}

// alpha + beta1 a + ... + beta4 a^4 + gamma1 h + ... + gamma4 h^4, each polynomial by Horner's rule; the age
// in years is neither rounded nor capped.
double ExpectedPressure(const double* row, double ageMonths, double h) noexcept {
    const double a = ageMonths * kYearsPerMonth - kAgeCentreYears;
    const double* beta = row + kBeta1;
    const double* gamma = row + kGamma1;
    const double agePart = (((beta[3] * a + beta[2]) * a + beta[1]) * a + beta[0]) * a;
    const double heightPart = (((gamma[3] * h + gamma[2]) * h + gamma[1]) * h + gamma[0]) * h;
    return (agePart + heightPart) + row[kAlpha];
}

}  // namespace

double GrowthCalculator::BPZ(HostBool isMale, double ageMonths, double heightCm, HostBool isSystolic,
                             double bpMmHg) const noexcept {
    // A height of 0 or below has no Z-score; scoring InvalidZ through the polynomial would give 10^12.
    if (IsBelowOrNaN(ageMonths, 0.0) || IsAtMostOrNaN(heightCm, 0.0) || std::isnan(bpMmHg)) return InvalidZ;
    const double h = HeightZ(*this, isMale, ageMonths, heightCm);
    const double* row = BpCoefficientTable[RegressionRow(isMale, IsTrue(isSystolic))];
    return FiniteOr((bpMmHg - ExpectedPressure(row, ageMonths, h)) / row[kSigma], InvalidZ);
}

double GrowthCalculator::BPI(HostBool isMale, double ageMonths, double heightCm, double bpMmHg) const noexcept {
    if (IsBelowOrNaN(ageMonths, 0.0) || IsAtMostOrNaN(bpMmHg, 0.0) || IsAtMostOrNaN(heightCm, 0.0)) return InvalidZ;
    const double h = HeightZ(*this, isMale, ageMonths, heightCm);
    const double* row = BpCoefficientTable[RegressionRow(isMale, true)];
    const double percentile95 = ExpectedPressure(row, ageMonths, h) + row[kSigma] * kSystolic95thPercentileZ;
    return FiniteOr(bpMmHg / percentile95, InvalidZ);
}

}  // namespace somatrix
