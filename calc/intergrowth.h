// intergrowth.h - the INTERGROWTH-21st standards: newborn size for gestational age (24+0 to 42+6 weeks) and
// the postnatal growth of preterm infants (27 to 64 weeks' postmenstrual age), and the gestational ages and
// corrected ages they are read at.
#pragma once

#include "age_units.h"
#include "growth_calculator.h"
#include "tables/intergrowth_tables.h"

namespace somatrix {

// Gestational age in the functions: whole weeks 24 to 42 and days 0 to 6, taken as completed days,
// floor(weeks × 7 + days), so that decimal weeks (34.5) fall on the day they have reached.
inline constexpr double kIgFirstGaWeek = 24.0;
inline constexpr double kIgLastGaWeek = 42.0;
inline constexpr double kIgLastGaDayOfWeek = 6.0;
inline constexpr int kIgFirstNewbornDay = 168;  // 24+0
static_assert(kIgLastNewbornDay == 42 * kDaysPerWeek + 6);

// The completed gestational day of weeks + days; false for either outside its range or NaN.
bool IgGestationalDay(double gaWeeks, double gaDays, int& day) noexcept;

// A measurement is above 0 and at most 1000 (kg or cm): beyond that the skew t's tail, and so its Z-score,
// would leave the doubles, and no newborn or infant measures anything near it.
inline constexpr double kIgMaxMeasurement = 1000.0;
inline bool IsIgMeasurement(double value) noexcept { return value > 0.0 && value <= kIgMaxMeasurement; }

// A measurement's Z-score and percentile (0 to 100, unrounded); InvalidZ and InvalidPct when rejected.
struct IgScore {
    double z;
    double percentile;
};

// A newborn measurement (kg or cm, above 0 and at most 1000) at a gestational day 168 to 300: the very-preterm
// normal equations to day 230, the day's skew t from 231 (33+0).
IgScore IgNewbornScore(IgNewbornMeasure measure, bool male, int day, double value) noexcept;
// The measurement at a percentile, 0 < percentile < 100; InvalidMeasurement when rejected or where the
// curve gives no measurement above 0.
double IgNewbornValue(IgNewbornMeasure measure, bool male, int day, double percentile) noexcept;

// The postmenstrual ages of the postnatal standard, in weeks, and the lengths of its weight for length.
inline constexpr double kIgFirstPmaWeek = 27.0;
inline constexpr double kIgLastPmaWeek = 64.0;
inline constexpr double kIgFirstWflLengthCm = 35.0;
inline constexpr double kIgLastWflLengthCm = 65.0;
inline constexpr double kCmPerDm = 10.0;

// mu and sigma of an equation at its variable x (weeks, or decimetres of length).
struct IgNormal {
    double mu;
    double sigma;
};
IgNormal IgEquationAt(IgEquationId equation, bool male, double x) noexcept;

// A postnatal measurement scored on one of the postnatal equations at its x (the range checked by the
// caller): Z = (f(value) - mu) / sigma, f the log where the equation is on that scale.
IgScore IgEquationScore(IgEquationId equation, bool male, double x, double value) noexcept;

// A postnatal measurement (kg or cm) at a postmenstrual age 27 to 64 weeks; rejected outside or for a
// measurement outside 0 (excluded) to 1000.
IgScore IgPretermScore(IgEquationId equation, bool male, double pmaWeeks, double value) noexcept;

// Size for gestational age from the birth-weight percentile: small below the 10th, large above the 90th.
inline constexpr double kSmallBelowPercentile = 10.0;
inline constexpr double kLargeAbovePercentile = 90.0;
// InvalidCategory (-1) when rejected.
enum IgSizeCategory : int { kIgSizeRejected = -1, kIgSmall = 1, kIgAppropriate = 2, kIgLarge = 3 };
static_assert(static_cast<double>(kIgSizeRejected) == InvalidCategory);
int IgSizeCategoryOf(double weightPercentile) noexcept;

// Corrected age: for a birth before 37+0 weeks, the chronological age less the weeks short of 40+0 (in
// months of 30.4375 days) while the chronological age is under correctUntilMonths; otherwise the
// chronological age. Negative before term-equivalent age, returned as it is.
inline constexpr int kTermDay = 280;            // 40+0
inline constexpr int kFirstTermBirthDay = 259;  // 37+0
inline constexpr double kCorrectUntilMonths = 24.0;
// CorrectedAgeMonths takes ages of 0 to 100 years.
inline constexpr double kMaxChronologicalAgeMonths = 1200.0;
double CorrectedAge(double ageMonths, int gestationalDay, double correctUntilMonths) noexcept;

// The postmenstrual age in weeks of a child born at gestationalDay at a chronological age in months.
double PostmenstrualWeeks(double ageMonths, int gestationalDay) noexcept;

}  // namespace somatrix
