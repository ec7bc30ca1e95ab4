// growth_calculator.h - the calculator behind every worksheet function: growth, blood pressure, vital rates.
//
// Where each family is implemented, in calc/ (a new operation goes beside its family):
//   PctFromZ, RoundHalfUp                     normal_percentile.cpp (the table method in percentile_from_z.h)
//   ZFromVLMS, VFromZLMS                      lms.cpp
//   CmFromIn, KgFromLb, BmiCompute, and the CDC 2000 Z-scores and percentiles by age
//                                             measurements.cpp (the chart of each: measurement_charts.h)
//   WtLenZ, WtHtZ and their percentiles, ChartLmsByLength, ChartZByLength, ChartPercentileByLength
//                                             weight_for_length.cpp
//   BmiExtZ, BmiExtPercentile, BmiPct95, BmiExtFromZ, ScoreExtendedBmi, ScoreExtendedBmiFromZ
//                                             extended_bmi.cpp
//   LenFromZ, HtFromZ, WtFromZ, OFCFromZ, BmiFromZ
//                                             measurements_from_z.cpp
//   HtModZ, LenModZ, WtModZ, OFCModZ, BmiModZ, WtLenModZ, WtHtModZ
//                                             modified_z.cpp (the flags on them: biv_flags.h)
//   the Who... scores and their measurements at a Z-score, the 2007 reference's Who2007...
//                                             who_measurements.cpp
//   WhoLms, WhoZ, WhoValueAtZ, WhoPercentile  who_charts.cpp (the charts and ages: who_standards.h)
//   BmiPctMedian, BmiDistMedian, BmiCategory  extended_bmi.cpp
//   MidParentalHeight, MidParentalHtZ         mid_parental_height.cpp
//   BPZ, BPI, ScoreHeight                     blood_pressure.cpp (the regression: bp_regression.h)
//   the BP2017... tabulated pressures, fitted scores and stage, ScoreBp2017
//                                             blood_pressure_2017.cpp (the tables: tables/reference_tables.h)
//   HRZ, RRZ                                  vital_rates.cpp (the references: vital_rate_references.h)
//   the IgBirth... newborn scores, IgSizeForGA
//                                             intergrowth_newborn.cpp (skew t: skew_t.h, student_t.h)
//   the IgPreterm... postnatal scores         intergrowth_preterm.cpp (both: intergrowth.h)
//   CorrectedAgeMonths                        corrected_age.cpp
//   ChartEntry, ChartLms, ChartZ, ChartPercentile
//                                             charts.cpp (the age lookup: chart_lookup.h)
// The span forms, many rows of one score in passes, are declared in chart_spans.h and kept beside the
// operation they repeat. The worksheet functions that call these are the rows of worksheet_functions.h.
#pragma once

#include <cstdint>

namespace somatrix {

// The host passes a boolean as one 32-bit slot; only its low byte counts (256 is FALSE).
using HostBool = std::uint32_t;

// Sentinels for rejected input. A Z-score is valid only where it is strictly greater than InvalidZ.
inline constexpr double InvalidZ = -10000.0;
inline constexpr double InvalidPct = -1.0;
// A measurement is never 0 cm, kg, kg/m2 or mmHg: BmiCompute, the measurements at a Z-score and the tabulated
// pressures return 0 when rejected.
inline constexpr double InvalidMeasurement = 0.0;
// Stages and categories count from 0: -1 is never one.
inline constexpr double InvalidCategory = -1.0;

// floor(x * 10^decimals + 0.5) / 10^decimals: halves go up, for negative x too.
double RoundHalfUp(double x, int decimals) noexcept;

// The L, M and S of a chart at one age.
struct Lms {
    double L = 0.0;
    double M = 0.0;
    double S = 0.0;
};

// BmiExtZ, BmiExtPercentile, BmiPct95, BmiPctMedian, BmiDistMedian and BmiCategory of one row.
struct ExtendedBmiScores {
    double z = 0.0;
    double percentile = 0.0;
    double pct95 = 0.0;
    double pctMedian = 0.0;
    double distMedian = 0.0;
    double category = 0.0;
};

enum class WhoChart : int;  // who_standards.h

// HtZ, BPZ systolic and diastolic, and BPI of one row.
struct HeightScores {
    double htZ = 0.0;
    double bpzSystolic = 0.0;
    double bpzDiastolic = 0.0;
    double bpi = 0.0;
};

// BP2017Z systolic and diastolic, BP2017Percentile systolic and diastolic, and BP2017Stage of one row.
struct Bp2017Scores {
    double zSystolic = 0.0;
    double zDiastolic = 0.0;
    double percentileSystolic = 0.0;
    double percentileDiastolic = 0.0;
    double stage = 0.0;
};

// Holds no data: every operation is a pure function of its arguments and the constant tables.
class GrowthCalculator {
public:
    // Z-score to percentile (0 to 100, one decimal) through the normal-area table.
    double PctFromZ(double z) const noexcept;

