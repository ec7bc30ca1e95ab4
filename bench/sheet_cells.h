// sheet_cells.h - realistic worksheet arguments for one function, drawn once, and the libm calls they need.
#pragma once

#include "worksheet_functions.h"

#include <array>
#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

namespace somatrix::bench {

// The arguments of one cell, in the worksheet function's order.
using CellArguments = std::array<WorksheetValue, kMaxWorksheetArguments>;

// The libm calls a set of cells cannot avoid, with the arguments those cells would give them: the floor
// below which no implementation of the function can go.
struct LibmCalls {
    std::vector<std::pair<double, double>> pow;  // base, exponent
    std::vector<double> log;
    std::vector<double> exp;
    std::vector<double> log10;
    std::vector<double> expm1;
    std::vector<double> erfc;

    bool Empty() const noexcept {
        return pow.empty() && log.empty() && exp.empty() && log10.empty() && expm1.empty() && erfc.empty();
    }
};

struct SheetCells {
    std::vector<CellArguments> cells;
    LibmCalls floor;
};

// The share of a sheet's cells that the worksheet benchmarks and the formula sheet give a rejected argument
// (a function that rejects nothing has none): an age outside the chart, a measurement below its range.
inline constexpr double kSheetRejectedShare = 0.05;
// The span forms and the dependent calls are timed on accepted cells only, as their floors and chains are.
inline constexpr double kNoRejected = 0.0;

// count cells of the named worksheet function, as a research sheet holds them: valid ages spread over the
// function's range, both sexes, measurements spread around the chart's median at that age, and about
// rejectedShare of them, chosen at random, with one argument outside its range. The floor holds the libm
// calls of the accepted cells. The same seed gives the same cells. Stops the program where a cell drawn as
// accepted is rejected, or one drawn as rejected is not.
SheetCells DrawSheetCells(std::string_view function, std::size_t count, unsigned seed, double rejectedShare);

// One child's visit, every measurement drawn for the same age and sex: a row of a cohort file.
struct ChildRecord {
    bool isMale;
    double ageMonths;
    double heightCm, lengthCm, weightKg, headCm, bmi;
    double systolicMmHg, diastolicMmHg, heartRate, respRate;
};

// count records of children from birth to 18 years, the same for the same seed.
std::vector<ChildRecord> DrawChildRecords(std::size_t count, unsigned seed);

}  // namespace somatrix::bench
