// who_charts.cpp - WhoLms, WhoZ, WhoValueAtZ, WhoPercentile: the WHO Child Growth Standards (2006) by day of
// age and by 0.1 cm of length or height, the WHO Reference 2007 by month of age, scored on the LMS Z-score
// and, for the skewed charts, its restricted form.
// Reference: WHO Multicentre Growth Reference Study Group, WHO Child Growth Standards: Methods and
// development (WHO, 2006 and 2007), the chapter on the computation of centiles and z-scores.
#include "chart_spans.h"
#include "growth_calculator.h"
#include "normal_distribution.h"
#include "operation_inputs.h"
#include "tables/who_tables.h"
#include "who_standards.h"

#include <algorithm>
#include <cmath>

namespace somatrix {
namespace {

// How a table's rows are keyed: one a day of age, one a tenth of a cm, one a whole month.
enum class WhoKey { Day, TenthCm, Month };

struct WhoTable {
    const WhoLmsRow* boys;
    const WhoLmsRow* girls;
    int rows;
    int firstKey;  // the day, tenth of a cm or month of row 0
    WhoKey key;
    bool restricted;  // scored on the restricted form beyond ±3
    double lastAgeMonths;  // by month: the last age scored (the row after it repeats it)
};

// In the order of WhoChart.
constexpr WhoTable kWhoTables[kWhoChartCount] = {
    {WhoLengthHeightForAgeTable[0], WhoLengthHeightForAgeTable[1], kWhoAgeTableRows, 0, WhoKey::Day, false, 0},
    {WhoWeightForAgeTable[0], WhoWeightForAgeTable[1], kWhoAgeTableRows, 0, WhoKey::Day, true, 0},
    {WhoHeadCircumferenceForAgeTable[0], WhoHeadCircumferenceForAgeTable[1], kWhoAgeTableRows, 0, WhoKey::Day, false, 0},
    {WhoBmiForAgeTable[0], WhoBmiForAgeTable[1], kWhoAgeTableRows, 0, WhoKey::Day, true, 0},
    {WhoWeightForLengthTable[0], WhoWeightForLengthTable[1], kWhoWeightForLengthRows,
     kWhoWeightForLengthFirstTenthCm, WhoKey::TenthCm, true, 0},
    {WhoWeightForHeightTable[0], WhoWeightForHeightTable[1], kWhoWeightForHeightRows,
     kWhoWeightForHeightFirstTenthCm, WhoKey::TenthCm, true, 0},
    {WhoArmCircumferenceForAgeTable[0], WhoArmCircumferenceForAgeTable[1], kWhoSkinfoldAgeTableRows,
     kWhoSkinfoldFirstDay, WhoKey::Day, true, 0},
    {WhoTricepsSkinfoldForAgeTable[0], WhoTricepsSkinfoldForAgeTable[1], kWhoSkinfoldAgeTableRows,
     kWhoSkinfoldFirstDay, WhoKey::Day, true, 0},
    {WhoSubscapularSkinfoldForAgeTable[0], WhoSubscapularSkinfoldForAgeTable[1], kWhoSkinfoldAgeTableRows,
     kWhoSkinfoldFirstDay, WhoKey::Day, true, 0},
    {Who2007HeightForAgeTable[0], Who2007HeightForAgeTable[1], kWho2007HeightTableRows, kWho2007FirstMonth,
     WhoKey::Month, false, kWho2007LastHeightAgeMonths},
    {Who2007WeightForAgeTable[0], Who2007WeightForAgeTable[1], kWho2007WeightTableRows, kWho2007FirstMonth,
     WhoKey::Month, true, kWho2007LastWeightAgeMonths},
    {Who2007BmiForAgeTable[0], Who2007BmiForAgeTable[1], kWho2007HeightTableRows, kWho2007FirstMonth,
     WhoKey::Month, true, kWho2007LastHeightAgeMonths},
};
static_assert(kWhoSkinfoldFirstDay == kWhoFirstSkinfoldDay);
static_assert(kWho2007FirstMonth + kWho2007HeightTableRows - 2 == kWho2007LastHeightAgeMonths);
static_assert(kWho2007FirstMonth + kWho2007WeightTableRows - 2 == kWho2007LastWeightAgeMonths);

constexpr double kTenthsPerCm = 10.0;

Lms LmsOf(const WhoLmsRow& row) noexcept {
    return {row.l / kWhoLScale, row.m / kWhoMScale, row.s / kWhoSScale};
}

// The length or height of a row as published (45, 45.1, ...): a tenth count over 10, the nearest double.
double RowCm(const WhoTable& table, int row) noexcept { return (table.firstKey + row) / kTenthsPerCm; }

// The rows r0 and r0 + 1 whose lengths bracket cm, and how far cm lies between them; at the last row both
// are the last. cm × 10 can round across a row's length, so the rows' own lengths decide.
bool BracketingRows(const WhoTable& table, double cm, int& r0, double& t) noexcept {
    const int lastRow = table.rows - 1;
    if (!(cm >= RowCm(table, 0) && cm <= RowCm(table, lastRow))) return false;
    int row = std::clamp(static_cast<int>(cm * kTenthsPerCm) - table.firstKey, 0, lastRow);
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

// The measurement at a Z-score, M·(1 + L·S·z)^(1/L), through log1p for the same reason; for L = 1 without a
// power, the exact inverse of the normal charts' score.
double WhoLmsValue(double z, const Lms& lms) noexcept {
    if (lms.L == 1.0) return lms.M * (1.0 + lms.S * z);
    if (lms.L == 0.0) return lms.M * std::exp(z * lms.S);
    return lms.M * std::exp(std::log1p(lms.L * lms.S * z) / lms.L);
}

// Beyond ±3 the LMS curves of the skewed charts spread without bound; the WHO scores there in units of the
// distance between the 2 and 3 SD curves on that side. z is WhoLmsZ(value, lms).
double WhoRestrictBeyond3(double z, double value, const Lms& lms) noexcept {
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

// The inverse of WhoRestrictedZ: beyond ±3 the measurement steps linearly from the 3 SD curve.
double WhoRestrictedValue(double z, const Lms& lms) noexcept {
    const double k = kWhoRestrictedBeyondZ;
    if (z > k) {
        const double sd3 = WhoLmsValue(k, lms);
        const double sd2 = WhoLmsValue(k - 1.0, lms);
        return sd3 + (z - k) * (sd3 - sd2);
    }
    if (z < -k) {
        const double sd3 = WhoLmsValue(-k, lms);
        const double sd2 = WhoLmsValue(-(k - 1.0), lms);
        return sd3 + (z + k) * (sd2 - sd3);
    }
    return WhoLmsValue(z, lms);
}

// The L, M and S a fraction t of the way from a to b; a itself at t = 0.
Lms Interpolated(const Lms& a, const Lms& b, double t) noexcept {
    return {a.L + (b.L - a.L) * t, a.M + (b.M - a.M) * t, a.S + (b.S - a.S) * t};
}

// The 2007 reference at an age in months: the rows of the whole month below it and the next, as the WHO's
// software interpolates them.
bool MonthLms(const WhoTable& table, const WhoLmsRow* rows, double ageMonths, Lms& lms) noexcept {
    if (IsBelowOrNaN(ageMonths, kWho2007FirstAgeMonths) || IsAboveOrNaN(ageMonths, table.lastAgeMonths)) return false;
    const double month = std::floor(ageMonths);
    const int row = static_cast<int>(month) - table.firstKey;
    lms = Interpolated(LmsOf(rows[row]), LmsOf(rows[row + 1]), ageMonths - month);
    return true;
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
    if (table.key == WhoKey::Month) return MonthLms(table, rows, key, lms);
    if (table.key == WhoKey::Day) {
        int day;
        if (!WhoAgeDay(key, day) || day < table.firstKey) return false;
        lms = LmsOf(rows[day - table.firstKey]);
        return true;
    }
    int r0;
    double t;
    if (!BracketingRows(table, key, r0, t)) return false;
    // At a row's own length, the last row's included, that row alone.
    const Lms lms0 = LmsOf(rows[r0]);
    lms = t == 0.0 ? lms0 : Interpolated(lms0, LmsOf(rows[r0 + 1]), t);
    return true;
}

double GrowthCalculator::WhoZ(WhoChart chart, HostBool isMale, double key, double value) const noexcept {
    Lms lms;
    // A measurement is a finite length, weight or BMI above 0.
    if (IsAtMostOrNaN(value, 0.0) || !std::isfinite(value) || !WhoLms(chart, isMale, key, lms)) return InvalidZ;
    const bool restricted = kWhoTables[static_cast<int>(chart)].restricted;
    const double z = WhoLmsZ(value, lms);
    return FiniteOr(restricted ? WhoRestrictBeyond3(z, value, lms) : z, InvalidZ);
}

double GrowthCalculator::WhoValueAtZ(WhoChart chart, HostBool isMale, double key, double z) const noexcept {
    Lms lms;
    if (IsAtMostOrNaN(z, InvalidZ) || !WhoLms(chart, isMale, key, lms)) return InvalidMeasurement;
    const bool restricted = kWhoTables[static_cast<int>(chart)].restricted;
    const double value = restricted ? WhoRestrictedValue(z, lms) : WhoLmsValue(z, lms);
    // Far out below, a curve reaches 0 or its power form has no value: no measurement lies there.
    return std::isfinite(value) && value > 0.0 ? value : InvalidMeasurement;
}

double GrowthCalculator::WhoPercentile(WhoChart chart, HostBool isMale, double key, double value) const noexcept {
    return WhoPercentileFromZ(WhoZ(chart, isMale, key, value));
}

double WhoPercentileFromZ(double z) noexcept {
    return z > InvalidZ ? kPercentPerUnit * NormalCdf(z) : InvalidPct;
}

namespace {

// Rows of a block of the passes: their intermediates stay in the core's first-level cache.
constexpr std::size_t kWhoPassRows = 64;

// WhoZ of rows start to start + count (count at most kWhoPassRows) in three passes: every row's table lookup
// and its measurement over M; then every log and expm1; then the divisions and, beyond ±3 on a restricted
// chart, the restricted form. No row's log waits for its own lookup, so those of consecutive rows overlap.
// The arithmetic of WhoLmsZ in the same order: the same doubles.
void WhoZBlock(const GrowthCalculator& calculator, WhoChart chart, const HostBool* isMale, const double* keys,
               const double* values, std::size_t count, double* z) noexcept {
    Lms lms[kWhoPassRows];
    double r[kWhoPassRows];
    double p[kWhoPassRows];
    bool scored[kWhoPassRows];
    for (std::size_t i = 0; i < count; ++i) {
        const double value = values[i];
        scored[i] = !IsAtMostOrNaN(value, 0.0) && std::isfinite(value) &&
                    calculator.WhoLms(chart, isMale[i], keys[i], lms[i]);
        r[i] = scored[i] ? value / lms[i].M : 1.0;
    }
    for (std::size_t i = 0; i < count; ++i) {
        const double L = scored[i] ? lms[i].L : 1.0;
        p[i] = L == 1.0 ? r[i] - 1.0 : L == 0.0 ? std::log(r[i]) : std::expm1(L * std::log(r[i]));
    }
    const bool restricted = kWhoTables[static_cast<int>(chart)].restricted;
    for (std::size_t i = 0; i < count; ++i) {
        if (!scored[i]) {
            z[i] = InvalidZ;
            continue;
        }
        const double L = lms[i].L;
        const double score = p[i] / (L == 1.0 || L == 0.0 ? lms[i].S : L * lms[i].S);
        z[i] = FiniteOr(restricted ? WhoRestrictBeyond3(score, values[i], lms[i]) : score, InvalidZ);
    }
}

}  // namespace

namespace spans {

void WhoZ(WhoChart chart, std::span<const HostBool> isMale, std::span<const double> keys,
          std::span<const double> values, std::span<double> z) noexcept {
    const GrowthCalculator calculator;
    const std::size_t n = std::min({isMale.size(), keys.size(), values.size(), z.size()});
    if (!IsWhoChart(chart)) {
        std::fill_n(z.begin(), n, InvalidZ);
        return;
    }
    for (std::size_t start = 0; start < n; start += kWhoPassRows) {
        WhoZBlock(calculator, chart, isMale.data() + start, keys.data() + start, values.data() + start,
                  std::min(kWhoPassRows, n - start), z.data() + start);
    }
}

void WhoPercentile(WhoChart chart, std::span<const HostBool> isMale, std::span<const double> keys,
                   std::span<const double> values, std::span<double> percentiles) noexcept {
    WhoZ(chart, isMale, keys, values, percentiles);
    const std::size_t n = std::min({isMale.size(), keys.size(), values.size(), percentiles.size()});
    for (std::size_t i = 0; i < n; ++i) percentiles[i] = WhoPercentileFromZ(percentiles[i]);
}

void WhoLenHtZ(const ChartRows& rows, std::span<double> scores) noexcept {
    WhoZ(WhoChart::LengthHeightForAge, rows.isMale, rows.ageMonths, rows.values, scores);
}
void WhoLenHtPercentile(const ChartRows& rows, std::span<double> scores) noexcept {
    WhoPercentile(WhoChart::LengthHeightForAge, rows.isMale, rows.ageMonths, rows.values, scores);
}
void WhoWtZ(const ChartRows& rows, std::span<double> scores) noexcept {
    WhoZ(WhoChart::WeightForAge, rows.isMale, rows.ageMonths, rows.values, scores);
}
void WhoWtPercentile(const ChartRows& rows, std::span<double> scores) noexcept {
    WhoPercentile(WhoChart::WeightForAge, rows.isMale, rows.ageMonths, rows.values, scores);
}
void WhoOFCZ(const ChartRows& rows, std::span<double> scores) noexcept {
    WhoZ(WhoChart::HeadCircumferenceForAge, rows.isMale, rows.ageMonths, rows.values, scores);
}
void WhoOFCPercentile(const ChartRows& rows, std::span<double> scores) noexcept {
    WhoPercentile(WhoChart::HeadCircumferenceForAge, rows.isMale, rows.ageMonths, rows.values, scores);
}
void WhoBmiZ(const ChartRows& rows, std::span<double> scores) noexcept {
    WhoZ(WhoChart::BmiForAge, rows.isMale, rows.ageMonths, rows.values, scores);
}
void WhoBmiPercentile(const ChartRows& rows, std::span<double> scores) noexcept {
    WhoPercentile(WhoChart::BmiForAge, rows.isMale, rows.ageMonths, rows.values, scores);
}
void WhoWtLenZ(const LengthRows& rows, std::span<double> scores) noexcept {
    WhoZ(WhoChart::WeightForLength, rows.isMale, rows.lengthCm, rows.weightKg, scores);
}
void WhoWtLenPercentile(const LengthRows& rows, std::span<double> scores) noexcept {
    WhoPercentile(WhoChart::WeightForLength, rows.isMale, rows.lengthCm, rows.weightKg, scores);
}
void WhoWtHtZ(const LengthRows& rows, std::span<double> scores) noexcept {
    WhoZ(WhoChart::WeightForHeight, rows.isMale, rows.lengthCm, rows.weightKg, scores);
}
void WhoWtHtPercentile(const LengthRows& rows, std::span<double> scores) noexcept {
    WhoPercentile(WhoChart::WeightForHeight, rows.isMale, rows.lengthCm, rows.weightKg, scores);
}
void WhoArmZ(const ChartRows& rows, std::span<double> scores) noexcept {
    WhoZ(WhoChart::ArmCircumferenceForAge, rows.isMale, rows.ageMonths, rows.values, scores);
}
void WhoArmPercentile(const ChartRows& rows, std::span<double> scores) noexcept {
    WhoPercentile(WhoChart::ArmCircumferenceForAge, rows.isMale, rows.ageMonths, rows.values, scores);
}
void WhoTricepsZ(const ChartRows& rows, std::span<double> scores) noexcept {
    WhoZ(WhoChart::TricepsSkinfoldForAge, rows.isMale, rows.ageMonths, rows.values, scores);
}
void WhoTricepsPercentile(const ChartRows& rows, std::span<double> scores) noexcept {
    WhoPercentile(WhoChart::TricepsSkinfoldForAge, rows.isMale, rows.ageMonths, rows.values, scores);
}
void WhoSubscapularZ(const ChartRows& rows, std::span<double> scores) noexcept {
    WhoZ(WhoChart::SubscapularSkinfoldForAge, rows.isMale, rows.ageMonths, rows.values, scores);
}
void WhoSubscapularPercentile(const ChartRows& rows, std::span<double> scores) noexcept {
    WhoPercentile(WhoChart::SubscapularSkinfoldForAge, rows.isMale, rows.ageMonths, rows.values, scores);
}
void Who2007HtZ(const ChartRows& rows, std::span<double> scores) noexcept {
    WhoZ(WhoChart::HeightForAge2007, rows.isMale, rows.ageMonths, rows.values, scores);
}
void Who2007HtPercentile(const ChartRows& rows, std::span<double> scores) noexcept {
    WhoPercentile(WhoChart::HeightForAge2007, rows.isMale, rows.ageMonths, rows.values, scores);
}
void Who2007WtZ(const ChartRows& rows, std::span<double> scores) noexcept {
    WhoZ(WhoChart::WeightForAge2007, rows.isMale, rows.ageMonths, rows.values, scores);
}
void Who2007WtPercentile(const ChartRows& rows, std::span<double> scores) noexcept {
    WhoPercentile(WhoChart::WeightForAge2007, rows.isMale, rows.ageMonths, rows.values, scores);
}
void Who2007BmiZ(const ChartRows& rows, std::span<double> scores) noexcept {
    WhoZ(WhoChart::BmiForAge2007, rows.isMale, rows.ageMonths, rows.values, scores);
}
void Who2007BmiPercentile(const ChartRows& rows, std::span<double> scores) noexcept {
    WhoPercentile(WhoChart::BmiForAge2007, rows.isMale, rows.ageMonths, rows.values, scores);
}

}  // namespace spans

}  // namespace somatrix
