// table_call.h - how the C library's entry points reach the function table: one call a row, or n calls.
#pragma once

#include "worksheet_functions.h"
#include "worksheet_spans.h"

#include <cstddef>

namespace somatrix::capi {

// The calculator holds no data; one constant serves every call.
inline constexpr GrowthCalculator kCalculator{};

// A C boolean is converted as the spreadsheet converts a cell before the call: nonzero is TRUE.
inline WorksheetValue Flag(int value) noexcept { return {0.0, HostFlagOf(value)}; }
inline WorksheetValue Number(double value) noexcept { return {value, 0}; }

// The argument arrays of an array call.
struct Flags {
    const int* values;
    WorksheetValue At(std::size_t i) const noexcept { return Flag(values[i]); }
};
struct Numbers {
    const double* values;
    WorksheetValue At(std::size_t i) const noexcept { return Number(values[i]); }
};

// Row is a constant, so the call is the operation's own, not one through the table's pointer.
template <std::size_t Row, class... Values>
double CallRow(Values... values) noexcept {
    constexpr WorksheetInvoke invoke = WorksheetFunctionTable[Row].invoke;
    const WorksheetValue args[] = {values...};
    return invoke(kCalculator, args);
}

// The rows through the function's span form, where it has one (a boolean and two numbers): the same
// doubles as a call a row, with the rows' work overlapped. The booleans are converted a block at a time,
// so nothing is allocated.
inline bool CallSpanForm(const WorksheetFunction& function, std::size_t n, double* result, Flags isMale,
                         Numbers first, Numbers second) noexcept {
    const WorksheetSpanForm form = SpanFormOf(function);
    if (form == nullptr) return false;
    constexpr std::size_t kBlock = 1024;
    HostBool flags[kBlock];
    for (std::size_t start = 0; start < n; start += kBlock) {
        const std::size_t count = n - start < kBlock ? n - start : kBlock;
        for (std::size_t i = 0; i < count; ++i) flags[i] = isMale.values[start + i] != 0 ? 1 : 0;
        form({flags, count}, {first.values + start, count}, {second.values + start, count}, {result + start, count});
    }
    return true;
}

template <class... Columns>
bool CallSpanForm(const WorksheetFunction&, std::size_t, double*, Columns...) noexcept {
    return false;
}

template <std::size_t Row, class... Columns>
void CallRows(std::size_t n, double* result, Columns... columns) noexcept {
    if (CallSpanForm(WorksheetFunctionTable[Row], n, result, columns...)) return;
    constexpr WorksheetInvoke invoke = WorksheetFunctionTable[Row].invoke;
    for (std::size_t i = 0; i < n; ++i) {
        const WorksheetValue args[] = {columns.At(i)...};
        result[i] = invoke(kCalculator, args);
    }
}

}  // namespace somatrix::capi
