// worksheet_spans.h - the span form (chart_spans.h) of a worksheet function, found from its table row, for
// the array calls of the C library and the Python and R packages: the same doubles as a call a row, faster.
#pragma once

#include "chart_spans.h"
#include "worksheet_row.h"

#include <span>

namespace somatrix {

// The span form of a row whose arguments are (isMale, a number, a number): ChartRows or LengthRows read as
// the same three spans. Null where the row has no span form.
using WorksheetSpanForm = void (*)(std::span<const HostBool> isMale, std::span<const double> first,
                                   std::span<const double> second, std::span<double> scores) noexcept;
WorksheetSpanForm SpanFormOf(const WorksheetFunction& function) noexcept;

}  // namespace somatrix
