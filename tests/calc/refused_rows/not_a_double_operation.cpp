// not_a_double_operation.cpp - must not compile: ScoreExtendedBmi returns three scores, not the one double a
// worksheet function gives.
#include "worksheet_functions.h"

namespace somatrix::worksheet_table {

constexpr WorksheetFunction kRow = Row<&GrowthCalculator::ScoreExtendedBmi>(
    "ScoreExtendedBmi", {kIsMale, kExtendedBmiAge, kBmi},
    {.result = "three scores", .rejected = "-10000", .kind = ResultKind::ZScore, .libm = Libm::Erfc,
     .sentinel = InvalidZ, .help = "Three scores"});

}  // namespace somatrix::worksheet_table
