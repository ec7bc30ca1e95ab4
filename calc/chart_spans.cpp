// chart_spans.cpp - the span forms of ChartZ and of the growth measurements, each block of rows scored on its
// charts in passes.
#include "chart_spans.h"

#include "chart_passes.h"
#include "measurement_charts.h"
#include "operation_inputs.h"
#include "percentile_from_z.h"

#include <algorithm>
#include <cmath>

namespace somatrix {
namespace {

// What ScoreOnCharts leaves in the scores: Z keeps the output of the passes as it is, infinities
// included, FiniteZ turns a score that is not finite into InvalidZ, and Percentile replaces each
// Z-score by its percentile.
enum class Result { Z, FiniteZ, Percentile };

// The rows' scores on the charts codeOf gives them (kNoChartCode where the operation rejects the row).
template <typename CodeOf>
void ScoreOnCharts(const ChartRows& rows, std::span<double> scores, Result result, CodeOf codeOf) noexcept {
    // The shortest span bounds n, so no pointer below runs past its span. 150 rows make blocks of
    // 64, 64 and 22; kPassRows is also the size of the arrays in ChartZInPasses, so no block may
    // be larger.
    const std::size_t n = std::min({rows.isMale.size(), rows.ageMonths.size(), rows.values.size(), scores.size()});
    for (std::size_t start = 0; start < n; start += kPassRows) {
        const std::size_t count = std::min(kPassRows, n - start);
        // Pointers to the start of the block, because ChartZInPasses counts its rows from 0 in
        // every block.
        const HostBool* isMale = rows.isMale.data() + start;
        const double* ages = rows.ageMonths.data() + start;
        const double* values = rows.values.data() + start;
        double* z = scores.data() + start;
        // codeOf runs once a row, in the first pass. That pass reads all inputs of the block
        // before the second writes z.
        ChartZInPasses(
            count,
            [&](std::size_t i) { return ChartRequest{codeOf(isMale[i], ages[i], values[i]), ages[i], values[i]}; }, z);
        // The conversion runs in place over the block just scored, with result tested once a block
        // and not once a row. A measurement of 0 is not rejected as negative: in the log form it
        // gives log(0) / S, which is infinite, and FiniteZ makes that InvalidZ.
        if (result == Result::FiniteZ) {
            for (std::size_t i = 0; i < count; ++i) z[i] = FiniteOr(z[i], InvalidZ);
        } else if (result == Result::Percentile) {
            // The same conversion ChartPercentile applies to its ChartZ; it also has to handle the
            // InvalidZ of rejected rows.
            for (std::size_t i = 0; i < count; ++i) z[i] = PercentileOrInvalid(z[i]);
        }
    }
}

}  // namespace

namespace spans {

// Each row brings its own chart code, so charts may be mixed within a block. The scores get no
// further conversion, as with Result::Z.
void ChartZ(std::span<const int> codes, std::span<const double> ageMonths, std::span<const double> values,
            std::span<double> z) noexcept {
    const std::size_t n = std::min({codes.size(), ageMonths.size(), values.size(), z.size()});
    for (std::size_t start = 0; start < n; start += kPassRows) {
        const int* c = codes.data() + start;
        const double* ages = ageMonths.data() + start;
        const double* v = values.data() + start;
        // The lambda holds references to this block's pointers, which is sound because
        // ChartZInPasses calls it only before returning.
        ChartZInPasses(
            std::min(kPassRows, n - start), [&](std::size_t i) { return ChartRequest{c[i], ages[i], v[i]}; },
            z.data() + start);
    }
}

// The chart code depends on the BMI as well as on sex and age, unlike the other measurements here,
// whose lambdas ignore the value.
void BmiZ(const ChartRows& rows, std::span<double> scores) noexcept {
    ScoreOnCharts(rows, scores, Result::Z,
                  [](HostBool isMale, double ageMonths, double bmi) { return BmiChartCode(isMale, ageMonths, bmi); });
}

void BmiPercentile(const ChartRows& rows, std::span<double> scores) noexcept {
    ScoreOnCharts(rows, scores, Result::Percentile,
                  [](HostBool isMale, double ageMonths, double bmi) { return BmiChartCode(isMale, ageMonths, bmi); });
}

// The height is left unnamed since it plays no part in choosing the chart; it is checked and
// scored in ChartZInPasses.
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

// Takes its code from LengthChartCode, as LenPercentile does, so both score a row on the same
// chart.
void LenZ(const ChartRows& rows, std::span<double> scores) noexcept {
    ScoreOnCharts(rows, scores, Result::FiniteZ,
                  [](HostBool isMale, double ageMonths, double) { return LengthChartCode(isMale, ageMonths); });
}

void WtZ(const ChartRows& rows, std::span<double> scores) noexcept {
    ScoreOnCharts(rows, scores, Result::FiniteZ,
                  [](HostBool isMale, double ageMonths, double) { return WeightChartCode(isMale, ageMonths); });
}

void OFCZ(const ChartRows& rows, std::span<double> scores) noexcept {
    ScoreOnCharts(rows, scores, Result::FiniteZ,
                  [](HostBool isMale, double ageMonths, double) { return HeadChartCode(isMale, ageMonths); });
}

}  // namespace spans
}  // namespace somatrix
