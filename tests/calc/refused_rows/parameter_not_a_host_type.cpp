// parameter_not_a_host_type.cpp - must not compile: ChartEntry takes a bool and two ints, which the host has
// no type letter for (it passes a boolean as a 32-bit HostBool slot, a number as a double).
#include "worksheet_functions.h"

namespace somatrix::worksheet_table {

constexpr WorksheetFunction kRow = Row<&GrowthCalculator::ChartEntry>(
    "ChartEntry", {kIsMale, kChildAge, kBmi},
    {.result = "a chart cell", .rejected = "NaN", .kind = ResultKind::Measurement, .libm = Libm::None,
     .sentinel = kNoSentinel, .help = "A chart cell"});

}  // namespace somatrix::worksheet_table
