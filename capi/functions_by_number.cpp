// functions_by_number.cpp - the worksheet functions chosen at run time, by number or by name.
#include "somatrix.h"
#include "table_call.h"

#include <cstring>
#include <limits>

namespace {

using somatrix::WorksheetFunction;
using somatrix::WorksheetFunctionTable;
using somatrix::WorksheetValue;

// Lets a C caller choose a worksheet function at run time. A function's number is its index in
// WorksheetFunctionTable, so the result of somatrix_find_function can be passed to the other
// calls. IsFunction and IsArgument check the indices before the table is read, and a bad index
// gives a null pointer, -1, 0 or NaN according to the return type. The two calling functions turn
// doubles into WorksheetValues and invoke the row with the shared calculator.
bool IsFunction(std::size_t function) noexcept { return function < WorksheetFunctionTable.size(); }
// IsFunction must come first: the && stops there, so the table is not indexed with a number out of
// range.
bool IsArgument(std::size_t function, int argument) noexcept {
    return IsFunction(function) && argument >= 0 && argument < WorksheetFunctionTable[function].argumentCount;
}

}  // namespace

extern "C" {

const char* somatrix_version(void) { return SOMATRIX_VERSION; }

size_t somatrix_function_count(void) { return WorksheetFunctionTable.size(); }

const char* somatrix_function_name(size_t function) {
    return IsFunction(function) ? WorksheetFunctionTable[function].name : nullptr;
}

long somatrix_find_function(const char* name) {
    if (name == nullptr) return -1;
    const WorksheetFunction* found = somatrix::FindWorksheetFunction(name, std::strlen(name));
    // The distance from the table's start is the number: a match at data() + 4 gives 4. A -1
    // passed on as a size_t becomes the largest value, which IsFunction rejects.
    return found == nullptr ? -1 : static_cast<long>(found - WorksheetFunctionTable.data());
}

int somatrix_argument_count(size_t function) {
    return IsFunction(function) ? WorksheetFunctionTable[function].argumentCount : -1;
}

const char* somatrix_argument_name(size_t function, int argument) {
    return IsArgument(function, argument) ? WorksheetFunctionTable[function].arguments[argument].name : nullptr;
}

// Gives 0 both for a numeric argument and for an index out of range; somatrix_argument_count tells
// them apart.
int somatrix_argument_is_boolean(size_t function, int argument) {
    return IsArgument(function, argument) &&
           somatrix::ArgumentKindOf(WorksheetFunctionTable[function], argument) == somatrix::ArgumentKind::Boolean;
}

const char* somatrix_function_help(size_t function) {
    return IsFunction(function) ? WorksheetFunctionTable[function].help : nullptr;
}

double somatrix_function_sentinel(size_t function) {
    return IsFunction(function) ? WorksheetFunctionTable[function].sentinel : std::numeric_limits<double>::quiet_NaN();
}

double somatrix_call(size_t function, const double* arguments) {
    if (!IsFunction(function)) return std::numeric_limits<double>::quiet_NaN();
    const WorksheetFunction& row = WorksheetFunctionTable[function];
    WorksheetValue args[somatrix::kMaxWorksheetArguments] = {};
    for (int i = 0; i < row.argumentCount; ++i) args[i] = somatrix::ArgumentFromNumber(row, i, arguments[i]);
    return row.invoke(somatrix::capi::kCalculator, args);
}

void somatrix_call_array(size_t function, size_t n, const double* const* arguments, double* result) {
    if (!IsFunction(function)) {
        // Every result is still written, so the caller's array holds NaN rather than whatever was
        // there before.
        for (size_t i = 0; i < n; ++i) result[i] = std::numeric_limits<double>::quiet_NaN();
        return;
    }
    const WorksheetFunction& row = WorksheetFunctionTable[function];
    WorksheetValue args[somatrix::kMaxWorksheetArguments] = {};
    for (size_t i = 0; i < n; ++i) {
        // Columns come first, then rows: arguments[k][i] is argument k of call i. The same args
        // array serves all rows, since each row overwrites the entries the function uses.
        for (int k = 0; k < row.argumentCount; ++k) args[k] = somatrix::ArgumentFromNumber(row, k, arguments[k][i]);
        result[i] = row.invoke(somatrix::capi::kCalculator, args);
    }
}

}  // extern "C"
