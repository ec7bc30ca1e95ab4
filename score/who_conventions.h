// who_conventions.h - the WHO's measurement conventions for a row: the position a length or height was
// measured in, the 0.7 cm between the two, and which weight-for-length or -height table a row is read on.
#pragma once

#include "column_mapping.h"
#include "score_row.h"

namespace somatrix {

// The WHO takes a standing height before 9 months (273.9 days, so before day 274) as of unknown position.
inline constexpr int kWhoFirstStandingDay = 274;
// Without an age or a position, the WHO reads a measurement under 87 cm on its weight-for-length table.
inline constexpr double kWhoLengthTableBelowCm = 87.0;

// What the position did to a row's length or height.
enum class PositionOutcome { None, Kept, Raised, Lowered, SetAside };

// With a position and an age: a standing height before day 731 becomes a recumbent length 0.7 cm longer,
// a lying length from day 731 a standing height 0.7 cm shorter, held in Height (where the row has it) and in
// Length before day 731, Stature from day 731, so that every length- or height-based score reads it. A
// standing height before day 274 is set aside instead: the position is cleared, and WhoPositionFlag says so.
PositionOutcome ApplyWhoPosition(ScoreRow& row) noexcept;

// The length or height as the WHO's charts expect it at the row's age: a recumbent length before day 731,
// a standing height from day 731, 0.7 cm moved where the other was measured. False without an age or
// either measurement.
bool WhoLengthOrHeight(const ScoreRow& row, double& cm) noexcept;

// Where the row is read on the weight-for-length (true) or weight-for-height table, and at which cm: by the
// day (to day 730 the length table) with the length or height of WhoLengthOrHeight; without an age by the
// position, else by the kind of the column (a length column, --height-is-length, --height-is-stature), else
// by the measurement itself (under 87 cm the length table), unmoved. False without a measurement.
bool WhoWeightForLengthTable(const ScoreRow& row, HeightConvention convention, bool& lengthTable, double& cm) noexcept;

}  // namespace somatrix
