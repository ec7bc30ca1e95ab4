// too_few_argument_entries.cpp - must not compile: BmiZ takes three arguments and the row names two.
#include "worksheet_functions.h"

namespace somatrix::worksheet_table {

constexpr WorksheetFunction kRow = Row<&GrowthCalculator::BmiZ>(
    "BmiZ", {kIsMale, kChildAge},
    {.result = "BMI-for-age Z-score", .rejected = "-10000", .kind = ResultKind::ZScore, .libm = Libm::PowLogExp,
     .sentinel = InvalidZ, .help = "BMI-for-age Z-score"});

}  // namespace somatrix::worksheet_table
