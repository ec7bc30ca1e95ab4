// worksheet.cpp - the one calculator the worksheet entry points (worksheet_exports.cpp) forward to.
#include "worksheet.h"

namespace somatrix {
namespace {

// Written once at attach, before the host can call any export; never freed, it goes with the module.
const GrowthCalculator* calculator = nullptr;

}  // namespace

void CreateCalculator() { calculator = new GrowthCalculator; }

double CallWorksheetFunction(int row, const WorksheetValue* args) noexcept {
    return WorksheetFunctionTable[row].invoke(*calculator, args);
}

}  // namespace somatrix
