// blood_pressure.cpp - BPZ and BPI against the NHBPEP Fourth Report regression on age and height Z-score.
#include "bp_regression.h"
#include "chart_spans.h"
#include "growth_calculator.h"
#include "measurement_charts.h"
#include "operation_inputs.h"

#include <algorithm>
#include <cmath>

namespace somatrix {
namespace {

// The chart and the measurement the height Z-score of blood pressure comes from.
int HeightChartCode(HostBool isMale, double ageMonths) noexcept {
    return ChartCodeFor(ScoresHeightOnLengthChart(ageMonths) ? kLengthForAgeCode : kStatureForAgeCode, isMale);
}

double HeightChartValue(double ageMonths, double heightCm) noexcept {
    return ScoresHeightOnLengthChart(ageMonths) ? heightCm + kHeightOffsetCm : heightCm;
}

double HeightZ(const GrowthCalculator& calculator, HostBool isMale, double ageMonths, double heightCm) noexcept {
    return calculator.ChartZ(HeightChartCode(isMale, ageMonths), ageMonths, HeightChartValue(ageMonths, heightCm));
}

// From 36 months the height Z-score of blood pressure is HtZ's before its finiteness test; below, HtZ scores
// the height on the stature chart instead.
bool SharesHtZChart(double ageMonths) noexcept { return !ScoresHeightOnLengthChart(ageMonths); }

// A height of 0 or below has no Z-score; scoring InvalidZ through the polynomial would give 10^12.
bool IsRejectedBpzInput(double ageMonths, double heightCm, double bpMmHg) noexcept {
    return IsBelowOrNaN(ageMonths, 0.0) || IsAtMostOrNaN(heightCm, 0.0) || std::isnan(bpMmHg);
}

bool IsRejectedBpiInput(double ageMonths, double heightCm, double bpMmHg) noexcept {
    return IsBelowOrNaN(ageMonths, 0.0) || IsAtMostOrNaN(bpMmHg, 0.0) || IsAtMostOrNaN(heightCm, 0.0);
}

// BPZ and BPI of accepted input, given the height Z-score h.
double BpzAtHeightZ(HostBool isMale, double ageMonths, double h, bool systolic, double bpMmHg) noexcept {
    const double* row = RegressionRow(isMale, systolic);
    return FiniteOr((bpMmHg - ExpectedPressure(row, ageMonths, h)) / row[kBpSigma], InvalidZ);
}

double BpiAtHeightZ(HostBool isMale, double ageMonths, double h, double bpMmHg) noexcept {
    const double* row = RegressionRow(isMale, true);
    const double percentile95 = ExpectedPressure(row, ageMonths, h) + row[kBpSigma] * kSystolic95thPercentileZ;
    return FiniteOr(bpMmHg / percentile95, InvalidZ);
}

// The four scores of one row, given its two chart Z-scores: the blood-pressure one, and HtZ's own before its
// finiteness test where the two differ.
HeightScores ScoresAtHeightZ(HostBool isMale, double ageMonths, double heightCm, double systolicMmHg,
                             double diastolicMmHg, double h, double statureZ) noexcept {
    HeightScores scores;
    scores.htZ = FiniteOr(statureZ, InvalidZ);
    scores.bpzSystolic = IsRejectedBpzInput(ageMonths, heightCm, systolicMmHg)
                             ? InvalidZ
                             : BpzAtHeightZ(isMale, ageMonths, h, true, systolicMmHg);
    scores.bpzDiastolic = IsRejectedBpzInput(ageMonths, heightCm, diastolicMmHg)
                              ? InvalidZ
                              : BpzAtHeightZ(isMale, ageMonths, h, false, diastolicMmHg);
    scores.bpi = IsRejectedBpiInput(ageMonths, heightCm, systolicMmHg)
                     ? InvalidZ
                     : BpiAtHeightZ(isMale, ageMonths, h, systolicMmHg);
    return scores;
}

// Rows of a block of spans::ScoreHeight.
constexpr std::size_t kHeightPassRows = 64;

}  // namespace

double GrowthCalculator::BPZ(HostBool isMale, double ageMonths, double heightCm, HostBool isSystolic,
                             double bpMmHg) const noexcept {
    if (IsRejectedBpzInput(ageMonths, heightCm, bpMmHg)) return InvalidZ;
    return BpzAtHeightZ(isMale, ageMonths, HeightZ(*this, isMale, ageMonths, heightCm), IsTrue(isSystolic), bpMmHg);
}

double GrowthCalculator::BPI(HostBool isMale, double ageMonths, double heightCm, double bpMmHg) const noexcept {
    if (IsRejectedBpiInput(ageMonths, heightCm, bpMmHg)) return InvalidZ;
    return BpiAtHeightZ(isMale, ageMonths, HeightZ(*this, isMale, ageMonths, heightCm), bpMmHg);
}

HeightScores GrowthCalculator::ScoreHeight(HostBool isMale, double ageMonths, double heightCm, double systolicMmHg,
                                           double diastolicMmHg) const noexcept {
    const double h = HeightZ(*this, isMale, ageMonths, heightCm);
    const double statureZ =
        SharesHtZChart(ageMonths) ? h : ChartZ(StatureChartCode(isMale, ageMonths), ageMonths, heightCm);
    return ScoresAtHeightZ(isMale, ageMonths, heightCm, systolicMmHg, diastolicMmHg, h, statureZ);
}

namespace spans {

void ScoreHeight(const HeightRows& rows, const HeightScoreSpans& scores) noexcept {
    const std::size_t n = std::min({rows.isMale.size(), rows.ageMonths.size(), rows.heightCm.size(),
                                    rows.systolicMmHg.size(), rows.diastolicMmHg.size(), scores.htZ.size(),
                                    scores.bpzSystolic.size(), scores.bpzDiastolic.size(), scores.bpi.size()});
    // Two chart scores a row, in one run through the passes: the blood-pressure height Z-score in the first
    // half, and in the second HtZ's own where it differs (none elsewhere, which costs no pow).
    constexpr std::size_t kJobs = 2 * kHeightPassRows;
    int codes[kJobs];
    double ages[kJobs], values[kJobs], z[kJobs];
    for (std::size_t start = 0; start < n; start += kHeightPassRows) {
        const std::size_t count = std::min(kHeightPassRows, n - start);
        for (std::size_t i = 0; i < count; ++i) {
            const HostBool isMale = rows.isMale[start + i];
            const double age = rows.ageMonths[start + i];
            const double height = rows.heightCm[start + i];
            codes[i] = HeightChartCode(isMale, age);
            values[i] = HeightChartValue(age, height);
            codes[count + i] = SharesHtZChart(age) ? kNoChartCode : StatureChartCode(isMale, age);
            values[count + i] = height;
            ages[i] = ages[count + i] = age;
        }
        ChartZ(std::span<const int>(codes, 2 * count), std::span<const double>(ages, 2 * count),
               std::span<const double>(values, 2 * count), std::span<double>(z, 2 * count));
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t row = start + i;
            const double age = rows.ageMonths[row];
            const HeightScores s = ScoresAtHeightZ(rows.isMale[row], age, rows.heightCm[row], rows.systolicMmHg[row],
                                                   rows.diastolicMmHg[row], z[i],
                                                   SharesHtZChart(age) ? z[i] : z[count + i]);
            scores.htZ[row] = s.htZ;
            scores.bpzSystolic[row] = s.bpzSystolic;
            scores.bpzDiastolic[row] = s.bpzDiastolic;
            scores.bpi[row] = s.bpi;
        }
    }
}

}  // namespace spans
}  // namespace somatrix
