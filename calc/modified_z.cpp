// modified_z.cpp - the CDC's modified Z-scores for data cleaning: HtModZ, LenModZ, WtModZ, OFCModZ,
// BmiModZ, WtLenModZ, WtHtModZ. The distance from the median M is measured in half the distance from M to
// the measurement at Z = +2 above the median and at Z = -2 below it, at the chart's interpolated L, M, S,
// so that a skewed chart's far tail does not hide an implausible value.
#include "growth_calculator.h"
#include "operation_inputs.h"

namespace somatrix {
namespace {

constexpr double kModifiedZReach = 2.0;  // the Z-score whose measurement sets the unit
constexpr double kHalf = 0.5;

double ModifiedZ(const GrowthCalculator& calculator, const Lms& lms, double value) noexcept {
    const double unit = value >= lms.M ? kHalf * (calculator.VFromZLMS(kModifiedZReach, lms.L, lms.M, lms.S) - lms.M)
                                       : kHalf * (lms.M - calculator.VFromZLMS(-kModifiedZReach, lms.L, lms.M, lms.S));
    return FiniteOr((value - lms.M) / unit, InvalidZ);
}

// Rejected as the chart Z-scores reject: a negative or NaN measurement, an age the chart does not cover.
double AgeChartModZ(const GrowthCalculator& calculator, int code, double ageMonths, double value) noexcept {
    Lms lms;
    if (IsBelowOrNaN(value, 0.0) || !calculator.ChartLms(code, ageMonths, lms)) return InvalidZ;
    return ModifiedZ(calculator, lms, value);
}

double LengthChartModZ(const GrowthCalculator& calculator, int code, double lengthCm, double weightKg) noexcept {
    Lms lms;
    if (IsBelowOrNaN(weightKg, 0.0) || !calculator.ChartLmsByLength(code, lengthCm, lms)) return InvalidZ;
    return ModifiedZ(calculator, lms, weightKg);
}

}  // namespace

// The ages and ranges are those of the chart's Z-score (HtZ, LenZ, WtZ, OFCZ, BmiZ, WtLenZ, WtHtZ).
double GrowthCalculator::HtModZ(HostBool isMale, double ageMonths, double heightCm) const noexcept {
    return AgeChartModZ(*this, ChartCodeFor(kStatureForAgeCode, isMale), ageMonths, heightCm);
}

double GrowthCalculator::LenModZ(HostBool isMale, double ageMonths, double lengthCm) const noexcept {
    return AgeChartModZ(*this, ChartCodeFor(kLengthForAgeCode, isMale), ageMonths, lengthCm);
}

double GrowthCalculator::WtModZ(HostBool isMale, double ageMonths, double weightKg) const noexcept {
    return AgeChartModZ(*this, WeightForAgeCode(isMale, ageMonths), ageMonths, weightKg);
}

double GrowthCalculator::OFCModZ(HostBool isMale, double ageMonths, double ofcCm) const noexcept {
    return AgeChartModZ(*this, ChartCodeFor(kHeadCircumferenceForAgeCode, isMale), ageMonths, ofcCm);
}

double GrowthCalculator::BmiModZ(HostBool isMale, double ageMonths, double bmi) const noexcept {
    if (IsOutsideBmiBounds(bmi)) return InvalidZ;
    return AgeChartModZ(*this, ChartCodeFor(kBmiForAgeCode, isMale), ageMonths, bmi);
}

double GrowthCalculator::WtLenModZ(HostBool isMale, double lengthCm, double weightKg) const noexcept {
    return LengthChartModZ(*this, ChartCodeFor(kWeightForLengthCode, isMale), lengthCm, weightKg);
}

double GrowthCalculator::WtHtModZ(HostBool isMale, double heightCm, double weightKg) const noexcept {
    return LengthChartModZ(*this, ChartCodeFor(kWeightForStatureCode, isMale), heightCm, weightKg);
}

}  // namespace somatrix
