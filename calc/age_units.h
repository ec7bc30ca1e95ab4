// age_units.h - the lengths of the units ages are counted in, as the calculator and the scorer take them.
#pragma once

namespace somatrix {

// The mean Gregorian month: 365.25 / 12 days.
inline constexpr double kDaysPerMonth = 30.4375;
inline constexpr double kDaysPerWeek = 7.0;

}  // namespace somatrix