    // The bare LMS transforms; they validate nothing.
    double ZFromVLMS(double value, double L, double M, double S) const noexcept;
    double VFromZLMS(double Z, double L, double M, double S) const noexcept;

    // Conversions and body-mass index.
    double CmFromIn(double inches) const noexcept;
    double KgFromLb(double pounds) const noexcept;
    double BmiCompute(double heightCm, double weightKg) const noexcept;

    // Growth measurements against the CDC 2000 charts.
    double BmiZ(HostBool isMale, double ageMonths, double bmi) const noexcept;
    double BmiPercentile(HostBool isMale, double ageMonths, double bmi) const noexcept;
    double HtZ(HostBool isMale, double ageMonths, double heightCm) const noexcept;
    double HtPercentile(HostBool isMale, double ageMonths, double heightCm) const noexcept;
    double LenPercentile(HostBool isMale, double ageMonths, double lengthCm) const noexcept;
    double WtPercentile(HostBool isMale, double ageMonths, double weightKg) const noexcept;
    double OFCPercentile(HostBool isMale, double ageMonths, double ofcCm) const noexcept;
    double LenZ(HostBool isMale, double ageMonths, double lengthCm) const noexcept;
    double WtZ(HostBool isMale, double ageMonths, double weightKg) const noexcept;
    double OFCZ(HostBool isMale, double ageMonths, double ofcCm) const noexcept;

    // Weight for recumbent length (45 to 103.5 cm) and for stature (77 to 121.5 cm), CDC 2000.
    double WtLenZ(HostBool isMale, double lengthCm, double weightKg) const noexcept;
    double WtLenPercentile(HostBool isMale, double lengthCm, double weightKg) const noexcept;
    double WtHtZ(HostBool isMale, double heightCm, double weightKg) const noexcept;
    double WtHtPercentile(HostBool isMale, double heightCm, double weightKg) const noexcept;

    // The CDC's extended BMI-for-age (2022), 24 to 240 months: above the 95th percentile a half-normal
    // tail of dispersion sigma; the percentile unrounded, through the exact normal distribution.
    double BmiExtZ(HostBool isMale, double ageMonths, double bmi) const noexcept;
    double BmiExtPercentile(HostBool isMale, double ageMonths, double bmi) const noexcept;
    // The BMI as a percentage of the 95th percentile; InvalidZ when rejected, as BPI.
    double BmiPct95(HostBool isMale, double ageMonths, double bmi) const noexcept;
    // The six of one row (with BmiPctMedian, BmiDistMedian and BmiCategory) from one reference: the same
    // doubles as each called alone.
    ExtendedBmiScores ScoreExtendedBmi(HostBool isMale, double ageMonths, double bmi) const noexcept;
    // The same, given bmiZ = BmiZ(isMale, ageMonths, bmi), which up to the 95th percentile is the LMS score
    // they rest on: one pow fewer.
    ExtendedBmiScores ScoreExtendedBmiFromZ(HostBool isMale, double ageMonths, double bmi, double bmiZ) const noexcept;

