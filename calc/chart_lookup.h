// chart_lookup.h - where an age falls in a chart and the L, M and S there: the lookup behind ChartLms,
// ChartZ and the span forms, inline so that a pass over many rows holds no call.
#pragma once

#include "growth_calculator.h"
#include "operation_inputs.h"
#include "round_half_up.h"
#include "tables/reference_tables.h"

#include <algorithm>
#include <limits>

namespace somatrix::chart_lookup {

using TableRows = const double (*)[kChartTableColumns];

inline constexpr double kWholeMonthScale = 1.0;  // RoundHalfUp to 0 decimals

struct ChartTable {
    TableRows rows;
    int firstAgeMonths;  // the age of row 0, whole
    int lastRow;
    int firstCode;
    double lowestAgeMonths;   // the ages the table scores; older ones are scored at oldestScoredAgeMonths
    double highestAgeMonths;
    double oldestScoredAgeMonths;
};

// The infant table ends at 36 months; the child table has no rows before 24 months, and scores older ages
// at 240 months.
inline constexpr ChartTable kInfantChart{InfantChartTable,        0,   kInfantChartTableRows - 1,
                                         kFirstInfantCode,        0.0, kInfantChartEndAgeMonths,
                                         kInfantChartEndAgeMonths};
inline constexpr ChartTable kChildChart{ChildChartTable,
                                        static_cast<int>(kChildChartStartAgeMonths),
                                        kChildChartTableRows - 1,
                                        kFirstChildCode,
                                        kChildChartStartAgeMonths,
                                        std::numeric_limits<double>::infinity(),
                                        kChildChartEndAgeMonths};
inline constexpr ChartTable kChartTables[] = {kInfantChart, kChildChart};

// Where an age falls in a chart: the rows that bracket it, the fraction between them and the group's L column.
struct ChartPoint {
    const double* row0;
    const double* row1;
    double t;
    int column;
};

// False for an unknown code or an age outside the chart (child charts hold ages past 240 at 240).
inline bool LocateAge(int code, double ageMonths, ChartPoint& point) noexcept {
    const bool infant = code >= kFirstInfantCode && code <= kLastInfantCode;
    if (!infant && !(code >= kFirstChildCode && code <= kLastChildCode)) return false;
    // The table is picked by index rather than by a branch: a column of mixed ages (weight for age) would
    // mispredict it.
    const ChartTable& table = kChartTables[infant ? 0 : 1];
    if (IsBelowOrNaN(ageMonths, table.lowestAgeMonths) || ageMonths > table.highestAgeMonths) return false;
    const double age = std::min(ageMonths, table.oldestScoredAgeMonths);
    const int group = code - table.firstCode;
    // The age now lies within the table's range, so the whole month fits an int and both rows exist. Rows
    // sit at half months: whole month n selects the row of age n - 0.5 and the next one.
    const int n = static_cast<int>(RoundHalfUpInIntRange(age, kWholeMonthScale));
    const int r0 = std::min(n - table.firstAgeMonths, table.lastRow);
    const int r1 = std::min(r0 + 1, table.lastRow);
    point.row0 = table.rows[r0];
    point.row1 = table.rows[r1];
    // Rows are a month apart, half a month at either end of the table: dividing by that step is multiplying
    // by its inverse, 2 or 1, the same double and off the score's critical path.
    const double rowsPerMonth = (r0 == 0 || r1 == table.lastRow) ? 2.0 : 1.0;
    point.t = (age - point.row0[0]) * rowsPerMonth;
    point.column = ChartLColumn(group);
    return true;
}

inline Lms InterpolateLms(const ChartPoint& point) noexcept {
    const double* row0 = point.row0;
    const double* row1 = point.row1;
    const int column = point.column;
    const double t = point.t;
    return {row0[column] + (row1[column] - row0[column]) * t,
            row0[column + 1] + (row1[column + 1] - row0[column + 1]) * t,
            row0[column + 2] + (row1[column + 2] - row0[column + 2]) * t};
}

}  // namespace somatrix::chart_lookup
