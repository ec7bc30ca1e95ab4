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

    bool Empty() const noexcept { return pow.empty() && log.empty() && exp.empty() && log10.empty(); }
};

struct SheetCells {
    std::vector<CellArguments> cells;
    LibmCalls floor;
};

// count cells of the named worksheet function, as a research sheet holds them: valid ages spread over the
// function's range, both sexes, measurements spread around the chart's median at that age. The same seed
// gives the same cells.
SheetCells DrawSheetCells(std::string_view function, std::size_t count, unsigned seed);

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