    // The measurement at a Z-score, the inverse of LenZ, HtZ, WtZ, OFCZ, BmiZ and BmiExtZ over the same
    // ages; InvalidMeasurement when rejected or when the chart has no measurement there.
    double LenFromZ(HostBool isMale, double ageMonths, double z) const noexcept;
    double HtFromZ(HostBool isMale, double ageMonths, double z) const noexcept;
    double WtFromZ(HostBool isMale, double ageMonths, double z) const noexcept;
    double OFCFromZ(HostBool isMale, double ageMonths, double z) const noexcept;
    double BmiFromZ(HostBool isMale, double ageMonths, double z) const noexcept;
    double BmiExtFromZ(HostBool isMale, double ageMonths, double z) const noexcept;

    // The CDC's modified Z-scores for spotting implausible values: the distance from the median in units
    // of half the distance from the median to the measurement at Z = 2 (above) or Z = -2 (below).
    double HtModZ(HostBool isMale, double ageMonths, double heightCm) const noexcept;
    double LenModZ(HostBool isMale, double ageMonths, double lengthCm) const noexcept;
    double WtModZ(HostBool isMale, double ageMonths, double weightKg) const noexcept;
    double OFCModZ(HostBool isMale, double ageMonths, double ofcCm) const noexcept;
    double BmiModZ(HostBool isMale, double ageMonths, double bmi) const noexcept;
    double WtLenModZ(HostBool isMale, double lengthCm, double weightKg) const noexcept;
    double WtHtModZ(HostBool isMale, double heightCm, double weightKg) const noexcept;

    // Growth measurements against the WHO Child Growth Standards (2006), birth to 1856 days: the age's day
    // (ageMonths × 30.4375 rounded half up), lengths and heights as the chart expects them at that day; Z-scores
    // and percentiles (100·Φ(Z)) unrounded.
    double WhoLenHtZ(HostBool isMale, double ageMonths, double lengthOrHeightCm) const noexcept;
    double WhoLenHtPercentile(HostBool isMale, double ageMonths, double lengthOrHeightCm) const noexcept;
    double WhoWtZ(HostBool isMale, double ageMonths, double weightKg) const noexcept;
    double WhoWtPercentile(HostBool isMale, double ageMonths, double weightKg) const noexcept;
    double WhoOFCZ(HostBool isMale, double ageMonths, double ofcCm) const noexcept;
    double WhoOFCPercentile(HostBool isMale, double ageMonths, double ofcCm) const noexcept;
    double WhoBmiZ(HostBool isMale, double ageMonths, double bmi) const noexcept;
    double WhoBmiPercentile(HostBool isMale, double ageMonths, double bmi) const noexcept;
    double WhoWtLenZ(HostBool isMale, double lengthCm, double weightKg) const noexcept;
    double WhoWtLenPercentile(HostBool isMale, double lengthCm, double weightKg) const noexcept;
    double WhoWtHtZ(HostBool isMale, double heightCm, double weightKg) const noexcept;
    double WhoWtHtPercentile(HostBool isMale, double heightCm, double weightKg) const noexcept;

    // The measurement at a Z-score of each WHO chart, the inverse of the Z-score above over the same range
    // (restricted beyond ±3 where the Z-score is); InvalidMeasurement when rejected or where no measurement
    // lies at z.
    double WhoLenHtFromZ(HostBool isMale, double ageMonths, double z) const noexcept;
    double WhoWtFromZ(HostBool isMale, double ageMonths, double z) const noexcept;
    double WhoOFCFromZ(HostBool isMale, double ageMonths, double z) const noexcept;
    double WhoBmiFromZ(HostBool isMale, double ageMonths, double z) const noexcept;
    double WhoWtLenFromZ(HostBool isMale, double lengthCm, double z) const noexcept;
    double WhoWtHtFromZ(HostBool isMale, double heightCm, double z) const noexcept;

