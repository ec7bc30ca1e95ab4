// chart_spans.h - the chart scores of many rows in one call, the same doubles as one call a row, computed in
// passes (every row's chart lookup, then every pow, then every division) so that independent rows overlap.
#pragma once

#include "growth_calculator.h"
#include "who_standards.h"

#include <span>

namespace somatrix {

// Row i is isMale[i], ageMonths[i] and values[i], and its score goes to scores[i]; rows are scored up to
// the shortest of the spans, and scores past them are left as they were.
struct ChartRows {
    std::span<const HostBool> isMale;
    std::span<const double> ageMonths;
    std::span<const double> values;
};

// Rows of the charts keyed by length or stature: isMale[i], lengthCm[i] and weightKg[i].
struct LengthRows {
    std::span<const HostBool> isMale;
    std::span<const double> lengthCm;
    std::span<const double> weightKg;
};

// The rows of the scores that rest on a height Z-score: HtZ, BPZ systolic and diastolic, BPI.
struct HeightRows {
    std::span<const HostBool> isMale;
    std::span<const double> ageMonths;
    std::span<const double> heightCm;
    std::span<const double> systolicMmHg;
    std::span<const double> diastolicMmHg;
};

struct HeightScoreSpans {
    std::span<double> htZ;
    std::span<double> bpzSystolic;
    std::span<double> bpzDiastolic;
    std::span<double> bpi;
};

namespace spans {

// ChartZ(codes[i], ageMonths[i], values[i]) for every i.
void ChartZ(std::span<const int> codes, std::span<const double> ageMonths, std::span<const double> values,
            std::span<double> z) noexcept;

// The worksheet operations of the same names, row by row.
void BmiZ(const ChartRows& rows, std::span<double> scores) noexcept;
void BmiPercentile(const ChartRows& rows, std::span<double> scores) noexcept;
void HtZ(const ChartRows& rows, std::span<double> scores) noexcept;
void HtPercentile(const ChartRows& rows, std::span<double> scores) noexcept;
void LenPercentile(const ChartRows& rows, std::span<double> scores) noexcept;
void WtPercentile(const ChartRows& rows, std::span<double> scores) noexcept;
void OFCPercentile(const ChartRows& rows, std::span<double> scores) noexcept;
void LenZ(const ChartRows& rows, std::span<double> scores) noexcept;
void WtZ(const ChartRows& rows, std::span<double> scores) noexcept;
void OFCZ(const ChartRows& rows, std::span<double> scores) noexcept;
void HtModZ(const ChartRows& rows, std::span<double> scores) noexcept;
void LenModZ(const ChartRows& rows, std::span<double> scores) noexcept;
void WtModZ(const ChartRows& rows, std::span<double> scores) noexcept;
void OFCModZ(const ChartRows& rows, std::span<double> scores) noexcept;
void BmiModZ(const ChartRows& rows, std::span<double> scores) noexcept;
void WtLenZ(const LengthRows& rows, std::span<double> scores) noexcept;
void WtHtZ(const LengthRows& rows, std::span<double> scores) noexcept;
void WtLenModZ(const LengthRows& rows, std::span<double> scores) noexcept;
void WtHtModZ(const LengthRows& rows, std::span<double> scores) noexcept;

// GrowthCalculator::WhoZ and WhoPercentile of (chart, isMale[i], keys[i], values[i]) for every i: keys are
// ages in months or, for weight for length and for height, lengths in cm.
void WhoZ(WhoChart chart, std::span<const HostBool> isMale, std::span<const double> keys,
          std::span<const double> values, std::span<double> z) noexcept;
void WhoPercentile(WhoChart chart, std::span<const HostBool> isMale, std::span<const double> keys,
                   std::span<const double> values, std::span<double> percentiles) noexcept;

// The WHO's worksheet operations of the same names, row by row.
void WhoLenHtZ(const ChartRows& rows, std::span<double> scores) noexcept;
void WhoLenHtPercentile(const ChartRows& rows, std::span<double> scores) noexcept;
void WhoWtZ(const ChartRows& rows, std::span<double> scores) noexcept;
void WhoWtPercentile(const ChartRows& rows, std::span<double> scores) noexcept;
void WhoOFCZ(const ChartRows& rows, std::span<double> scores) noexcept;
void WhoOFCPercentile(const ChartRows& rows, std::span<double> scores) noexcept;
void WhoBmiZ(const ChartRows& rows, std::span<double> scores) noexcept;
void WhoBmiPercentile(const ChartRows& rows, std::span<double> scores) noexcept;
void WhoWtLenZ(const LengthRows& rows, std::span<double> scores) noexcept;
void WhoWtLenPercentile(const LengthRows& rows, std::span<double> scores) noexcept;
void WhoWtHtZ(const LengthRows& rows, std::span<double> scores) noexcept;
void WhoWtHtPercentile(const LengthRows& rows, std::span<double> scores) noexcept;
void WhoArmZ(const ChartRows& rows, std::span<double> scores) noexcept;
void WhoArmPercentile(const ChartRows& rows, std::span<double> scores) noexcept;
void WhoTricepsZ(const ChartRows& rows, std::span<double> scores) noexcept;
void WhoTricepsPercentile(const ChartRows& rows, std::span<double> scores) noexcept;
void WhoSubscapularZ(const ChartRows& rows, std::span<double> scores) noexcept;
void WhoSubscapularPercentile(const ChartRows& rows, std::span<double> scores) noexcept;
void Who2007HtZ(const ChartRows& rows, std::span<double> scores) noexcept;
void Who2007HtPercentile(const ChartRows& rows, std::span<double> scores) noexcept;
void Who2007WtZ(const ChartRows& rows, std::span<double> scores) noexcept;
void Who2007WtPercentile(const ChartRows& rows, std::span<double> scores) noexcept;
void Who2007BmiZ(const ChartRows& rows, std::span<double> scores) noexcept;
void Who2007BmiPercentile(const ChartRows& rows, std::span<double> scores) noexcept;

// GrowthCalculator::ScoreHeight row by row: each row's height Z-score is computed once for its four scores.
void ScoreHeight(const HeightRows& rows, const HeightScoreSpans& scores) noexcept;

}  // namespace spans
}  // namespace somatrix
