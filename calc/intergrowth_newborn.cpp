// intergrowth_newborn.cpp - newborn size for gestational age (INTERGROWTH-21st): the very-preterm normal
// equations from 24+0 to 32+6 weeks and the skew t of each day from 33+0 to 42+6, where the standard switches.
// References: J. Villar et al., International standards for newborn weight, length, and head circumference by
// gestational age and sex, Lancet 384 (2014) 857-868; J. Villar et al., INTERGROWTH-21st very preterm size
// at birth reference charts, Lancet 387 (2016) 844-845.
#include "growth_calculator.h"
#include "intergrowth.h"
#include "normal_distribution.h"
#include "operation_inputs.h"
#include "skew_t.h"

#include <cmath>

namespace somatrix {
namespace {

// Indexed by the numeric value of IgNewbornMeasure, so the order here must stay weight, length,
// head circumference in step with that enum; a swap would silently score one measure on another's
// equation.
constexpr IgEquationId kVeryPretermEquation[kIgNewbornMeasures] = {
    IgEquationId::VeryPretermWeight, IgEquationId::VeryPretermLength, IgEquationId::VeryPretermHeadCircumference};

// Slot 0 of the middle index is male, slot 1 female, and the day counts from kIgFirstSkewTDay: day
// 240 reads slot 9 of a table starting at 231. Nothing is range-checked here, so callers must have
// sent earlier days to the very-preterm equations and rejected later ones.
const IgSkewT& SkewTAt(IgNewbornMeasure measure, bool male, int day) noexcept {
    return IgNewbornSkewTTable[static_cast<int>(measure)][male ? 0 : 1][day - kIgFirstSkewTDay];
}

constexpr IgScore kRejected{InvalidZ, InvalidPct};

}  // namespace

// Weeks and days are summed before the floor, so fractions in either count together: 34.5 weeks
// and 0 days give 241.5, hence day 241 (34+3). When an input is rejected by the first two checks,
// day is left unwritten, so callers must test the result before reading it.
bool IgGestationalDay(double gaWeeks, double gaDays, int& day) noexcept {
    if (IsBelowOrNaN(gaWeeks, kIgFirstGaWeek) || IsAboveOrNaN(gaWeeks, kIgLastGaWeek)) return false;
    if (IsBelowOrNaN(gaDays, 0.0) || IsAboveOrNaN(gaDays, kIgLastGaDayOfWeek)) return false;
    day = static_cast<int>(std::floor(gaWeeks * kDaysPerWeek + gaDays));
    return day >= kIgFirstNewbornDay && day <= kIgLastNewbornDay;
}

// Validates the value and day itself, then picks the model by day. Both branches yield a Z and a
// percentile on the same scales, so callers need not know which one was used.
IgScore IgNewbornScore(IgNewbornMeasure measure, bool male, int day, double value) noexcept {
    if (!IsIgMeasurement(value) || day < kIgFirstNewbornDay || day > kIgLastNewbornDay) return kRejected;
    if (day < kIgFirstSkewTDay) {
        // The equations take exact weeks, not completed ones: day 200 goes in as 28.571.
        const double weeks = static_cast<double>(day) / kDaysPerWeek;
        return IgEquationScore(kVeryPretermEquation[static_cast<int>(measure)], male, weeks, value);
    }
    const SkewTTails tails = SkewTCdf(SkewTAt(measure, male, day), value);
    // Each side's Z from its own tail, which holds the digits the other has lost.
    const double z = tails.lower < tails.upper ? NormalQuantile(tails.lower) : -NormalQuantile(tails.upper);
    // A tail too small for a double gives an infinite Z, which becomes InvalidZ; the percentile
    // comes straight from the lower tail and does not depend on that replacement.
    return {FiniteOr(z, InvalidZ), kPercentPerUnit * tails.lower};
}

// The inverse of IgNewbornScore, with the same switch of model at kIgFirstSkewTDay; the two must
// change together or a value and its percentile stop matching.
double IgNewbornValue(IgNewbornMeasure measure, bool male, int day, double percentile) noexcept {
    // Both ends are excluded because the normal quantile is infinite at 0 and 1.
    if (IsAtMostOrNaN(percentile, 0.0) || !(percentile < kPercentPerUnit)) return InvalidMeasurement;
    if (day < kIgFirstNewbornDay || day > kIgLastNewbornDay) return InvalidMeasurement;
    const double p = percentile / kPercentPerUnit;
    double value;
    if (day < kIgFirstSkewTDay) {
        const IgEquationId equation = kVeryPretermEquation[static_cast<int>(measure)];
        const IgNormal normal = IgEquationAt(equation, male, static_cast<double>(day) / kDaysPerWeek);
        // This is on the equation's own scale, perhaps logarithmic. At the 50th percentile the
        // quantile is 0, so f is mu and a log-scale equation returns exp(mu), the median.
        const double f = normal.mu + normal.sigma * NormalQuantile(p);
        // The scale flag is read from the male row for both sexes, as in IgEquationScore, so the
        // two rows of an equation must agree on it.
        value = IgEquationTable[static_cast<int>(equation)][0].logScale ? std::exp(f) : f;
    } else {
        value = SkewTQuantile(SkewTAt(measure, male, day), p);
    }
    // Also turns NaN and infinity into InvalidMeasurement, since neither passes the range
    // comparison.
    return IsIgMeasurement(value) ? value : InvalidMeasurement;
}

// Both cut-offs are strict: exactly 10 or 90 is appropriate, 9.99 is small. The negated comparison
// rejects NaN along with negative percentiles.
int IgSizeCategoryOf(double weightPercentile) noexcept {
    if (!(weightPercentile >= 0.0)) return kIgSizeRejected;
    if (weightPercentile < kSmallBelowPercentile) return kIgSmall;
    if (weightPercentile > kLargeAbovePercentile) return kIgLarge;
    return kIgAppropriate;
}

namespace {

// Turns the host's weeks, days and boolean into the day and bool that the scoring works on; a bad
// gestational age ends here with both fields invalid.
IgScore NewbornScore(IgNewbornMeasure measure, HostBool isMale, double gaWeeks, double gaDays, double value) noexcept {
    int day;
    if (!IgGestationalDay(gaWeeks, gaDays, day)) return kRejected;
    return IgNewbornScore(measure, IsTrue(isMale), day, value);
}

// The counterpart of NewbornScore for percentile to measurement, with a single invalid value for a
// bad age or percentile.
double NewbornValue(IgNewbornMeasure measure, HostBool isMale, double gaWeeks, double gaDays,
                    double percentile) noexcept {
    int day;
    if (!IgGestationalDay(gaWeeks, gaDays, day)) return InvalidMeasurement;
    return IgNewbornValue(measure, IsTrue(isMale), day, percentile);
}

}  // namespace

// Each Z and percentile method runs the full score and keeps one field, so a pair of calls with
// the same inputs describes the same result.
double GrowthCalculator::IgBirthWtZ(HostBool isMale, double gaWeeks, double gaDays, double weightKg) const noexcept {
    return NewbornScore(IgNewbornMeasure::Weight, isMale, gaWeeks, gaDays, weightKg).z;
}
double GrowthCalculator::IgBirthWtPercentile(HostBool isMale, double gaWeeks, double gaDays,
                                             double weightKg) const noexcept {
    return NewbornScore(IgNewbornMeasure::Weight, isMale, gaWeeks, gaDays, weightKg).percentile;
}
double GrowthCalculator::IgBirthLenZ(HostBool isMale, double gaWeeks, double gaDays, double lengthCm) const noexcept {
    return NewbornScore(IgNewbornMeasure::Length, isMale, gaWeeks, gaDays, lengthCm).z;
}
double GrowthCalculator::IgBirthLenPercentile(HostBool isMale, double gaWeeks, double gaDays,
                                              double lengthCm) const noexcept {
    return NewbornScore(IgNewbornMeasure::Length, isMale, gaWeeks, gaDays, lengthCm).percentile;
}
double GrowthCalculator::IgBirthHCZ(HostBool isMale, double gaWeeks, double gaDays, double hcCm) const noexcept {
    return NewbornScore(IgNewbornMeasure::HeadCircumference, isMale, gaWeeks, gaDays, hcCm).z;
}
double GrowthCalculator::IgBirthHCPercentile(HostBool isMale, double gaWeeks, double gaDays,
                                             double hcCm) const noexcept {
    return NewbornScore(IgNewbornMeasure::HeadCircumference, isMale, gaWeeks, gaDays, hcCm).percentile;
}

// The unit of the result follows the measure: kilograms here, centimetres for length and head
// circumference.
double GrowthCalculator::IgBirthWtFromPercentile(HostBool isMale, double gaWeeks, double gaDays,
                                                 double percentile) const noexcept {
    return NewbornValue(IgNewbornMeasure::Weight, isMale, gaWeeks, gaDays, percentile);
}
double GrowthCalculator::IgBirthLenFromPercentile(HostBool isMale, double gaWeeks, double gaDays,
                                                  double percentile) const noexcept {
    return NewbornValue(IgNewbornMeasure::Length, isMale, gaWeeks, gaDays, percentile);
}
double GrowthCalculator::IgBirthHCFromPercentile(HostBool isMale, double gaWeeks, double gaDays,
                                                 double percentile) const noexcept {
    return NewbornValue(IgNewbornMeasure::HeadCircumference, isMale, gaWeeks, gaDays, percentile);
}

// A rejected input arrives as InvalidPct, which IgSizeCategoryOf must see as negative or NaN to
// return -1. The category is widened from int to double on return.
double GrowthCalculator::IgSizeForGA(HostBool isMale, double gaWeeks, double gaDays, double weightKg) const noexcept {
    return IgSizeCategoryOf(IgBirthWtPercentile(isMale, gaWeeks, gaDays, weightKg));
}

}  // namespace somatrix