    // Arm circumference (cm), triceps and subscapular skinfold (mm) for age, WHO Child Growth Standards, day 91
    // to 1856 (ageMonths as the other WHO standards take it), restricted beyond ±3.
    double WhoArmZ(HostBool isMale, double ageMonths, double armCm) const noexcept;
    double WhoArmPercentile(HostBool isMale, double ageMonths, double armCm) const noexcept;
    double WhoTricepsZ(HostBool isMale, double ageMonths, double tricepsMm) const noexcept;
    double WhoTricepsPercentile(HostBool isMale, double ageMonths, double tricepsMm) const noexcept;
    double WhoSubscapularZ(HostBool isMale, double ageMonths, double subscapularMm) const noexcept;
    double WhoSubscapularPercentile(HostBool isMale, double ageMonths, double subscapularMm) const noexcept;
    double WhoArmFromZ(HostBool isMale, double ageMonths, double z) const noexcept;
    double WhoTricepsFromZ(HostBool isMale, double ageMonths, double z) const noexcept;
    double WhoSubscapularFromZ(HostBool isMale, double ageMonths, double z) const noexcept;

    // The WHO Reference 2007, 61 months to 228 (height, BMI) or 120 (weight): L, M and S interpolated between
    // whole months, weight and BMI restricted beyond ±3, percentiles 100·Φ(Z) unrounded.
    double Who2007HtZ(HostBool isMale, double ageMonths, double heightCm) const noexcept;
    double Who2007HtPercentile(HostBool isMale, double ageMonths, double heightCm) const noexcept;
    double Who2007WtZ(HostBool isMale, double ageMonths, double weightKg) const noexcept;
    double Who2007WtPercentile(HostBool isMale, double ageMonths, double weightKg) const noexcept;
    double Who2007BmiZ(HostBool isMale, double ageMonths, double bmi) const noexcept;
    double Who2007BmiPercentile(HostBool isMale, double ageMonths, double bmi) const noexcept;
    double Who2007HtFromZ(HostBool isMale, double ageMonths, double z) const noexcept;
    double Who2007WtFromZ(HostBool isMale, double ageMonths, double z) const noexcept;
    double Who2007BmiFromZ(HostBool isMale, double ageMonths, double z) const noexcept;

    // BMI as the CDC reports it (24 to 240 months, the BMI-for-age chart of BmiZ): as a percent of the median,
    // its distance from the median in kg/m2 (InvalidZ when rejected, as BmiPct95), and its category: 1
    // underweight (below the 5th percentile), 2 healthy weight, 3 overweight (85th to below 95th), 4, 5, 6
    // obesity class 1, 2 (from 120% of the 95th or BMI 35) and 3 (from 140% of the 95th or BMI 40), by the
    // unrounded percentile of BmiExtPercentile; InvalidCategory when rejected.
    double BmiPctMedian(HostBool isMale, double ageMonths, double bmi) const noexcept;
    double BmiDistMedian(HostBool isMale, double ageMonths, double bmi) const noexcept;
    double BmiCategory(HostBool isMale, double ageMonths, double bmi) const noexcept;

    // The mid-parental height in cm, (father + mother + 13) / 2 for a boy and - 13 for a girl
    // (InvalidMeasurement for a height not above 0 or not finite), and its CDC stature Z-score at 240 months.
    double MidParentalHeight(HostBool isMale, double fatherCm, double motherCm) const noexcept;
    double MidParentalHtZ(HostBool isMale, double fatherCm, double motherCm) const noexcept;

