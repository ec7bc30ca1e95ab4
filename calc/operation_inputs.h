// operation_inputs.h - how the operations read their arguments (host booleans, chart codes, bounds, years)
// and hand back a result the arithmetic could not hold.
#pragma once

#include "growth_calculator.h"

#include <cmath>

namespace somatrix {

// Only the low byte of the host's boolean slot counts: 256 is FALSE, 1 and 255 are TRUE.
inline bool IsTrue(HostBool flag) noexcept { return (flag & 0xFFu) != 0; }

// Bound tests that also reject NaN: a NaN compares false with every bound, so each test is written as the
// negation of what an accepted argument satisfies.
inline bool IsBelowOrNaN(double x, double bound) noexcept { return !(x >= bound); }
inline bool IsAtMostOrNaN(double x, double bound) noexcept { return !(x > bound); }
inline bool IsAboveOrNaN(double x, double bound) noexcept { return !(x <= bound); }

// A score that overflowed, or met infinities of both signs, or a zero measurement in the log form, is no
// score: the host shows an infinite or NaN result as an error value, which no input may produce here.
inline double FiniteOr(double result, double sentinel) noexcept { return std::isfinite(result) ? result : sentinel; }

// ChartCodes of the male charts; the female chart of each is the next code.
inline constexpr int kLengthForAgeCode = 0;
inline constexpr int kInfantWeightForAgeCode = 2;
inline constexpr int kHeadCircumferenceForAgeCode = 4;
inline constexpr int kStatureForAgeCode = 8;
inline constexpr int kChildWeightForAgeCode = 10;
inline constexpr int kBmiForAgeCode = 12;

inline int ChartCodeFor(int maleCode, HostBool isMale) noexcept { return IsTrue(isMale) ? maleCode : maleCode + 1; }

// The first age of the child charts and the last of the infant charts.
inline constexpr double kChildChartStartAgeMonths = 24.0;
inline constexpr double kInfantChartEndAgeMonths = 36.0;

// Months to years: the double nearest to 1/12.
inline constexpr double kYearsPerMonth = 0.08333333333333333;

}  // namespace somatrix
