// blood_pressure_2017.cpp - the 2017 AAP blood-pressure tables: their 90th, 95th and 95th + 12 mmHg values at
// a child's height, a percentile and Z-score from a normal fitted to the tabulated percentiles, and the stage.
// Reference: Flynn JT, Kaelber DC, Baker-Smith CM et al., Clinical Practice Guideline for Screening and
// Management of High Blood Pressure in Children and Adolescents, Pediatrics 2017;140(3):e20171904: tables 4
// and 5 (the values, by completed year of age and height column) and table 3 (the stages).
#include "growth_calculator.h"
#include "normal_distribution.h"
#include "operation_inputs.h"
#include "tables/reference_tables.h"

#include <algorithm>
#include <cmath>

namespace somatrix {
namespace {

constexpr double kMonthsPerYear = 12.0;
constexpr double kFirstAgeMonths = kBp2017FirstAgeYears * kMonthsPerYear;     // 12
constexpr double kEndAgeMonths = (kBp2017LastAgeYears + 1) * kMonthsPerYear;  // 216, not included

// The Z-scores of the tabulated percentiles, Φ⁻¹(0.5), Φ⁻¹(0.90) and Φ⁻¹(0.95), and their mean.
constexpr double kZ50 = 0.0;
constexpr double kZ90 = 1.281551565544600466965103329448742818620;
constexpr double kZ95 = 1.644853626951472714863848907991632136083;
constexpr double kMeanZ = (kZ50 + kZ90 + kZ95) / 3.0;

constexpr double kPercent = 100.0;

// Table 3: from 13 years the adult thresholds alone; below, each threshold is the table value or the adult
// value, whichever is lower. From 13 "elevated" is systolic only: a diastolic of 80 is stage 1 already.
constexpr int kAdultThresholdsFromYears = 13;
constexpr double kAdultElevatedSystolicMmHg = 120.0;
constexpr double kAdultElevatedDiastolicMmHg = 80.0;
constexpr double kAdultStage1SystolicMmHg = 130.0;
constexpr double kAdultStage1DiastolicMmHg = 80.0;
constexpr double kAdultStage2SystolicMmHg = 140.0;
constexpr double kAdultStage2DiastolicMmHg = 90.0;

enum Stage : int { kNormal = 0, kElevated = 1, kStage1 = 2, kStage2 = 3 };

// The pressures from which a reading is elevated, stage 1 and stage 2.
struct StageThresholds {
    double elevated;
    double stage1;
    double stage2;
};

// The completed years of an accepted age, 12 <= ageMonths < 216, by comparison with whole multiples of 12
// months, so that 24 months is 2 years and the largest double below 24 is 1; false for any other age.
bool CompletedYears(double ageMonths, int& years) noexcept {
    if (IsBelowOrNaN(ageMonths, kFirstAgeMonths) || !(ageMonths < kEndAgeMonths)) return false;
    int y = static_cast<int>(ageMonths / kMonthsPerYear);
    if (y * kMonthsPerYear > ageMonths) --y;
    if ((y + 1) * kMonthsPerYear <= ageMonths) ++y;
    years = std::clamp(y, kBp2017FirstAgeYears, kBp2017LastAgeYears);
    return true;
}

bool IsRejectedHeight(double heightCm) noexcept { return IsAtMostOrNaN(heightCm, 0.0) || std::isinf(heightCm); }
bool IsRejectedPressure(double mmHg) noexcept { return IsAtMostOrNaN(mmHg, 0.0) || std::isinf(mmHg); }

const Bp2017Pressures& PressuresOf(const Bp2017Column& column, bool systolic) noexcept {
    return systolic ? column.systolic : column.diastolic;
}

Bp2017Pressures Between(const Bp2017Pressures& a, const Bp2017Pressures& b, double t) noexcept {
    // a + (b - a) t: at t = 0 exactly a, so a column's own height gives the printed figure.
    return {a.p50 + (b.p50 - a.p50) * t, a.p90 + (b.p90 - a.p90) * t, a.p95 + (b.p95 - a.p95) * t,
            a.p95Plus12 + (b.p95Plus12 - a.p95Plus12) * t};
}

// Where a height falls among the columns of a sex and completed year: between lower and upper at t, or on
// lower's own values (upper null) at or beyond the end columns. The height is finite and above 0.
struct HeightPlace {
    const Bp2017Column* lower;
    const Bp2017Column* upper;
    double t;
};

HeightPlace PlaceOf(HostBool isMale, int years, double heightCm) noexcept {
    const Bp2017Column* columns = Bp2017Table[IsTrue(isMale) ? 0 : 1][years - kBp2017FirstAgeYears];
    constexpr int kLast = kBp2017HeightColumns - 1;
    if (heightCm <= columns[0].heightCm) return {&columns[0], nullptr, 0.0};
    if (heightCm >= columns[kLast].heightCm) return {&columns[kLast], nullptr, 0.0};
    int j = 0;
    while (j + 1 < kLast && columns[j + 1].heightCm <= heightCm) ++j;
    const double t = (heightCm - columns[j].heightCm) / (columns[j + 1].heightCm - columns[j].heightCm);
    return {&columns[j], &columns[j + 1], t};
}

// The pressures at a height's place: linear in height between the two columns that bracket it, the end
// column's outside them.
Bp2017Pressures PressuresAt(const HeightPlace& place, bool systolic) noexcept {
    if (place.upper == nullptr) return PressuresOf(*place.lower, systolic);
    return Between(PressuresOf(*place.lower, systolic), PressuresOf(*place.upper, systolic), place.t);
}

// The rows of accepted input; false for an age outside 1 to 17 years or a height not above 0.
bool RowPlace(HostBool isMale, double ageMonths, double heightCm, HeightPlace& place, int& years) noexcept {
    if (!CompletedYears(ageMonths, years) || IsRejectedHeight(heightCm)) return false;
    place = PlaceOf(isMale, years, heightCm);
    return true;
}

bool RowPressures(HostBool isMale, double ageMonths, double heightCm, bool systolic, Bp2017Pressures& p,
                  int& years) noexcept {
    HeightPlace place;
    if (!RowPlace(isMale, ageMonths, heightCm, place, years)) return false;
    p = PressuresAt(place, systolic);
    return true;
}

// The Z-score of a pressure on the normal that fits the 50th, 90th and 95th by least squares on the Z
// scale: the straight line Z = a + b · mmHg nearest the three (pressure, Z) points, which passes through
// their mean. The tabulated percentiles rise, so b > 0.
double FittedZ(const Bp2017Pressures& p, double mmHg) noexcept {
    const double mean = (p.p50 + p.p90 + p.p95) / 3.0;
    const double d50 = p.p50 - mean;
    const double d90 = p.p90 - mean;
    const double d95 = p.p95 - mean;
    const double slope = (d50 * kZ50 + d90 * kZ90 + d95 * kZ95) / (d50 * d50 + d90 * d90 + d95 * d95);
    return kMeanZ + slope * (mmHg - mean);
}

StageThresholds ThresholdsFor(int years, const Bp2017Pressures& p, bool systolic) noexcept {
    const StageThresholds adult = systolic
        ? StageThresholds{kAdultElevatedSystolicMmHg, kAdultStage1SystolicMmHg, kAdultStage2SystolicMmHg}
        : StageThresholds{kAdultElevatedDiastolicMmHg, kAdultStage1DiastolicMmHg, kAdultStage2DiastolicMmHg};
    if (years >= kAdultThresholdsFromYears) return adult;
    return {std::min(p.p90, adult.elevated), std::min(p.p95, adult.stage1), std::min(p.p95Plus12, adult.stage2)};
}

int StageOf(double mmHg, const StageThresholds& t) noexcept {
    if (mmHg >= t.stage2) return kStage2;
    if (mmHg >= t.stage1) return kStage1;
    if (mmHg >= t.elevated) return kElevated;
    return kNormal;
}

// BP2017Z of a pressure on the row's pressures.
double ZOf(const Bp2017Pressures& p, double mmHg) noexcept {
    return IsRejectedPressure(mmHg) ? InvalidZ : FiniteOr(FittedZ(p, mmHg), InvalidZ);
}

double PercentileOfZ(double z) noexcept { return z > InvalidZ ? kPercent * NormalCdf(z) : InvalidPct; }

// BP2017Stage of the two pressures on the row's.
double StageAt(int years, const Bp2017Pressures& systolic, const Bp2017Pressures& diastolic, double sbpMmHg,
               double dbpMmHg) noexcept {
    if (IsRejectedPressure(sbpMmHg) || IsRejectedPressure(dbpMmHg)) return InvalidCategory;
    const int stage = std::max(StageOf(sbpMmHg, ThresholdsFor(years, systolic, true)),
                               StageOf(dbpMmHg, ThresholdsFor(years, diastolic, false)));
    return static_cast<double>(stage);
}

}  // namespace

double GrowthCalculator::BP2017P90(HostBool isMale, double ageMonths, double heightCm,
                                   HostBool isSystolic) const noexcept {
    Bp2017Pressures p;
    int years;
    return RowPressures(isMale, ageMonths, heightCm, IsTrue(isSystolic), p, years) ? p.p90 : InvalidMeasurement;
}

double GrowthCalculator::BP2017P95(HostBool isMale, double ageMonths, double heightCm,
                                   HostBool isSystolic) const noexcept {
    Bp2017Pressures p;
    int years;
    return RowPressures(isMale, ageMonths, heightCm, IsTrue(isSystolic), p, years) ? p.p95 : InvalidMeasurement;
}

double GrowthCalculator::BP2017P95Plus12(HostBool isMale, double ageMonths, double heightCm,
                                         HostBool isSystolic) const noexcept {
    Bp2017Pressures p;
    int years;
    return RowPressures(isMale, ageMonths, heightCm, IsTrue(isSystolic), p, years) ? p.p95Plus12
                                                                                     : InvalidMeasurement;
}

double GrowthCalculator::BP2017Z(HostBool isMale, double ageMonths, double heightCm, HostBool isSystolic,
                                 double bpMmHg) const noexcept {
    Bp2017Pressures p;
    int years;
    if (!RowPressures(isMale, ageMonths, heightCm, IsTrue(isSystolic), p, years)) return InvalidZ;
    return ZOf(p, bpMmHg);
}

double GrowthCalculator::BP2017Percentile(HostBool isMale, double ageMonths, double heightCm, HostBool isSystolic,
                                          double bpMmHg) const noexcept {
    return PercentileOfZ(BP2017Z(isMale, ageMonths, heightCm, isSystolic, bpMmHg));
}

double GrowthCalculator::BP2017Stage(HostBool isMale, double ageMonths, double heightCm, double sbpMmHg,
                                     double dbpMmHg) const noexcept {
    HeightPlace place;
    int years;
    if (!RowPlace(isMale, ageMonths, heightCm, place, years)) return InvalidCategory;
    return StageAt(years, PressuresAt(place, true), PressuresAt(place, false), sbpMmHg, dbpMmHg);
}

Bp2017Scores GrowthCalculator::ScoreBp2017(HostBool isMale, double ageMonths, double heightCm, double sbpMmHg,
                                           double dbpMmHg) const noexcept {
    HeightPlace place;
    int years;
    if (!RowPlace(isMale, ageMonths, heightCm, place, years)) {
        return {InvalidZ, InvalidZ, InvalidPct, InvalidPct, InvalidCategory};
    }
    const Bp2017Pressures systolic = PressuresAt(place, true);
    const Bp2017Pressures diastolic = PressuresAt(place, false);
    Bp2017Scores scores;
    scores.zSystolic = ZOf(systolic, sbpMmHg);
    scores.zDiastolic = ZOf(diastolic, dbpMmHg);
    scores.percentileSystolic = PercentileOfZ(scores.zSystolic);
    scores.percentileDiastolic = PercentileOfZ(scores.zDiastolic);
    scores.stage = StageAt(years, systolic, diastolic, sbpMmHg, dbpMmHg);
    return scores;
}

}  // namespace somatrix