    // Blood pressure against the NHBPEP Fourth Report regression.
    double BPZ(HostBool isMale, double ageMonths, double heightCm, HostBool isSystolic,
               double bpMmHg) const noexcept;
    double BPI(HostBool isMale, double ageMonths, double heightCm, double bpMmHg) const noexcept;
    // The four scores of a row that rest on its height Z-score, which is computed once for all of them (and
    // once more for HtZ below 36 months, where blood pressure scores the height on the length chart): the
    // same doubles as HtZ, BPZ and BPI called one by one.
    HeightScores ScoreHeight(HostBool isMale, double ageMonths, double heightCm, double systolicMmHg,
                             double diastolicMmHg) const noexcept;

    // Blood pressure against the tables of the 2017 AAP guideline, at the completed year of age (1 to 17) and
    // the height, linear between the tables' height columns and the end column's value outside them. The
    // tabulated 90th, 95th and 95th + 12 mmHg in mmHg (InvalidMeasurement when rejected); the Z-score and
    // percentile (100·Φ(Z), unrounded) on the normal fitted to the 50th, 90th and 95th by least squares on the
    // Z scale; the stage, 0 normal, 1 elevated, 2 stage 1, 3 stage 2 hypertension, the higher of systolic and
    // diastolic (InvalidCategory when rejected).
    double BP2017P90(HostBool isMale, double ageMonths, double heightCm, HostBool isSystolic) const noexcept;
    double BP2017P95(HostBool isMale, double ageMonths, double heightCm, HostBool isSystolic) const noexcept;
    double BP2017P95Plus12(HostBool isMale, double ageMonths, double heightCm, HostBool isSystolic) const noexcept;
    double BP2017Percentile(HostBool isMale, double ageMonths, double heightCm, HostBool isSystolic,
                            double bpMmHg) const noexcept;
    double BP2017Z(HostBool isMale, double ageMonths, double heightCm, HostBool isSystolic,
                   double bpMmHg) const noexcept;
    double BP2017Stage(HostBool isMale, double ageMonths, double heightCm, double sbpMmHg,
                       double dbpMmHg) const noexcept;
    // The five of one row, whose table row and place among the height columns are found once for all of
    // them: the same doubles as BP2017Z, BP2017Percentile and BP2017Stage called one by one.
    Bp2017Scores ScoreBp2017(HostBool isMale, double ageMonths, double heightCm, double sbpMmHg,
                             double dbpMmHg) const noexcept;

    // Heart and respiratory rate against closed-form log-normal references.
    double HRZ(double ageMonths, double heartRate) const noexcept;
    double RRZ(double ageMonths, double respRate) const noexcept;

    // INTERGROWTH-21st newborn size for gestational age, gaWeeks 24 to 42 and gaDays 0 to 6 (completed days,
    // 24+0 to 42+6): the very-preterm normal equations below 33+0, the day's skew t from 33+0. Percentiles
    // 0 to 100 unrounded; InvalidZ / InvalidPct when rejected.
    double IgBirthWtZ(HostBool isMale, double gaWeeks, double gaDays, double weightKg) const noexcept;
    double IgBirthWtPercentile(HostBool isMale, double gaWeeks, double gaDays, double weightKg) const noexcept;
    double IgBirthLenZ(HostBool isMale, double gaWeeks, double gaDays, double lengthCm) const noexcept;
    double IgBirthLenPercentile(HostBool isMale, double gaWeeks, double gaDays, double lengthCm) const noexcept;
    double IgBirthHCZ(HostBool isMale, double gaWeeks, double gaDays, double hcCm) const noexcept;
    double IgBirthHCPercentile(HostBool isMale, double gaWeeks, double gaDays, double hcCm) const noexcept;
    // The measurement at a percentile (0 < percentile < 100); InvalidMeasurement when rejected.
    double IgBirthWtFromPercentile(HostBool isMale, double gaWeeks, double gaDays, double percentile) const noexcept;
    double IgBirthLenFromPercentile(HostBool isMale, double gaWeeks, double gaDays, double percentile) const noexcept;
    double IgBirthHCFromPercentile(HostBool isMale, double gaWeeks, double gaDays, double percentile) const noexcept;
    // 1 small for gestational age (birth weight below the 10th percentile), 2 appropriate, 3 large (above the
    // 90th); InvalidCategory (-1) when rejected.
    double IgSizeForGA(HostBool isMale, double gaWeeks, double gaDays, double weightKg) const noexcept;

