// worksheet_functions.h - the seventeen worksheet functions, held once: the add-in registers them from
// this table, and the command line lists and calls them from it.
#pragma once

#include "growth_calculator.h"

#include <cstddef>
#include <limits>

namespace somatrix {

inline constexpr int kMaxWorksheetArguments = 5;
inline constexpr int kWorksheetFunctionCount = 17;

// One argument as the host hands it over: a double for type letter 'B', a boolean slot for 'A'.
struct WorksheetValue {
    double number = 0.0;
    HostBool flag = 0;
};

struct WorksheetArgument {
    const char* name;  // as in the calculator: ageMonths, heightCm, isMale
    const char* unit;  // "months", "cm", "TRUE = male"
    const char* help;  // what the argument is, its unit and the range accepted, for the Insert Function dialog
};

// What a worksheet function returns; the scorer writes and the tests compare each kind by its own rule.
enum class ResultKind {
    Percentile,   // 0 to 100 in steps of 0.1, InvalidPct when rejected
    ZScore,       // InvalidZ when rejected
    Measurement,  // in the unit of the measurement: cm, kg, kg/m2
    Ratio,        // a measurement over a reference value
};

// The sentinel of a function that rejects nothing.
inline constexpr double kNoSentinel = std::numeric_limits<double>::quiet_NaN();

struct WorksheetFunction {
    const char* name;      // the export, the registered procedure and the name typed in cells
    const char* typeText;  // the host's notation: result letter, '!' for volatile, one letter an argument
    int ordinal;           // the export ordinal of the add-in
    int argumentCount;
    WorksheetArgument arguments[kMaxWorksheetArguments];
    const char* result;    // what the function returns, with its range
    const char* rejected;  // what rejected input returns
    ResultKind kind;
    double sentinel;       // what rejected input returns, kNoSentinel if nothing is rejected
    const char* help;      // one line for the Insert Function dialog
    double (*invoke)(const GrowthCalculator& calculator, const WorksheetValue* args) noexcept;
};

// In registration order: row i is registered i-th and a refused row is reported with index i.
extern const WorksheetFunction WorksheetFunctionTable[kWorksheetFunctionCount];

// Case-insensitive lookup by name, as the spreadsheet matches function names; null if unknown.
const WorksheetFunction* FindWorksheetFunction(const char* name, std::size_t length) noexcept;

}  // namespace somatrix
