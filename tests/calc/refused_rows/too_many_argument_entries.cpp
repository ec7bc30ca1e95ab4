// too_many_argument_entries.cpp - must not compile: HRZ takes two numbers and the row names a flag besides.
#include "worksheet_functions.h"

namespace somatrix::worksheet_table {

constexpr WorksheetFunction kRow = Row<&GrowthCalculator::HRZ>(
    "HRZ", {kIsMale, kBpAge, kBpHeightCm},
    {.result = "heart-rate Z-score", .rejected = "-10000", .kind = ResultKind::ZScore, .libm = Libm::Log10,
     .sentinel = InvalidZ, .help = "Heart-rate Z-score"});

}  // namespace somatrix::worksheet_table
