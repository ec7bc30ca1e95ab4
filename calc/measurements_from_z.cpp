// measurements_from_z.cpp - the measurement at a Z-score on the age charts: LenFromZ, HtFromZ, WtFromZ,
// OFCFromZ, BmiFromZ, the inverse of the chart Z-scores at the same interpolated L, M and S.
#include "growth_calculator.h"
#include "operation_inputs.h"

#include <cmath>

namespace somatrix {
namespace {

// InvalidMeasurement for a Z-score that is no score (InvalidZ or below, NaN), an age the chart does not
// cover, or a Z-score past the end of the chart's curve, where the LMS inverse gives no positive finite
// measurement (its Box-Cox base at or below 0).
double MeasurementAtZ(const GrowthCalculator& calculator, int code, double ageMonths, double z) noexcept {
    Lms lms;
    if (IsAtMostOrNaN(z, InvalidZ) || !calculator.ChartLms(code, ageMonths, lms)) return InvalidMeasurement;
    const double value = calculator.VFromZLMS(z, lms.L, lms.M, lms.S);
    return std::isfinite(value) && value > 0.0 ? value : InvalidMeasurement;
}

}  // namespace

// Each takes the ages of its Z-score: the infant charts 0 to 36 months, stature and BMI 24 months on
// (past 240 at 240), weight the infant chart to 36 months and the child chart above.
double GrowthCalculator::LenFromZ(HostBool isMale, double ageMonths, double z) const noexcept {
    return MeasurementAtZ(*this, ChartCodeFor(kLengthForAgeCode, isMale), ageMonths, z);
}

double GrowthCalculator::HtFromZ(HostBool isMale, double ageMonths, double z) const noexcept {
    return MeasurementAtZ(*this, ChartCodeFor(kStatureForAgeCode, isMale), ageMonths, z);
}

double GrowthCalculator::WtFromZ(HostBool isMale, double ageMonths, double z) const noexcept {
    return MeasurementAtZ(*this, WeightForAgeCode(isMale, ageMonths), ageMonths, z);
}

double GrowthCalculator::OFCFromZ(HostBool isMale, double ageMonths, double z) const noexcept {
    return MeasurementAtZ(*this, ChartCodeFor(kHeadCircumferenceForAgeCode, isMale), ageMonths, z);
}

double GrowthCalculator::BmiFromZ(HostBool isMale, double ageMonths, double z) const noexcept {
    return MeasurementAtZ(*this, ChartCodeFor(kBmiForAgeCode, isMale), ageMonths, z);
}

}  // namespace somatrix
