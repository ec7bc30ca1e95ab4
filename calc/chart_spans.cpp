// chart_spans.cpp - the span forms of ChartZ and of the growth measurements: each block of rows is scored in
// passes, so that the pow of one row overlaps those of the others instead of waiting for its own lookup.
#include "chart_spans.h"

#include "measurement_charts.h"
#include "operation_inputs.h"

#include <algorithm>
#include <cmath>

namespace somatrix {
namespace {

// Rows of a block: their intermediates stay in the core's first-level cache.
constexpr std::size_t kPassRows = 64;

// ChartZ of count rows, count at most kPassRows. Each pass is the same arithmetic as ChartZ's, in the same
// order, for every row before the next pass starts.
void ChartZBlock(const int* codes, const double* ageMonths, const double* values, double* z,
                 std::size_t count) noexcept {
    const GrowthCalculator calculator;
    double L[kPassRows], S[kPassRows], r[kPassRows], p[kPassRows];
    bool scored[kPassRows];
    unsigned scoredRows[kPassRows];
    std::size_t scoredCount = 0;
    // The rows that bracket each age and the interpolated L, M and S; the measurement over M.
    for (std::size_t i = 0; i < count; ++i) {
        Lms lms;
        scored[i] = !IsBelowOrNaN(values[i], 0.0) && calculator.ChartLms(codes[i], ageMonths[i], lms);
        L[i] = lms.L;
        S[i] = lms.S;
        r[i] = values[i] / lms.M;
        scoredRows[scoredCount] = static_cast<unsigned>(i);
        scoredCount += scored[i] ? 1 : 0;
    }
    // The transcendental call of each scored row; none of them waits for another.
    for (std::size_t k = 0; k < scoredCount; ++k) {
        const std::size_t i = scoredRows[k];
        p[i] = UsesLogForm(L[i]) ? std::log(r[i]) : std::pow(r[i], L[i]);
    }
    // The divisions that make them Z-scores, as ZFromVLMS makes them.
    for (std::size_t i = 0; i < count; ++i) {
        if (!scored[i]) {
            z[i] = InvalidZ;
        } else if (UsesLogForm(L[i])) {
            z[i] = p[i] / S[i];
        } else {
            z[i] = (p[i] - 1.0) / (L[i] * S[i]);
        }
    }
}

enum class Result { Z, FiniteZ, Percentile };

// The rows' scores on the charts codeOf gives them (kNoChartCode where the operation rejects the row).
template <typename CodeOf>
void ScoreOnCharts(const ChartRows& rows, std::span<double> scores, Result result, CodeOf codeOf) noexcept {
    const std::size_t n = std::min({rows.isMale.size(), rows.ageMonths.size(), rows.values.size(), scores.size()});
    const GrowthCalculator calculator;
    int codes[kPassRows];
    for (std::size_t start = 0; start < n; start += kPassRows) {
        const std::size_t count = std::min(kPassRows, n - start);
        const double* ages = rows.ageMonths.data() + start;
        const double* values = rows.values.data() + start;
        for (std::size_t i = 0; i < count; ++i) codes[i] = codeOf(rows.isMale[start + i], ages[i], values[i]);
        double* z = scores.data() + start;
        ChartZBlock(codes, ages, values, z, count);
        if (result == Result::FiniteZ) {
            for (std::size_t i = 0; i < count; ++i) z[i] = FiniteOr(z[i], InvalidZ);
        } else if (result == Result::Percentile) {
            // As ChartPercentile: only a score above InvalidZ is a score.
            for (std::size_t i = 0; i < count; ++i) z[i] = z[i] > InvalidZ ? calculator.PctFromZ(z[i]) : InvalidPct;
        }
    }
}

}  // namespace

namespace spans {

void ChartZ(std::span<const int> codes, std::span<const double> ageMonths, std::span<const double> values,
            std::span<double> z) noexcept {
    const std::size_t n = std::min({codes.size(), ageMonths.size(), values.size(), z.size()});
    for (std::size_t start = 0; start < n; start += kPassRows) {
        ChartZBlock(codes.data() + start, ageMonths.data() + start, values.data() + start, z.data() + start,
                    std::min(kPassRows, n - start));
    }
}

void BmiZ(const ChartRows& rows, std::span<double> scores) noexcept {
    ScoreOnCharts(rows, scores, Result::Z, BmiChartCode);
}

void BmiPercentile(const ChartRows& rows, std::span<double> scores) noexcept {
    ScoreOnCharts(rows, scores, Result::Percentile, BmiChartCode);
}

void HtZ(const ChartRows& rows, std::span<double> scores) noexcept {
    ScoreOnCharts(rows, scores, Result::FiniteZ,
                  [](HostBool isMale, double ageMonths, double) { return StatureChartCode(isMale, ageMonths); });
}

void HtPercentile(const ChartRows& rows, std::span<double> scores) noexcept {
    ScoreOnCharts(rows, scores, Result::Percentile,
                  [](HostBool isMale, double ageMonths, double) { return StatureChartCode(isMale, ageMonths); });
}

void LenPercentile(const ChartRows& rows, std::span<double> scores) noexcept {
    ScoreOnCharts(rows, scores, Result::Percentile,
                  [](HostBool isMale, double ageMonths, double) { return LengthChartCode(isMale, ageMonths); });
}

void WtPercentile(const ChartRows& rows, std::span<double> scores) noexcept {
    ScoreOnCharts(rows, scores, Result::Percentile,
                  [](HostBool isMale, double ageMonths, double) { return WeightChartCode(isMale, ageMonths); });
}

void OFCPercentile(const ChartRows& rows, std::span<double> scores) noexcept {
    ScoreOnCharts(rows, scores, Result::Percentile,
                  [](HostBool isMale, double ageMonths, double) { return HeadChartCode(isMale, ageMonths); });
}

}  // namespace spans
}  // namespace somatrix
