// charts.cpp - ChartEntry, ChartLms, ChartZ, ChartPercentile: LMS interpolated between the rows that bracket an age.
#include "growth_calculator.h"

#include "chart_lookup.h"
#include "percentile_from_z.h"
#include "tables/reference_tables.h"

#include <limits>

namespace somatrix {

using chart_lookup::ChartPoint;

// The two tables differ in row count but share the column count, so the row limit has to follow
// infant.
double GrowthCalculator::ChartEntry(bool infant, int row, int column) const noexcept {
    const int rowCount = infant ? kInfantChartTableRows : kChildChartTableRows;
    if (row < 0 || row >= rowCount || column < 0 || column >= kChartTableColumns) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    return infant ? InfantChartTable[row][column] : ChildChartTable[row][column];
}

// lms is written only on success; on false it keeps what the caller had in it.
bool GrowthCalculator::ChartLms(int code, double ageMonths, Lms& lms) const noexcept {
    ChartPoint point;
    if (!chart_lookup::LocateAge(code, ageMonths, point)) return false;
    lms = chart_lookup::InterpolateLms(point);
    return true;
}

// The order of the tests matters: ChartLms runs only for a value that is neither negative nor NaN,
// and ZFromVLMS, which validates nothing, only once lms is filled. ChartZInPasses repeats this
// arithmetic, so a change here must be made there too.
double GrowthCalculator::ChartZ(int code, double ageMonths, double value) const noexcept {
    Lms lms;
    if (IsBelowOrNaN(value, 0.0) || !ChartLms(code, ageMonths, lms)) return InvalidZ;
    return ZFromVLMS(value, lms.L, lms.M, lms.S);
}

double GrowthCalculator::ChartPercentile(int code, double ageMonths, double value) const noexcept {
    return PercentileOrInvalid(ChartZ(code, ageMonths, value));
}

}  // namespace somatrix
