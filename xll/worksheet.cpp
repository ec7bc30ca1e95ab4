// worksheet.cpp - the one calculator the worksheet entry points (worksheet_exports.cpp) forward to.
#include "worksheet.h"

namespace somatrix {
namespace {

// The calculator holds no data: one constant, there before the module is loaded, serves every call.
constexpr GrowthCalculator kCalculator{};

}  // namespace

double CallWorksheetFunction(int row, const WorksheetValue* args) noexcept {
    return WorksheetFunctionTable[row].invoke(kCalculator, args);
}

}  // namespace somatrix
