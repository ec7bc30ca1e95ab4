// who_charts.cpp - WhoLms, WhoZ, WhoPercentile: the WHO Child Growth Standards (2006) by day of age and by
// 0.1 cm of length or height, scored on the LMS Z-score and, for the weight-based charts, its restricted form.
// Reference: WHO Multicentre Growth Reference Study Group, WHO Child Growth Standards: Methods and
// development (WHO, 2006 and 2007), the chapter on the computation of centiles and z-scores.
#include "growth_calculator.h"
#include "normal_distribution.h"
#include "operation_inputs.h"
#include "tables/who_tables.h"
#include "who_standards.h"

#include <algorithm>
#include <cmath>

namespace somatrix {
namespace {

struct WhoTable {
    const WhoLmsRow* boys;
    const WhoLmsRow* girls;
    int rows;
    int firstTenthCm;  // the length or height of row 0 in tenths of a cm; unused for the tables by age
    bool byAge;
    bool restricted;  // scored on the restricted form beyond ±3
};

// In the order of WhoChart.
constexpr WhoTable kWhoTables[kWhoChartCount] = {
    {WhoLengthHeightForAgeTable[0], WhoLengthHeightForAgeTable[1], kWhoAgeTableRows, 0, true, false},
    {WhoWeightForAgeTable[0], WhoWeightForAgeTable[1], kWhoAgeTableRows, 0, true, true},
    {WhoHeadCircumferenceForAgeTable[0], WhoHeadCircumferenceForAgeTable[1], kWhoAgeTableRows, 0, true, false},
    {WhoBmiForAgeTable[0], WhoBmiForAgeTable[1], kWhoAgeTableRows, 0, true, true},
    {WhoWeightForLengthTable[0], WhoWeightForLengthTable[1], kWhoWeightForLengthRows,
     kWhoWeightForLengthFirstTenthCm, false, true},
    {WhoWeightForHeightTable[0], WhoWeightForHeightTable[1], kWhoWeightForHeightRows,
     kWhoWeightForHeightFirstTenthCm, false, true},
};

constexpr double kTenthsPerCm = 10.0;

Lms LmsOf(const WhoLmsRow& row) noexcept {
    return {row.l / kWhoLScale, row.m / kWhoMScale, row.s / kWhoSScale};
}

// The length or height of a row as published (45, 45.1, ...): a tenth count over 10, the nearest double.
double RowCm(const WhoTable& table, int row) noexcept { return (table.firstTenthCm + row) / kTenthsPerCm; }

// The rows r0 and r0 + 1 whose lengths bracket cm, and how far cm lies between them; at the last row both
// are the last. cm × 10 can round across a row's length, so the rows' own lengths decide.
bool BracketingRows(const WhoTable& table, double cm, int& r0, double& t) noexcept {
    const int lastRow = table.rows - 1;
    if (!(cm >= RowCm(table, 0) && cm <= RowCm(table, lastRow))) return false;
    int row = std::clamp(static_cast<int>(cm * kTenthsPerCm) - table.firstTenthCm, 0, lastRow);
    if (RowCm(table, row) > cm) {
        --row;
    } else if (row < lastRow && RowCm(table, row + 1) <= cm) {
        ++row;
    }
    r0 = row;
    t = row == lastRow ? 0.0 : (cm - RowCm(table, row)) / (RowCm(table, row + 1) - RowCm(table, row));
    return true;
}

// The WHO's LMS Z-score: the Box-Cox power form for every L but 0, with no log band around 0 as the CDC
// charts have; expm1 keeps the digits that (r^L - 1) loses where L is near 0. L = 1 is the normal
// distribution of the length and head-circumference charts, taken without a power.
double WhoLmsZ(double value, const Lms& lms) noexcept {
    const double r = value / lms.M;
    if (lms.L == 1.0) return (r - 1.0) / lms.S;
    if (lms.L == 0.0) return std::log(r) / lms.S;
    return std::expm1(lms.L * std::log(r)) / (lms.L * lms.S);
}

// The measurement at a Z-score, M·(1 + L·S·z)^(1/L), through log1p for the same reason.
double WhoLmsValue(double z, const Lms& lms) noexcept {
    if (lms.L == 0.0) return lms.M * std::exp(z * lms.S);
    return lms.M * std::exp(std::log1p(lms.L * lms.S * z) / lms.L);
}

// Beyond ±3 the LMS curves of the skewed charts spread without bound; the WHO scores there in units of the
// distance between the 2 and 3 SD curves on that side.
double WhoRestrictedZ(double value, const Lms& lms) noexcept {
    const double z = WhoLmsZ(value, lms);
    const double k = kWhoRestrictedBeyondZ;
    if (z > k) {
        const double sd3 = WhoLmsValue(k, lms);
        const double sd2 = WhoLmsValue(k - 1.0, lms);
        return k + (value - sd3) / (sd3 - sd2);
    }
    if (z < -k) {
        const double sd3 = WhoLmsValue(-k, lms);
        const double sd2 = WhoLmsValue(-(k - 1.0), lms);
        return -k + (value - sd3) / (sd2 - sd3);
    }
    return z;
}

bool IsWhoChart(WhoChart chart) noexcept {
    const int index = static_cast<int>(chart);
    return index >= 0 && index < kWhoChartCount;
}

}  // namespace

bool WhoAgeDay(double ageMonths, int& day) noexcept {
    if (IsBelowOrNaN(ageMonths, 0.0)) return false;
    const double days = ageMonths * kWhoDaysPerMonth;
    // Rounded half up, so the last day holds ages below 1856.5 days; tested before any conversion to int.
    if (!(days < kWhoLastDay + 0.5)) return false;
    const double whole = std::floor(days);
    day = static_cast<int>(whole) + (days - whole >= 0.5 ? 1 : 0);
    return true;
}

bool GrowthCalculator::WhoLms(WhoChart chart, HostBool isMale, double key, Lms& lms) const noexcept {
    if (!IsWhoChart(chart)) return false;
    const WhoTable& table = kWhoTables[static_cast<int>(chart)];
    const WhoLmsRow* rows = IsTrue(isMale) ? table.boys : table.girls;
    if (table.byAge) {
        int day;
        if (!WhoAgeDay(key, day)) return false;
        lms = LmsOf(rows[day]);
        return true;
    }
    int r0;
    double t;
    if (!BracketingRows(table, key, r0, t)) return false;
    const Lms lms0 = LmsOf(rows[r0]);
    // At a row's own length, the last row's included, that row alone.
    if (t == 0.0) {
        lms = lms0;
        return true;
    }
    const Lms lms1 = LmsOf(rows[r0 + 1]);
    lms.L = lms0.L + (lms1.L - lms0.L) * t;
    lms.M = lms0.M + (lms1.M - lms0.M) * t;
    lms.S = lms0.S + (lms1.S - lms0.S) * t;
    return true;
}

double GrowthCalculator::WhoZ(WhoChart chart, HostBool isMale, double key, double value) const noexcept {
    Lms lms;
    // A measurement is a finite length, weight or BMI above 0.
    if (IsAtMostOrNaN(value, 0.0) || !std::isfinite(value) || !WhoLms(chart, isMale, key, lms)) return InvalidZ;
    const bool restricted = kWhoTables[static_cast<int>(chart)].restricted;
    return FiniteOr(restricted ? WhoRestrictedZ(value, lms) : WhoLmsZ(value, lms), InvalidZ);
}

double GrowthCalculator::WhoPercentile(WhoChart chart, HostBool isMale, double key, double value) const noexcept {
    const double z = WhoZ(chart, isMale, key, value);
    if (z > InvalidZ) return kPercentPerUnit * NormalCdf(z);
    return InvalidPct;
}

}  // namespace somatrix
