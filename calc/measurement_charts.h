// measurement_charts.h - the chart each growth measurement is scored on at an age, or none where its
// operation rejects the row; shared by the one-call and the span forms so both reject alike.
#pragma once

#include "growth_calculator.h"
#include "operation_inputs.h"

namespace somatrix {

// No chart: ChartLms refuses it, so ChartZ gives InvalidZ and ChartPercentile InvalidPct.
inline constexpr int kNoChartCode = -1;

inline bool IsRejectedBmiInput(double ageMonths, double bmi) noexcept {
    return IsOutsideBmiBounds(bmi) || IsBelowOrNaN(ageMonths, kChildChartStartAgeMonths);
}

inline int BmiChartCode(HostBool isMale, double ageMonths, double bmi) noexcept {
    return IsRejectedBmiInput(ageMonths, bmi) ? kNoChartCode : ChartCodeFor(kBmiForAgeCode, isMale);
}

inline int StatureChartCode(HostBool isMale, double ageMonths) noexcept {
    return IsBelowOrNaN(ageMonths, kChildChartStartAgeMonths) ? kNoChartCode
                                                              : ChartCodeFor(kStatureForAgeCode, isMale);
}

inline int LengthChartCode(HostBool isMale, double ageMonths) noexcept {
    return IsOutsideInfantAges(ageMonths) ? kNoChartCode : ChartCodeFor(kLengthForAgeCode, isMale);
}

inline int WeightChartCode(HostBool isMale, double ageMonths) noexcept {
    return IsBelowOrNaN(ageMonths, 0.0) ? kNoChartCode : WeightForAgeCode(isMale, ageMonths);
}

inline int HeadChartCode(HostBool isMale, double ageMonths) noexcept {
    return IsOutsideInfantAges(ageMonths) ? kNoChartCode : ChartCodeFor(kHeadCircumferenceForAgeCode, isMale);
}

}  // namespace somatrix
