// charts.cpp - ChartEntry, ChartZ, ChartPercentile: LMS interpolated between the rows that bracket an age.
#include "growth_calculator.h"
#include "operation_inputs.h"
#include "round_half_up.h"
#include "tables/reference_tables.h"

#include <algorithm>
#include <limits>

namespace somatrix {
namespace {

using ChartRows = const double (*)[kChartTableColumns];

constexpr double kWholeMonthScale = 1.0;  // RoundHalfUp to 0 decimals

struct ChartTable {
    ChartRows rows;
    int firstAgeMonths;  // the age of row 0, whole
    int lastRow;
};

constexpr ChartTable kInfantChart{InfantChartTable, 0, kInfantChartTableRows - 1};
constexpr ChartTable kChildChart{ChildChartTable, static_cast<int>(kChildChartStartAgeMonths),
                                 kChildChartTableRows - 1};

}  // namespace

double GrowthCalculator::ChartEntry(bool infant, int row, int column) const noexcept {
    const int rowCount = infant ? kInfantChartTableRows : kChildChartTableRows;
    if (row < 0 || row >= rowCount || column < 0 || column >= kChartTableColumns) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    return infant ? InfantChartTable[row][column] : ChildChartTable[row][column];
}

bool GrowthCalculator::ChartLms(int code, double ageMonths, Lms& lms) const noexcept {
    if (IsBelowOrNaN(ageMonths, 0.0)) return false;
    ChartTable table;
    int group;
    double age = ageMonths;
    if (code >= kFirstInfantCode && code <= kLastInfantCode) {
        if (age > kInfantChartEndAgeMonths) return false;
        table = kInfantChart;
        group = code - kFirstInfantCode;
    } else if (code >= kFirstChildCode && code <= kLastChildCode) {
        // The child table has no rows before 24 months; older ages are scored at 240 months.
        if (age < kChildChartStartAgeMonths) return false;
        age = std::min(age, kChildChartEndAgeMonths);
        table = kChildChart;
        group = code - kFirstChildCode;
    } else {
        return false;
    }
    // The age now lies within the table's range, so the whole month fits an int and both rows exist. Rows
    // sit at half months: whole month n selects the row of age n - 0.5 and the next one.
    const int n = static_cast<int>(RoundHalfUpInIntRange(age, kWholeMonthScale));
    const int r0 = std::min(n - table.firstAgeMonths, table.lastRow);
    const int r1 = std::min(r0 + 1, table.lastRow);
    const double* row0 = table.rows[r0];
    const double* row1 = table.rows[r1];
    // Rows are a month apart, half a month at either end of the table: dividing by that step is multiplying
    // by its inverse, 2 or 1, the same double and off the score's critical path.
    const double rowsPerMonth = (r0 == 0 || r1 == table.lastRow) ? 2.0 : 1.0;
    const double t = (age - row0[0]) * rowsPerMonth;
    const int column = ChartLColumn(group);
    lms.L = row0[column] + (row1[column] - row0[column]) * t;
    lms.M = row0[column + 1] + (row1[column + 1] - row0[column + 1]) * t;
    lms.S = row0[column + 2] + (row1[column + 2] - row0[column + 2]) * t;
    return true;
}

double GrowthCalculator::ChartZ(int code, double ageMonths, double value) const noexcept {
    Lms lms;
    if (IsBelowOrNaN(value, 0.0) || !ChartLms(code, ageMonths, lms)) return InvalidZ;
    return ZFromVLMS(value, lms.L, lms.M, lms.S);
}

double GrowthCalculator::ChartPercentile(int code, double ageMonths, double value) const noexcept {
    const double z = ChartZ(code, ageMonths, value);
    // Only a score above InvalidZ is a score: -inf (a zero measurement where L < 0.01) and NaN are not.
    if (z > InvalidZ) return PctFromZ(z);
    return InvalidPct;
}

}  // namespace somatrix
