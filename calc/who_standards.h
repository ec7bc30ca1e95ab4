// who_standards.h - the WHO Child Growth Standards (2006), birth to 5 years, and the WHO Reference 2007, 5 to
// 19 years: the charts, how an age becomes a day or a month of the tables, the length/height convention and
// the limits beyond which a score is flagged.
#pragma once

#include "growth_calculator.h"

#include <cmath>

namespace somatrix {

// One WHO chart; the sex is a separate argument. The standards are by day of age but weight for length and
// for height, by length or height; the 2007 reference is by month of age.
enum class WhoChart : int {
    LengthHeightForAge,
    WeightForAge,
    HeadCircumferenceForAge,
    BmiForAge,
    WeightForLength,
    WeightForHeight,
    ArmCircumferenceForAge,     // days 91 to 1856
    TricepsSkinfoldForAge,      // days 91 to 1856
    SubscapularSkinfoldForAge,  // days 91 to 1856
    HeightForAge2007,           // 61 to 228 months
    WeightForAge2007,           // 61 to 120 months
    BmiForAge2007,              // 61 to 228 months
};
inline constexpr int kWhoChartCount = 12;

// The WHO's mean month of 30.4375 days; an age in months is scored on its day, rounded half up.
inline constexpr double kWhoDaysPerMonth = 30.4375;
inline constexpr int kWhoLastDay = 1856;

// Length/height-for-age and BMI-for-age hold recumbent length to day 730 and standing height from day 731.
inline constexpr int kWhoFirstHeightDay = 731;
// A child's recumbent length is taken as this much longer than the same child's standing height.
inline constexpr double kWhoLengthOverHeightCm = 0.7;

// Arm circumference and the skinfolds begin at 3 months, day 91.
inline constexpr int kWhoFirstSkinfoldDay = 91;

// The 2007 reference scores from 61 months, where the WHO's software leaves the 2006 standard, to its last
// whole month: 228 for height and BMI, 120 for weight. Between whole months L, M and S are interpolated.
inline constexpr double kWho2007FirstAgeMonths = 61.0;
inline constexpr double kWho2007LastHeightAgeMonths = 228.0;
inline constexpr double kWho2007LastWeightAgeMonths = 120.0;

// Weight-for-age, weight-for-length/height, BMI-for-age, arm circumference and the skinfolds (and the 2007
// weight and BMI) score beyond this on the WHO's restricted form, linear in the measurement at the spacing
// of the 2 and 3 SD curves.
inline constexpr double kWhoRestrictedBeyondZ = 3.0;

// The day of the tables an age falls on: ageMonths × 30.4375 rounded half up. False for a negative or NaN
// age and for a day past 1856.
bool WhoAgeDay(double ageMonths, int& day) noexcept;

// True where the age's day is one of recumbent length, before day 731: an age below 24 months (730.5
// days). False for NaN. The day rounded half up is below 731 exactly where the days are below 730.5.
inline bool IsWhoLengthDay(double ageMonths) noexcept {
    return ageMonths * kWhoDaysPerMonth < kWhoFirstHeightDay - 0.5;
}

// A measured length or height as the age's chart expects it: a standing height measured before day 731 is
// taken as a recumbent length 0.7 cm longer, a recumbent length measured from day 731 as a standing height
// 0.7 cm shorter. Anything else, and any age that is no number, leaves cm as it is.
inline double WhoLenHtForAge(double ageMonths, double cm, bool standing) noexcept {
    if (std::isnan(ageMonths)) return cm;
    const bool lengthDay = IsWhoLengthDay(ageMonths);
    if (standing && lengthDay) return cm + kWhoLengthOverHeightCm;
    if (!standing && !lengthDay) return cm - kWhoLengthOverHeightCm;
    return cm;
}

// WhoPercentile of a WhoZ result: 100 × Φ(z), InvalidPct where z is no score.
double WhoPercentileFromZ(double z) noexcept;

// The WHO's limits of a plausible score: flagged where Z < lowZ or Z > highZ.
struct WhoFlagLimits {
    double lowZ;
    double highZ;
};
WhoFlagLimits WhoFlagLimitsOf(WhoChart chart) noexcept;
bool IsWhoFlagged(WhoChart chart, double z) noexcept;

}  // namespace somatrix
