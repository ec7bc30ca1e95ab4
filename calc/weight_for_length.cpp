// weight_for_length.cpp - weight for recumbent length and for stature: the charts keyed by a length in cm,
// interpolated between the rows that bracket it, and the Z-scores and percentiles scored on them.
#include "chart_passes.h"
#include "chart_spans.h"
#include "growth_calculator.h"
#include "operation_inputs.h"
#include "percentile_from_z.h"
#include "round_half_up.h"
#include "tables/reference_tables.h"

#include <algorithm>

namespace somatrix {
namespace {

using LengthChartRows = const double (*)[kLengthChartTableColumns];

constexpr double kWholeCmScale = 1.0;  // RoundHalfUp to 0 decimals

struct LengthChartTable {
    LengthChartRows rows;
    int lastRow;
};

constexpr LengthChartTable kWeightForLengthChart{WeightForLengthTable, kWeightForLengthTableRows - 1};
constexpr LengthChartTable kWeightForStatureChart{WeightForStatureTable, kWeightForStatureTableRows - 1};

// WtLenZ's and WtHtZ's score at the chart's L, M and S.
double ZAtLms(const GrowthCalculator& calculator, const Lms& lms, double weightKg) noexcept {
    return FiniteOr(calculator.ZFromVLMS(weightKg, lms.L, lms.M, lms.S), InvalidZ);
}

}  // namespace

bool GrowthCalculator::ChartLmsByLength(int code, double lengthCm, Lms& lms) const noexcept {
    if (code < kFirstLengthChartCode || code > kLastLengthChartCode) return false;
    const LengthChartTable table = code < kWeightForStatureCode ? kWeightForLengthChart : kWeightForStatureChart;
    const int group = code % 2;
    const double firstCm = table.rows[0][0];
    if (IsBelowOrNaN(lengthCm, firstCm) || IsAboveOrNaN(lengthCm, table.rows[table.lastRow][0])) return false;
    // Rows sit at half centimetres after the first, a whole one: whole cm n selects the row at n - 0.5 and
    // the next. The last row is itself the end of the range, so the last whole cm shares the last interval.
    const int n = static_cast<int>(RoundHalfUpInIntRange(lengthCm, kWholeCmScale));
    const int r0 = std::min(n - static_cast<int>(firstCm), table.lastRow - 1);
    const double* row0 = table.rows[r0];
    const double* row1 = table.rows[r0 + 1];
    // The first step is half a centimetre, every other one a whole: the division is exact either way.
    const double t = (lengthCm - row0[0]) / (row1[0] - row0[0]);
    lms = chart_lookup::InterpolateLms({row0, row1, t, ChartLColumn(group)});
    return true;
}

double GrowthCalculator::ChartZByLength(int code, double lengthCm, double weightKg) const noexcept {
    Lms lms;
    if (IsBelowOrNaN(weightKg, 0.0) || !ChartLmsByLength(code, lengthCm, lms)) return InvalidZ;
    return ZFromVLMS(weightKg, lms.L, lms.M, lms.S);
}

double GrowthCalculator::ChartPercentileByLength(int code, double lengthCm, double weightKg) const noexcept {
    return PercentileOrInvalid(ChartZByLength(code, lengthCm, weightKg));
}

double GrowthCalculator::WtLenZ(HostBool isMale, double lengthCm, double weightKg) const noexcept {
    return FiniteOr(ChartZByLength(ChartCodeFor(kWeightForLengthCode, isMale), lengthCm, weightKg), InvalidZ);
}

double GrowthCalculator::WtLenPercentile(HostBool isMale, double lengthCm, double weightKg) const noexcept {
    return ChartPercentileByLength(ChartCodeFor(kWeightForLengthCode, isMale), lengthCm, weightKg);
}

double GrowthCalculator::WtHtZ(HostBool isMale, double heightCm, double weightKg) const noexcept {
    return FiniteOr(ChartZByLength(ChartCodeFor(kWeightForStatureCode, isMale), heightCm, weightKg), InvalidZ);
}

double GrowthCalculator::WtHtPercentile(HostBool isMale, double heightCm, double weightKg) const noexcept {
    return ChartPercentileByLength(ChartCodeFor(kWeightForStatureCode, isMale), heightCm, weightKg);
}

namespace spans {

void WtLenZ(const LengthRows& rows, std::span<double> scores) noexcept {
    LengthChartInPasses(rows, scores, kWeightForLengthCode, ZAtLms);
}

void WtHtZ(const LengthRows& rows, std::span<double> scores) noexcept {
    LengthChartInPasses(rows, scores, kWeightForStatureCode, ZAtLms);
}

}  // namespace spans
}  // namespace somatrix
