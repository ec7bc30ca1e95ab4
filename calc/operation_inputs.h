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

// A ChartCode names one chart for one sex, male on the even code and female on the next. Codes 0 to 5 are
// the six groups of InfantChartTable and 8 to 13 those of ChildChartTable, so code / 8 tells the table
// and code % 8 the group; 6 and 7 name no chart. Codes 16 to 19 name the weight charts keyed by length
// (WeightForLengthTable, WeightForStatureTable), which ChartLmsByLength reads and the age charts' ChartLms
// does not.
enum ChartCode : int {
    kLengthForAgeCode = 0,
    kInfantWeightForAgeCode = 2,
    kHeadCircumferenceForAgeCode = 4,
    kStatureForAgeCode = 8,
    kChildWeightForAgeCode = 10,
    kBmiForAgeCode = 12,
    kWeightForLengthCode = 16,
    kWeightForStatureCode = 18,
};
inline constexpr int kChildChartCodeBase = 8;
inline constexpr int kFirstInfantCode = kLengthForAgeCode;
inline constexpr int kLastInfantCode = kHeadCircumferenceForAgeCode + 1;
inline constexpr int kFirstChildCode = kStatureForAgeCode;
inline constexpr int kLastChildCode = kBmiForAgeCode + 1;
inline constexpr int kFirstLengthChartCode = kWeightForLengthCode;
inline constexpr int kLastLengthChartCode = kWeightForStatureCode + 1;

inline int ChartCodeFor(int maleCode, HostBool isMale) noexcept { return IsTrue(isMale) ? maleCode : maleCode + 1; }

// The first and last ages of the child charts and the last of the infant charts; older ages are scored
// at the child charts' last.
inline constexpr double kChildChartStartAgeMonths = 24.0;
inline constexpr double kChildChartEndAgeMonths = 240.0;
inline constexpr double kInfantChartEndAgeMonths = 36.0;

// The ages the infant charts accept, 0 to 36 months, and the BMI the BMI operations accept, 2 to 200.
inline bool IsOutsideInfantAges(double ageMonths) noexcept {
    return IsBelowOrNaN(ageMonths, 0.0) || IsAboveOrNaN(ageMonths, kInfantChartEndAgeMonths);
}
inline constexpr double kMinBmi = 2.0;
inline constexpr double kMaxBmi = 200.0;
inline bool IsOutsideBmiBounds(double bmi) noexcept { return IsBelowOrNaN(bmi, kMinBmi) || IsAboveOrNaN(bmi, kMaxBmi); }

// Where the infant charts hand over to the child charts at 36 months. Weight for age takes the infant chart
// up to 36 months inclusive, although the child chart covers 24 months on; the height of blood pressure
// scores on the length chart (a length kHeightOffsetCm longer) below 36 months and on the stature chart from.
inline bool ScoresWeightOnInfantChart(double ageMonths) noexcept { return ageMonths <= kInfantChartEndAgeMonths; }
inline bool ScoresHeightOnLengthChart(double ageMonths) noexcept { return ageMonths < kInfantChartEndAgeMonths; }

// The weight-for-age chart of an age.
inline int WeightForAgeCode(HostBool isMale, double ageMonths) noexcept {
    return ChartCodeFor(ScoresWeightOnInfantChart(ageMonths) ? kInfantWeightForAgeCode : kChildWeightForAgeCode, isMale);
}

// Inside this band of L the log form, the power form's limit at L = 0, takes over; both bounds strict.
inline constexpr double kLogFormBand = 0.01;
inline bool UsesLogForm(double L) noexcept { return L > -kLogFormBand && L < kLogFormBand; }

// A standing height scores on the length chart as a length this much longer: the length medians exceed
// the stature medians by that much wherever the two charts overlap.
inline constexpr double kHeightOffsetCm = 0.8;

// A fraction as a percentage: percentiles from probabilities, a BMI over its 95th percentile.
inline constexpr double kPercentPerUnit = 100.0;

// The inch, 2.54 cm exactly, as CmFromIn and a column in inches take it.
inline constexpr double kCmPerInch = 2.54;

// Months to years: the double nearest to 1/12.
inline constexpr double kYearsPerMonth = 0.08333333333333333;

}  // namespace somatrix
