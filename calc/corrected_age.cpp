// corrected_age.cpp - CorrectedAgeMonths: a preterm child's age counted from the day it would have been born
// at term (40+0 weeks), as its growth is plotted until 24 months; and its postmenstrual age.
#include "growth_calculator.h"
#include "intergrowth.h"
#include "operation_inputs.h"

namespace somatrix {

double CorrectedAge(double ageMonths, int gestationalDay, double correctUntilMonths) noexcept {
    if (gestationalDay >= kFirstTermBirthDay || !(ageMonths < correctUntilMonths)) return ageMonths;
    return ageMonths - static_cast<double>(kTermDay - gestationalDay) / kDaysPerMonth;
}

double PostmenstrualWeeks(double ageMonths, int gestationalDay) noexcept {
    return (gestationalDay + ageMonths * kDaysPerMonth) / kDaysPerWeek;
}

double GrowthCalculator::CorrectedAgeMonths(double ageMonths, double gaWeeks, double gaDays) const noexcept {
    int day;
    if (IsBelowOrNaN(ageMonths, 0.0) || IsAboveOrNaN(ageMonths, kMaxChronologicalAgeMonths) ||
        !IgGestationalDay(gaWeeks, gaDays, day)) {
        return InvalidZ;
    }
    return CorrectedAge(ageMonths, day, kCorrectUntilMonths);
}

}  // namespace somatrix
