// worksheet.h - the worksheet functions as the host calls them, and the one calculator behind them.
#pragma once

#include "growth_calculator.h"
#include "worksheet_functions.h"
#include "worksheet_exports.h"
#include "xloper.h"

namespace somatrix {

// The call of row `row` of WorksheetFunctionTable on the one calculator; every entry point ends here.
double CallWorksheetFunction(int row, const WorksheetValue* args) noexcept;

}  // namespace somatrix
