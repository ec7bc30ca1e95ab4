// modified_z.cpp - the CDC's modified Z-scores for data cleaning: HtModZ, LenModZ, WtModZ, OFCModZ,
// BmiModZ, WtLenModZ, WtHtModZ. The distance from the median M is measured in half the distance from M to
// the measurement at Z = +2 above the median and at Z = -2 below it, at the chart's interpolated L, M, S,
// so that a skewed chart's far tail does not hide an implausible value.
#include "chart_lookup.h"
#include "chart_passes.h"
#include "chart_spans.h"
#include "growth_calculator.h"
#include "operation_inputs.h"

#include <algorithm>
#include <cmath>

namespace somatrix {
namespace {

constexpr double kModifiedZReach = 2.0;  // the Z-score whose measurement sets the unit
constexpr double kHalf = 0.5;

// The measurement at Z = ±2 as the CDC's own program computes it: M(1 + ZLS)^(1/L) at every L but 0, the
// log form M·exp(ZS) only at L = 0, where the power form has no value. The LMS functions' band of L around 0,
// where they take the log form, would move a modified Z-score off the CDC's (by up to 0.07 on an infant's
// weight), and the flags with it.
inline double MeasurementAtReach(double z, const Lms& lms) noexcept {
    if (lms.L == 0.0) return lms.M * std::exp(z * lms.S);
    return lms.M * std::pow(1.0 + z * lms.L * lms.S, 1.0 / lms.L);
}

inline double ModifiedZ(const GrowthCalculator&, const Lms& lms, double value) noexcept {
    const double unit = value >= lms.M ? kHalf * (MeasurementAtReach(kModifiedZReach, lms) - lms.M)
                                       : kHalf * (lms.M - MeasurementAtReach(-kModifiedZReach, lms));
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

// The rows' modified Z-scores on the charts codeOf gives them, as AgeChartModZ scores each, in passes: every
// row's lookup, then every row's measurement at Z = ±2 and division. rejected(value) rejects a measurement
// before its chart is read.
template <typename CodeOf, typename Rejected>
void ModifiedZOnCharts(const ChartRows& rows, std::span<double> scores, CodeOf codeOf, Rejected rejected) noexcept {
    const GrowthCalculator calculator;
    const std::size_t n = std::min({rows.isMale.size(), rows.ageMonths.size(), rows.values.size(), scores.size()});
    Lms lms[kPassRows];
    bool scored[kPassRows];
    for (std::size_t start = 0; start < n; start += kPassRows) {
        const std::size_t count = std::min(kPassRows, n - start);
        const HostBool* isMale = rows.isMale.data() + start;
        const double* ages = rows.ageMonths.data() + start;
        const double* values = rows.values.data() + start;
        for (std::size_t i = 0; i < count; ++i) {
            chart_lookup::ChartPoint point;
            scored[i] = !rejected(values[i]) && !IsBelowOrNaN(values[i], 0.0) &&
                        chart_lookup::LocateAge(codeOf(isMale[i], ages[i]), ages[i], point);
            if (scored[i]) lms[i] = chart_lookup::InterpolateLms(point);
        }
        for (std::size_t i = 0; i < count; ++i) {
            scores[start + i] = scored[i] ? ModifiedZ(calculator, lms[i], values[i]) : InvalidZ;
        }
    }
}

bool NoBound(double) noexcept { return false; }

}  // namespace

namespace spans {

void HtModZ(const ChartRows& rows, std::span<double> scores) noexcept {
    ModifiedZOnCharts(
        rows, scores, [](HostBool isMale, double) { return ChartCodeFor(kStatureForAgeCode, isMale); }, NoBound);
}

void LenModZ(const ChartRows& rows, std::span<double> scores) noexcept {
    ModifiedZOnCharts(
        rows, scores, [](HostBool isMale, double) { return ChartCodeFor(kLengthForAgeCode, isMale); }, NoBound);
}

void WtModZ(const ChartRows& rows, std::span<double> scores) noexcept {
    ModifiedZOnCharts(
        rows, scores, [](HostBool isMale, double ageMonths) { return WeightForAgeCode(isMale, ageMonths); }, NoBound);
}

void OFCModZ(const ChartRows& rows, std::span<double> scores) noexcept {
    ModifiedZOnCharts(
        rows, scores, [](HostBool isMale, double) { return ChartCodeFor(kHeadCircumferenceForAgeCode, isMale); },
        NoBound);
}

void BmiModZ(const ChartRows& rows, std::span<double> scores) noexcept {
    ModifiedZOnCharts(
        rows, scores, [](HostBool isMale, double) { return ChartCodeFor(kBmiForAgeCode, isMale); },
        IsOutsideBmiBounds);
}

void WtLenModZ(const LengthRows& rows, std::span<double> scores) noexcept {
    LengthChartInPasses(rows, scores, kWeightForLengthCode, ModifiedZ);
}

void WtHtModZ(const LengthRows& rows, std::span<double> scores) noexcept {
    LengthChartInPasses(rows, scores, kWeightForStatureCode, ModifiedZ);
}

}  // namespace spans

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
