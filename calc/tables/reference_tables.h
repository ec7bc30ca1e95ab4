// reference_tables.h - the calculator's constant tables and their sizes.
#pragma once

namespace somatrix {

// Area under the standard normal density from 0 to z = i/100, five decimals, i = 0 to 409.
inline constexpr int kNormalAreaTableRows = 410;
extern const double NormalAreaTable[kNormalAreaTableRows];

// Chart tables: column 0 is the age in months, then L, M, S of groups 0 to 5.
inline constexpr int kChartTableColumns = 19;
inline constexpr int kChartGroups = 6;

// The column of group g's L; its M and S follow.
constexpr int ChartLColumn(int group) noexcept { return 3 * group + 1; }

// Length, weight and head circumference for age, each male then female: 0, 0.5, 1.5, ..., 35.5, 36 months.
inline constexpr int kInfantChartTableRows = 38;
extern const double InfantChartTable[kInfantChartTableRows][kChartTableColumns];

// Stature, weight and BMI for age, each male then female: 24, 24.5, 25.5, ..., 239.5, 240 months.
inline constexpr int kChildChartTableRows = 218;
extern const double ChildChartTable[kChildChartTableRows][kChartTableColumns];

// Weight charts keyed by a body length in cm: column 0 is the length, then L, M, S of group 0 (male) and
// group 1 (female).
inline constexpr int kLengthChartTableColumns = 7;

// Weight for recumbent length: 45, 45.5, 46.5, ..., 103.5 cm.
inline constexpr int kWeightForLengthTableRows = 60;
extern const double WeightForLengthTable[kWeightForLengthTableRows][kLengthChartTableColumns];

// Weight for stature: 77, 77.5, 78.5, ..., 121.5 cm.
inline constexpr int kWeightForStatureTableRows = 46;
extern const double WeightForStatureTable[kWeightForStatureTableRows][kLengthChartTableColumns];

// Blood-pressure regressions: systolic male, systolic female, diastolic male, diastolic female; each
// alpha, beta1..beta4 (age term), gamma1..gamma4 (height Z-score), sigma.
inline constexpr int kBpCoefficientTableRows = 4;
inline constexpr int kBpCoefficientTableColumns = 10;
extern const double BpCoefficientTable[kBpCoefficientTableRows][kBpCoefficientTableColumns];

// The 2017 AAP blood-pressure tables: for each sex, completed year of age (1 to 17) and height column (the
// 5th, 10th, 25th, 50th, 75th, 90th and 95th height percentile), the column's height and the percentiles of
// systolic and diastolic pressure. Heights rise from column to column.
struct Bp2017Pressures {
    double p50;
    double p90;
    double p95;
    double p95Plus12;
};
struct Bp2017Column {
    double heightCm;
    Bp2017Pressures systolic;
    Bp2017Pressures diastolic;
};
inline constexpr int kBp2017Sexes = 2;  // boys, girls
inline constexpr int kBp2017FirstAgeYears = 1;
inline constexpr int kBp2017LastAgeYears = 17;
inline constexpr int kBp2017Ages = kBp2017LastAgeYears - kBp2017FirstAgeYears + 1;
inline constexpr int kBp2017HeightColumns = 7;
extern const Bp2017Column Bp2017Table[kBp2017Sexes][kBp2017Ages][kBp2017HeightColumns];

}  // namespace somatrix
