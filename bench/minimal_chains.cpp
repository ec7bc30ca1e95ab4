// minimal_chains.cpp - each chart operation's arithmetic and nothing more, for timing beside the operation.
#include "minimal_chains.h"

#include "bp_regression.h"
#include "operation_inputs.h"
#include "percentile_from_z.h"
#include "tables/reference_tables.h"

#include <algorithm>
#include <cmath>

namespace somatrix::bench {
namespace {

using ChartRows = const double (*)[kChartTableColumns];

// Computes each chart operation along the shortest path from arguments to result. ChartZChain does
// the common work of finding two rows, interpolating L, M and S and transforming the value; the
// percentiles pass its result through PercentileChain, and the blood-pressure scores feed a height
// Z-score into a regression row. A Chart ties a table to the age of its first row and the index of
// its last. Ages are not checked, so callers must pass ones the chart covers: an age before the
// first row would give a negative index.
struct Chart {
    ChartRows rows;
    int firstAgeMonths;
    int lastRow;
};

constexpr Chart kInfantChart{InfantChartTable, 0, kInfantChartTableRows - 1};
constexpr Chart kChildChart{ChildChartTable, static_cast<int>(kChildChartStartAgeMonths), kChildChartTableRows - 1};


// The Z-score of a measurement on one chart, a male chart code given: the whole month, the two rows, the
// step between them, L, M and S, then the transform.
double ChartZChain(const Chart& chart, int maleCode, HostBool isMale, double age, double value) noexcept {
    const int group = ChartCodeFor(maleCode, isMale) % kChildChartCodeBase;
    // Adding a half and truncating rounds to the nearest month: 30.2 gives 30 and 30.6 gives 31.
    const int n = static_cast<int>(age + 0.5);
    const int r0 = std::min(n - chart.firstAgeMonths, chart.lastRow);
    // On the last row both indices are the same, so the differences below are zero and the step no
    // longer matters.
    const int r1 = std::min(r0 + 1, chart.lastRow);
    const double* row0 = chart.rows[r0];
    const double* row1 = chart.rows[r1];
    // The step from the first row and the step into the last are taken as half a month long, the
    // others as a month: an age 0.2 past its row gives 0.4 there and 0.2 elsewhere.
    const double t = (age - row0[0]) * ((r0 == 0 || r1 == chart.lastRow) ? 2.0 : 1.0);
    // L, M and S of a group lie in three adjacent columns, starting at this one.
    const int column = ChartLColumn(group);
    const double L = row0[column] + (row1[column] - row0[column]) * t;
    const double M = row0[column + 1] + (row1[column + 1] - row0[column + 1]) * t;
    const double S = row0[column + 2] + (row1[column + 2] - row0[column + 2]) * t;
    const double r = value / M;
    // The logarithm is the limit of the power form as L goes to 0, where the power form would
    // divide zero by zero.
    if (UsesLogForm(L)) return std::log(r) / S;
    return (std::pow(r, L) - 1.0) / (L * S);
}

// The area at |z| interpolated in the table, signed about 0.5, rounded to a thousandth, and the percentage of
// that thousandth read from the calculator's table of them (shorter than a conversion and a division).
double PercentileChain(double z) noexcept {
    using namespace percentile_from_z;
    const double a = std::fabs(z) * kAreaStepsPerUnitZ;
    // Holds for a |z| at or past the end of the table; the strict test below keeps i + 1 inside
    // it.
    double area = NormalAreaTable[kNormalAreaTableRows - 1];
    if (a < kNormalAreaTableRows - 1) {
        const int i = static_cast<int>(a);
        area = NormalAreaTable[i] + (NormalAreaTable[i + 1] - NormalAreaTable[i]) * (a - i);
    }
    // An area of 0.3 gives 0.8 for a positive z and 0.2 for a negative one.
    const double p = 0.5 + std::copysign(area, z);
    // The index is rounded by adding a half: 0.8413 becomes 841.
    return kPercentOfThousandths[static_cast<int>(p * kProbabilityScale + 0.5)];
}

// The child charts score older ages at their last.
double ChildChartZChain(int maleCode, HostBool isMale, double ageMonths, double value) noexcept {
    return ChartZChain(kChildChart, maleCode, isMale, std::min(ageMonths, kChildChartEndAgeMonths), value);
}

// Picks the chart by age for the blood-pressure scores. On the length chart a standing height is
// first shifted by kHeightOffsetCm.
double HeightZChain(HostBool isMale, double ageMonths, double heightCm) noexcept {
    if (ScoresHeightOnLengthChart(ageMonths)) {
        return ChartZChain(kInfantChart, kLengthForAgeCode, isMale, ageMonths, heightCm + kHeightOffsetCm);
    }
    return ChildChartZChain(kStatureForAgeCode, isMale, ageMonths, heightCm);
}

}  // namespace

double MinimalBmiZ(HostBool isMale, double ageMonths, double bmi) noexcept {
    return ChildChartZChain(kBmiForAgeCode, isMale, ageMonths, bmi);
}

double MinimalBmiPercentile(HostBool isMale, double ageMonths, double bmi) noexcept {
    return PercentileChain(MinimalBmiZ(isMale, ageMonths, bmi));
}

// Uses the child chart at every age, unlike HeightZChain, so the two can differ for ages scored on
// the length chart.
double MinimalHtZ(HostBool isMale, double ageMonths, double heightCm) noexcept {
    return FiniteOr(ChildChartZChain(kStatureForAgeCode, isMale, ageMonths, heightCm), InvalidZ);
}

// Starts from the chart's Z-score itself, not from MinimalHtZ, so the InvalidZ fallback never
// reaches the percentile.
double MinimalHtPercentile(HostBool isMale, double ageMonths, double heightCm) noexcept {
    return PercentileChain(ChildChartZChain(kStatureForAgeCode, isMale, ageMonths, heightCm));
}

double MinimalLenPercentile(HostBool isMale, double ageMonths, double lengthCm) noexcept {
    return PercentileChain(ChartZChain(kInfantChart, kLengthForAgeCode, isMale, ageMonths, lengthCm));
}

// The weight code changes together with the chart, since each chart has its own.
double MinimalWtPercentile(HostBool isMale, double ageMonths, double weightKg) noexcept {
    const double z = ScoresWeightOnInfantChart(ageMonths)
                         ? ChartZChain(kInfantChart, kInfantWeightForAgeCode, isMale, ageMonths, weightKg)
                         : ChildChartZChain(kChildWeightForAgeCode, isMale, ageMonths, weightKg);
    return PercentileChain(z);
}

double MinimalOFCPercentile(HostBool isMale, double ageMonths, double ofcCm) noexcept {
    return PercentileChain(ChartZChain(kInfantChart, kHeadCircumferenceForAgeCode, isMale, ageMonths, ofcCm));
}

// The distance from the expected pressure in units of the row's sigma: 120 against an expected 100
// with sigma 10 gives 2.
double MinimalBPZ(HostBool isMale, double ageMonths, double heightCm, HostBool isSystolic, double bpMmHg) noexcept {
    const double* row = RegressionRow(isMale, IsTrue(isSystolic));
    const double h = HeightZChain(isMale, ageMonths, heightCm);
    return FiniteOr((bpMmHg - ExpectedPressure(row, ageMonths, h)) / row[kBpSigma], InvalidZ);
}

// Divides by the 95th percentile pressure, always from the systolic row: if the expected pressure
// is 100 and the sigma term 16, a pressure of 116 gives 1.
double MinimalBPI(HostBool isMale, double ageMonths, double heightCm, double bpMmHg) noexcept {
    const double* row = RegressionRow(isMale, true);
    const double h = HeightZChain(isMale, ageMonths, heightCm);
    return FiniteOr(bpMmHg / (ExpectedPressure(row, ageMonths, h) + row[kBpSigma] * kSystolic95thPercentileZ),
                    InvalidZ);
}

}  // namespace somatrix::bench
