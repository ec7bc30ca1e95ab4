// chart_passes.h - ChartZ of a block of rows in two passes: every row's lookup, then every row's pow and
// division. No row's pow waits for its own lookup, so the processor overlaps the pows of consecutive rows.
#pragma once

#include "chart_lookup.h"
#include "chart_spans.h"
#include "growth_calculator.h"
#include "operation_inputs.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <span>

namespace somatrix {

// What one row scores: a chart code (kNoChartCode or any code ChartLms refuses gives InvalidZ), an age
// and a measurement.
struct ChartRequest {
    int code;
    double ageMonths;
    double value;
};

// Rows of a block: their intermediates stay in the core's first-level cache.
inline constexpr std::size_t kPassRows = 64;

// z[i] = ChartZ of request(i) for each i below count, count at most kPassRows: the arithmetic of ChartLms and
// ZFromVLMS in the same order, so the same doubles.
template <typename Request>
inline void ChartZInPasses(std::size_t count, Request request, double* z) noexcept {
    double L[kPassRows], S[kPassRows], r[kPassRows];
    bool scored[kPassRows];
    // The rows that bracket each age, L, M and S interpolated there, and the measurement over M.
    for (std::size_t i = 0; i < count; ++i) {
        const ChartRequest q = request(i);
        chart_lookup::ChartPoint point;
        scored[i] = !IsBelowOrNaN(q.value, 0.0) && chart_lookup::LocateAge(q.code, q.ageMonths, point);
        if (!scored[i]) continue;
        const Lms lms = chart_lookup::InterpolateLms(point);
        L[i] = lms.L;
        S[i] = lms.S;
        r[i] = q.value / lms.M;
    }
    // log(r) / S in the log form, (r^L - 1) / (L S) in the power form, with one division whose operands are
    // chosen without a branch.
    for (std::size_t i = 0; i < count; ++i) {
        if (!scored[i]) {
            z[i] = InvalidZ;
            continue;
        }
        const bool logForm = UsesLogForm(L[i]);
        const double p = logForm ? std::log(r[i]) : std::pow(r[i], L[i]);
        z[i] = (logForm ? p : p - 1.0) / (logForm ? S[i] : L[i] * S[i]);
    }
}

// For each row: the L, M and S of its chart (maleCode's, or the girls' beside it) at its length
// (ChartLmsByLength), scored[i] false where a negative or NaN weight or the chart rejects the row; then
// score(lms, weight) for every scored row and InvalidZ for the rest, a block of kPassRows at a time, with no
// row's score waiting for its own lookup.
template <typename Score>
inline void LengthChartInPasses(const LengthRows& rows, std::span<double> out, int maleCode, Score score) noexcept {
    const GrowthCalculator calculator;
    const std::size_t n = std::min({rows.isMale.size(), rows.lengthCm.size(), rows.weightKg.size(), out.size()});
    for (std::size_t start = 0; start < n; start += kPassRows) {
        const std::size_t count = std::min(kPassRows, n - start);
        Lms lms[kPassRows];
        bool scored[kPassRows];
        for (std::size_t i = 0; i < count; ++i) {
            scored[i] = !IsBelowOrNaN(rows.weightKg[start + i], 0.0) &&
                        calculator.ChartLmsByLength(ChartCodeFor(maleCode, rows.isMale[start + i]),
                                                    rows.lengthCm[start + i], lms[i]);
        }
        for (std::size_t i = 0; i < count; ++i) {
            out[start + i] = scored[i] ? score(calculator, lms[i], rows.weightKg[start + i]) : InvalidZ;
        }
    }
}

}  // namespace somatrix