    // INTERGROWTH-21st postnatal growth of preterm infants, postmenstrual age 27 to 64 weeks, and weight for
    // length 35 to 65 cm; percentiles 100·Φ(Z) unrounded.
    double IgPretermWtZ(HostBool isMale, double pmaWeeks, double weightKg) const noexcept;
    double IgPretermWtPercentile(HostBool isMale, double pmaWeeks, double weightKg) const noexcept;
    double IgPretermLenZ(HostBool isMale, double pmaWeeks, double lengthCm) const noexcept;
    double IgPretermLenPercentile(HostBool isMale, double pmaWeeks, double lengthCm) const noexcept;
    double IgPretermHCZ(HostBool isMale, double pmaWeeks, double hcCm) const noexcept;
    double IgPretermHCPercentile(HostBool isMale, double pmaWeeks, double hcCm) const noexcept;
    double IgPretermWtLenZ(HostBool isMale, double lengthCm, double weightKg) const noexcept;
    double IgPretermWtLenPercentile(HostBool isMale, double lengthCm, double weightKg) const noexcept;

    // The age a preterm child's growth is plotted at: for a birth before 37+0 weeks, ageMonths less the weeks
    // short of 40+0 (in months of 30.4375 days) while ageMonths is under 24; otherwise ageMonths. Negative
    // before term-equivalent age. InvalidZ for an age outside 0 to 1200 months or a gestation outside 24+0 to 42+6.
    double CorrectedAgeMonths(double ageMonths, double gaWeeks, double gaDays) const noexcept;

    // Chart access: infant selects InfantChartTable, else ChildChartTable. A cell outside the table gives NaN.
    double ChartEntry(bool infant, int row, int column) const noexcept;
    // The L, M and S of one chart (a ChartCode) at an age, interpolated between the rows that bracket it;
    // false for an unknown code or an age outside the chart (child charts hold ages past 240 at 240).
    bool ChartLms(int code, double ageMonths, Lms& lms) const noexcept;
    // Scores a measurement against one chart (a ChartCode) at an age; InvalidZ / InvalidPct if rejected.
    double ChartZ(int code, double ageMonths, double value) const noexcept;
    double ChartPercentile(int code, double ageMonths, double value) const noexcept;
    // The same for the weight charts keyed by length (codes 16 to 19): the rows that bracket the length in
    // cm; false for an unknown code or a length outside the chart.
    bool ChartLmsByLength(int code, double lengthCm, Lms& lms) const noexcept;
    double ChartZByLength(int code, double lengthCm, double weightKg) const noexcept;
    double ChartPercentileByLength(int code, double lengthCm, double weightKg) const noexcept;

    // WHO chart access. key is the age in months for the charts by age (that day's row) and the length or
    // height in cm for the others (interpolated between the bracketing 0.1 cm rows); false outside the table.
    bool WhoLms(WhoChart chart, HostBool isMale, double key, Lms& lms) const noexcept;
    // Scores a measurement (above 0) against a WHO chart, on the restricted form where the chart has one;
    // InvalidZ / InvalidPct if rejected.
    double WhoZ(WhoChart chart, HostBool isMale, double key, double value) const noexcept;
    double WhoPercentile(WhoChart chart, HostBool isMale, double key, double value) const noexcept;
    // The measurement at a Z-score of a WHO chart, the inverse of WhoZ (restricted where it is); InvalidMeasurement
    // for z at or below InvalidZ, NaN, a key outside the chart or no positive finite measurement at z.
    double WhoValueAtZ(WhoChart chart, HostBool isMale, double key, double z) const noexcept;
};

}  // namespace somatrix
