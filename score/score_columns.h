// score_columns.h - the score columns `somatrix score` can add: one entry each, in the order they appear.
#pragma once

#include "biv_flags.h"
#include "growth_calculator.h"
#include "score_row.h"
#include "worksheet_functions.h"

#include <cstddef>
#include <span>

namespace somatrix {

// The ages a reference describes, in months: from fromMonths, up to toMonths (included or not). Outside
// it a score is left empty unless --extrapolate is given.
struct AgeRange {
    double fromMonths;
    double toMonths;
    bool toIncluded;

    bool Contains(double ageMonths) const noexcept {
        return ageMonths >= fromMonths && (ageMonths < toMonths || (toIncluded && ageMonths == toMonths));
    }
};

struct ScoreColumn {
    const char* name;      // the column's header
    const WorksheetFunction* function;  // the row of the function whose value it holds: result kind, sentinel
    unsigned needs;        // Bit(Quantity) of every input the call reads
    unsigned unlessInput;  // not added when the file has a column for one of these (BmiCompute beside a bmi)
    const char* reference;      // for the help
    AgeRange population;
    const char* populationText;  // "2 to 20 years (24 to 240 months)"
    double (*call)(const GrowthCalculator& calculator, const ScoreRow& row) noexcept;
    // The Z-score column of the same chart, age and value, or null. Wherever that column holds a finite
    // score above InvalidZ it is the chart's ChartZ, and this percentile is PctFromZ of it, so that the
    // chart is read once for both.
    const char* percentileOfZ = nullptr;
    // For an implausible-value flag: the modified Z-score column it is read from (same inputs and ages,
    // just before it) and the measure whose cut-offs apply. Where that column holds a score the flag is
    // BivFlagCell of it, read from there; function is that column's, whose sentinel the flag shares.
    const char* flagOf = nullptr;
    BivMeasure flagMeasure = BivMeasure::Weight;
    // A column of names: the cell is valueNames[result] (the reference that scored the row).
    const char* const* valueNames = nullptr;
    // The worksheet functions reject every age outside the population, so --extrapolate adds nothing.
    bool agesFixed = false;
};

// A flag cell: -1 (implausibly low), 0 or 1 (implausibly high) for a modified Z-score, and InvalidZ, no
// flag, where the modified Z-score is no score.
inline double BivFlagCell(BivMeasure measure, double modifiedZ) noexcept {
    return modifiedZ > InvalidZ ? static_cast<double>(BivFlag(measure, modifiedZ)) : InvalidZ;
}

// Every score column, in output order.
std::span<const ScoreColumn> ScoreColumns() noexcept;

// True for a column scored against the CDC's growth charts, which another growth reference replaces.
bool IsCdcGrowthColumn(const ScoreColumn& column) noexcept;

// More than any table here will hold: the scorer keeps per-row arrays of this size.
inline constexpr std::size_t kMaxScoreColumns = 64;

}  // namespace somatrix
