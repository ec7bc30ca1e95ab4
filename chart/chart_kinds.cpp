// chart_kinds.cpp - the charts of each reference, their curves from the calculator's measurements at a Z-score
// (LenFromZ, HtFromZ, WtFromZ, OFCFromZ, BmiFromZ, BmiExtFromZ; the WHO's through WhoLms and VFromZLMS), and the
// scores of a child's points.
#include "chart_kinds.h"

#include "normal_distribution.h"
#include "operation_inputs.h"
#include "who_standards.h"
#include "chart_axes.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace somatrix::chart {
namespace {

// Builds the chart definitions for a chosen reference, computes the curves' values and scores a
// child's visits against them. ChartsFor picks a builder, which fills each definition from the
// shape table and gives it one or more segments, each with its source and percentile lines.
// CurveValue then evaluates a line within a segment, by the WHO's or the CDC's route. For points,
// VisitPoint decides whether a visit belongs on a chart and supplies x and value, which ScorePoint
// scores with the source of the segment at that x.
constexpr double kEverywhere = std::numeric_limits<double>::infinity();
constexpr double kJunctionMonths = 24.0;  // where the CDC's recommendation hands the WHO's charts over
constexpr double kWhoUnder24EndMonths = 24.0;
constexpr double kWhoEndMonths = 60.0;
constexpr double kExtendedBmiAxisMax = 60.0;
// Applied to the value of the 95th percentile curve, not to its Z-score: a 95th percentile BMI of
// 20 puts this line at 24.
constexpr double kPercentOf95thFactor = 1.2;

// The CDC's usual lines, and the extended BMI's beyond them.
constexpr double kCdcPercentiles[] = {3, 5, 10, 25, 50, 75, 90, 95, 97};
constexpr double kExtendedBmiPercentiles[] = {98, 99, 99.9, 99.99};
// The CDC's edition of the WHO charts draws these, its outer two at Z = -2 and +2 and called the 2nd and 98th.
constexpr double kWhoPercentiles[] = {5, 10, 25, 50, 75, 90, 95};
// Given as a Z-score because the 2nd percentile proper lies at about -2.05, so LineAt(2) would
// draw a slightly different curve.
constexpr double kWhoOuterZ = 2.0;

// The weight charts by length: 45 to 103.5 cm recumbent and 77 to 121.5 cm standing (CDC), 45 to 110 and 65 to
// 120 cm (WHO).
constexpr double kCdcLengthFromCm = 45.0, kCdcLengthToCm = 103.5;
constexpr double kCdcStatureFromCm = 77.0, kCdcStatureToCm = 121.5;
constexpr double kWhoLengthFromCm = 45.0, kWhoLengthToCm = 110.0;
constexpr double kWhoHeightFromCm = 65.0, kWhoHeightToCm = 120.0;

CurveLine LineAt(double percentile) {
    CurveLine line;
    // NormalQuantile takes a fraction: percentile 3 becomes 0.03 and a z of about -1.88, and 50
    // becomes a z of 0.
    line.z = NormalQuantile(percentile / 100.0);
    line.label = PercentileLabel(percentile);
    line.median = percentile == 50.0;
    return line;
}

std::vector<CurveLine> LinesOf(const double* percentiles, std::size_t count) {
    std::vector<CurveLine> lines;
    for (std::size_t i = 0; i < count; ++i) lines.push_back(LineAt(percentiles[i]));
    return lines;
}

// Percentiles given in the choice replace the usual set entirely; they are not added to it.
std::vector<CurveLine> CdcLines(const ChartChoice& choice) {
    if (!choice.percentiles.empty()) return LinesOf(choice.percentiles.data(), choice.percentiles.size());
    return LinesOf(kCdcPercentiles, std::size(kCdcPercentiles));
}

// A caller's own percentiles also drop the two outer lines at Z = -2 and +2. Otherwise the lines
// are pushed from lowest to highest.
std::vector<CurveLine> WhoLines(const ChartChoice& choice) {
    if (!choice.percentiles.empty()) return LinesOf(choice.percentiles.data(), choice.percentiles.size());
    std::vector<CurveLine> lines;
    lines.push_back({-kWhoOuterZ, "2nd", false, false});
    for (const CurveLine& line : LinesOf(kWhoPercentiles, std::size(kWhoPercentiles))) lines.push_back(line);
    lines.push_back({kWhoOuterZ, "98th", false, false});
    return lines;
}

std::vector<CurveLine> ExtendedBmiLines(const ChartChoice& choice) {
    std::vector<CurveLine> lines = CdcLines(choice);
    // The upper percentiles belong to the default set, so they are left out when the caller has
    // chosen percentiles. The 120% line below is added in both cases.
    if (choice.percentiles.empty()) {
        for (double percentile : kExtendedBmiPercentiles) {
            CurveLine line = LineAt(percentile);
            // The upper quantile from 1 - p held exactly.
            line.z = -NormalQuantile((100.0 - percentile) / 100.0);
            lines.push_back(line);
        }
    }
    // The z here is that of the 95th percentile itself; the last flag makes CurveValue multiply
    // the resulting BMI by 1.2.
    lines.push_back({kZAt95thPercentile, "120% of 95th", false, true});
    return lines;
}

struct ChartShape {
    ChartKind kind;
    const char* title;
    const char* fileName;
    Measure measure;
    const char* valueName;
    const char* unit;
    UsUnit usUnit;
};

// Shaped looks rows up by kind, so their order is free but each kind may appear only once, or the
// later row would win. The infant and child weight charts share a title and differ in file name,
// which keeps their outputs apart.
constexpr ChartShape kShapes[] = {
    {ChartKind::LengthForAge, "Length-for-age", "length-for-age", Measure::Length, "Length", "cm", UsUnit::Inch},
    {ChartKind::StatureForAge, "Stature-for-age", "stature-for-age", Measure::Stature, "Stature", "cm", UsUnit::Inch},
    {ChartKind::InfantWeightForAge, "Weight-for-age", "weight-for-age-infant", Measure::Weight, "Weight", "kg",
     UsUnit::Pound},
    {ChartKind::ChildWeightForAge, "Weight-for-age", "weight-for-age", Measure::Weight, "Weight", "kg", UsUnit::Pound},
    {ChartKind::HeadForAge, "Head circumference-for-age", "head-circumference-for-age", Measure::Head,
     "Head circumference", "cm", UsUnit::Inch},
    {ChartKind::BmiForAge, "BMI-for-age", "bmi-for-age", Measure::Bmi, "BMI", "kg/m\xC2\xB2", UsUnit::None},
    {ChartKind::ExtendedBmiForAge, "Extended BMI-for-age", "extended-bmi-for-age", Measure::Bmi, "BMI",
     "kg/m\xC2\xB2", UsUnit::None},
    {ChartKind::WeightForLength, "Weight-for-length", "weight-for-length", Measure::Weight, "Weight", "kg",
     UsUnit::Pound},
    {ChartKind::WeightForStature, "Weight-for-stature", "weight-for-stature", Measure::Weight, "Weight", "kg",
     UsUnit::Pound},
};

// Fills in what depends on the kind alone, plus the ranges. The segments, rangeText and
// referenceText are left for the caller. xMin and xMax bound the drawn axis, while claimFrom and
// claimTo bound the visits VisitPoint accepts, so the two ranges may differ.
ChartDefinition Shaped(ChartKind kind, double xMin, double xMax, double claimFrom, double claimTo) {
    ChartDefinition chart;
    for (const ChartShape& shape : kShapes) {
        if (shape.kind != kind) continue;
        chart.kind = kind;
        chart.title = shape.title;
        chart.fileName = shape.fileName;
        chart.measure = shape.measure;
        chart.valueName = shape.valueName;
        chart.unit = shape.unit;
        chart.usUnit = shape.usUnit;
    }
    // The two charts by length have centimetres on the x axis; this flag later chooses the range
    // text and what VisitPoint uses as x.
    chart.byAge = kind != ChartKind::WeightForLength && kind != ChartKind::WeightForStature;
    chart.xMin = xMin;
    chart.xMax = xMax;
    chart.claimFrom = claimFrom;
    chart.claimTo = claimTo;
    return chart;
}

// Gives "birth to 3 years" for 0 to 36 months and "2 to 20 years" for 24 to 240.
std::string AgeRangeText(double fromMonths, double toMonths) {
    auto age = [](double months) {
        if (months == 0.0) return std::string("birth");
        char text[32];
        // Only whole years from 24 months on are written as years: 36 gives "3 years", while 18
        // and 30 stay in months.
        if (months >= kJunctionMonths && std::fmod(months, kMonthsPerYear) == 0.0) {
            std::snprintf(text, sizeof text, "%g years", months / kMonthsPerYear);
        } else {
            std::snprintf(text, sizeof text, "%g months", months);
        }
        return std::string(text);
    };
    // When both ends read as years the unit is written once. The start need not be a whole year:
    // 30 to 60 gives "2.5 to 5 years".
    if (fromMonths >= kJunctionMonths && std::fmod(toMonths, kMonthsPerYear) == 0.0) {
        char text[48];
        std::snprintf(text, sizeof text, "%g to %g years", fromMonths / kMonthsPerYear,
                      toMonths / kMonthsPerYear);
        return text;
    }
    return age(fromMonths) + " to " + age(toMonths);
}

std::string LengthRangeText(double fromCm, double toCm) {
    char text[48];
    std::snprintf(text, sizeof text, "%g to %g cm", fromCm, toCm);
    return text;
}

const char* kCdcText = "CDC 2000 growth charts (CDC/NCHS, 2000)";
const char* kExtendedText = "CDC 2000 growth charts with the CDC extended BMI-for-age (2022)";
const char* kWhoText = "WHO Child Growth Standards (WHO, 2006), as the CDC's edition draws them";
const char* kCdcWhoText = "WHO Child Growth Standards (2006) under 24 months, CDC 2000 growth charts from 24 months";

// Makes a chart whose single CDC segment covers the whole x axis, so every x on the axis has a
// curve.
ChartDefinition CdcChart(ChartKind kind, double xMin, double xMax, double claimFrom, double claimTo,
                         std::vector<CurveLine> lines) {
    ChartDefinition chart = Shaped(kind, xMin, xMax, claimFrom, claimTo);
    chart.segments.push_back({CurveSource::Cdc, xMin, xMax, std::move(lines)});
    chart.rangeText = chart.byAge ? AgeRangeText(xMin, xMax) : LengthRangeText(xMin, xMax);
    chart.referenceText = kind == ChartKind::ExtendedBmiForAge ? kExtendedText : kCdcText;
    return chart;
}

ChartDefinition WhoChartOf(ChartKind kind, Measure measure, double xMin, double xMax, double claimFrom,
                           double claimTo, const ChartChoice& choice) {
    ChartDefinition chart = Shaped(kind, xMin, xMax, claimFrom, claimTo);
    // Replaces the measure from the shape table with the caller's.
    chart.measure = measure;
    chart.segments.push_back({CurveSource::Who, xMin, xMax, WhoLines(choice)});
    chart.rangeText = chart.byAge ? AgeRangeText(xMin, xMax) : LengthRangeText(xMin, xMax);
    chart.referenceText = kWhoText;
    // Past 24 months the chart covers standing height as well, so it is renamed. The combined
    // reference stops its chart at exactly 24 and keeps the plain length title and file name.
    if (kind == ChartKind::LengthForAge && xMax > kJunctionMonths) {
        chart.title = "Length/height-for-age";
        chart.valueName = "Length or height";
        chart.fileName = "length-height-for-age";
    }
    // The WHO says height where the CDC says stature; only title and file name change, and the
    // kind stays the same for lookups.
    if (kind == ChartKind::WeightForStature) {
        chart.title = "Weight-for-height";
        chart.fileName = "weight-for-height";
    }
    return chart;
}

// Claims are bounded only for weight, because a visit has a single weight and age must choose
// between the infant and child charts. Length and stature are separate fields of a visit, so the
// measurement itself picks the chart and those claims can stay open.
std::vector<ChartDefinition> CdcCharts(const ChartChoice& choice) {
    const double infantEnd = kInfantChartEndAgeMonths;
    const double childStart = kChildChartStartAgeMonths;
    const double childEnd = kChildChartEndAgeMonths;
    std::vector<ChartDefinition> charts;
    charts.push_back(CdcChart(ChartKind::LengthForAge, 0, infantEnd, 0, kEverywhere, CdcLines(choice)));
    charts.push_back(CdcChart(ChartKind::InfantWeightForAge, 0, infantEnd, 0, infantEnd, CdcLines(choice)));
    charts.push_back(CdcChart(ChartKind::HeadForAge, 0, infantEnd, 0, kEverywhere, CdcLines(choice)));
    charts.push_back(CdcChart(ChartKind::WeightForLength, kCdcLengthFromCm, kCdcLengthToCm, 0, kEverywhere,
                              CdcLines(choice)));
    charts.push_back(CdcChart(ChartKind::StatureForAge, childStart, childEnd, 0, kEverywhere, CdcLines(choice)));
    charts.push_back(CdcChart(ChartKind::ChildWeightForAge, childStart, childEnd, childStart, kEverywhere,
                              CdcLines(choice)));
    // The extended chart takes the place of the plain BMI chart, so a set holds one or the other.
    if (choice.extendedBmi) {
        ChartDefinition bmi =
            CdcChart(ChartKind::ExtendedBmiForAge, childStart, childEnd, 0, kEverywhere, ExtendedBmiLines(choice));
        // Sets the top of this chart's value axis to 60.
        bmi.fixedYMax = kExtendedBmiAxisMax;
        charts.push_back(bmi);
    } else {
        charts.push_back(CdcChart(ChartKind::BmiForAge, childStart, childEnd, 0, kEverywhere, CdcLines(choice)));
    }
    charts.push_back(CdcChart(ChartKind::WeightForStature, kCdcStatureFromCm, kCdcStatureToCm, 0, kEverywhere,
                              CdcLines(choice)));
    return charts;
}

// One chart per measure runs from birth to 60 months, so no claim has to divide visits by age and
// all are open above.
std::vector<ChartDefinition> WhoCharts(const ChartChoice& choice) {
    std::vector<ChartDefinition> charts;
    const Measure either = Measure::Length;  // the WHO's one chart takes lengths and heights (VisitPoint)
    charts.push_back(WhoChartOf(ChartKind::LengthForAge, either, 0, kWhoEndMonths, 0, kEverywhere, choice));
    charts.push_back(
        WhoChartOf(ChartKind::InfantWeightForAge, Measure::Weight, 0, kWhoEndMonths, 0, kEverywhere, choice));
    charts.push_back(WhoChartOf(ChartKind::HeadForAge, Measure::Head, 0, kWhoEndMonths, 0, kEverywhere, choice));
    charts.push_back(WhoChartOf(ChartKind::BmiForAge, Measure::Bmi, 0, kWhoEndMonths, 0, kEverywhere, choice));
    charts.push_back(WhoChartOf(ChartKind::WeightForLength, Measure::Weight, kWhoLengthFromCm, kWhoLengthToCm, 0,
                                kEverywhere, choice));
    charts.push_back(WhoChartOf(ChartKind::WeightForStature, Measure::Weight, kWhoHeightFromCm, kWhoHeightToCm, 0,
                                kEverywhere, choice));
    return charts;
}

// Joins the two references at 24 months. The WHO charts are built first and cut or limited there,
// then the CDC charts for older children are picked out of CdcCharts. Head circumference is the
// one chart that holds both sources, as two segments.
std::vector<ChartDefinition> CdcWhoCharts(const ChartChoice& choice) {
    std::vector<ChartDefinition> charts;
    const double junction = kJunctionMonths;
    ChartDefinition length =
        WhoChartOf(ChartKind::LengthForAge, Measure::Length, 0, kWhoUnder24EndMonths, 0, kEverywhere, choice);
    // The claim ends at the junction because the CDC child weight chart, added below, takes the
    // older visits.
    ChartDefinition weight = WhoChartOf(ChartKind::InfantWeightForAge, Measure::Weight, 0, kWhoUnder24EndMonths, 0,
                                        junction, choice);
    // The head circumference chart runs on to 36 months on the CDC's curves, which start afresh at 24.
    ChartDefinition head = WhoChartOf(ChartKind::HeadForAge, Measure::Head, 0, kInfantChartEndAgeMonths, 0,
                                      kEverywhere, choice);
    // WhoChartOf gave the WHO segment the full axis. It is cut back to 24 so that the CDC segment
    // pushed next can take the rest; both include 24 itself, and SegmentAt settles which one is
    // used.
    head.segments[0].xTo = junction;
    head.segments.push_back({CurveSource::Cdc, junction, kInfantChartEndAgeMonths, CdcLines(choice)});
    head.rangeText = AgeRangeText(0, kInfantChartEndAgeMonths);
    ChartDefinition bmi =
        WhoChartOf(ChartKind::BmiForAge, Measure::Bmi, 0, kWhoUnder24EndMonths, 0, junction, choice);
    ChartDefinition forLength = WhoChartOf(ChartKind::WeightForLength, Measure::Weight, kWhoLengthFromCm,
                                           kWhoLengthToCm, 0, kEverywhere, choice);
    // The order of this list is the order of the charts in the result. Each chart is moved out, so
    // the local variables must not be used after the loop.
    for (ChartDefinition* chart : {&length, &weight, &head, &bmi, &forLength}) {
        chart->referenceText = kCdcWhoText;
        charts.push_back(std::move(*chart));
    }
    // All CDC charts are built and only those for stature, child weight, BMI and
    // weight-for-stature are kept. The infant ones are skipped because the WHO charts above stand
    // in for them.
    for (ChartDefinition& chart : CdcCharts(choice)) {
        if (chart.kind == ChartKind::StatureForAge || chart.kind == ChartKind::ChildWeightForAge ||
            chart.kind == ChartKind::BmiForAge || chart.kind == ChartKind::ExtendedBmiForAge ||
            chart.kind == ChartKind::WeightForStature) {
            if (chart.kind == ChartKind::BmiForAge || chart.kind == ChartKind::ExtendedBmiForAge) {
                // In a CDC-only set the BMI chart claims from 0, since no other chart takes BMI.
                // Here the WHO chart takes the younger visits, so the claim is raised to 24.
                chart.claimFrom = junction;
            }
            chart.referenceText = kCdcWhoText;
            charts.push_back(std::move(chart));
        }
    }
    return charts;
}

// The WHO has one chart for length and height and one for weight, so two kinds lead to each. Both
// BMI kinds likewise share the WHO's BMI chart.
WhoChart WhoChartFor(ChartKind kind) noexcept {
    switch (kind) {
    case ChartKind::LengthForAge:
    case ChartKind::StatureForAge:
        return WhoChart::LengthHeightForAge;
    case ChartKind::InfantWeightForAge:
    case ChartKind::ChildWeightForAge:
        return WhoChart::WeightForAge;
    case ChartKind::HeadForAge:
        return WhoChart::HeadCircumferenceForAge;
    case ChartKind::BmiForAge:
    case ChartKind::ExtendedBmiForAge:
        return WhoChart::BmiForAge;
    case ChartKind::WeightForLength:
        return WhoChart::WeightForLength;
    case ChartKind::WeightForStature:
        return WhoChart::WeightForHeight;
    }
    return WhoChart::LengthHeightForAge;
}

// Length/height and head circumference keep the plain LMS form at any z; the other charts change
// to the linear form in the tails.
bool IsRestrictedWhoChart(WhoChart chart) noexcept {
    return chart != WhoChart::LengthHeightForAge && chart != WhoChart::HeadCircumferenceForAge;
}

// The WHO's measurement at z: the LMS inverse, and beyond ±3 on the weight-based charts the restricted form,
// linear at the spacing of the 2 and 3 SD curves.
double WhoValueAtZ(const GrowthCalculator& calculator, WhoChart chart, HostBool isMale, double key,
                   double z) noexcept {
    Lms lms;
    // Without L, M and S for this key there is no curve to draw, and kNoValue is returned before
    // they are read.
    if (!calculator.WhoLms(chart, isMale, key, lms)) return kNoValue;
    auto at = [&](double zAt) { return calculator.VFromZLMS(zAt, lms.L, lms.M, lms.S); };
    // Strictly beyond the limit, so z = 3 itself still uses the LMS inverse. The two forms agree
    // there, which leaves no jump in the curve.
    if (IsRestrictedWhoChart(chart) && std::fabs(z) > kWhoRestrictedBeyondZ) {
        const double sign = z > 0 ? 1.0 : -1.0;
        const double sd3 = at(sign * kWhoRestrictedBeyondZ);
        const double sd2 = at(sign * (kWhoRestrictedBeyondZ - 1.0));
        // If the curves at 2 and 3 SD are 18 and 20, z = 4 gives 20 + 1 * 2 = 22. On the low side
        // sd3 - sd2 is negative and the second sign makes the distance positive, so with 10 and 9
        // a z of -4 gives 8.
        return sd3 + (z - sign * kWhoRestrictedBeyondZ) * sign * (sd3 - sd2);
    }
    return at(z);
}

// For charts by age x is in months; for the two by length it is in centimetres. The infant and
// child weight charts use the same function, so only their axes and claims differ.
double CdcValueAtZ(const GrowthCalculator& calculator, ChartKind kind, HostBool isMale, double x,
                   double z) noexcept {
    switch (kind) {
    case ChartKind::LengthForAge:
        return calculator.LenFromZ(isMale, x, z);
    case ChartKind::StatureForAge:
        return calculator.HtFromZ(isMale, x, z);
    case ChartKind::InfantWeightForAge:
    case ChartKind::ChildWeightForAge:
        return calculator.WtFromZ(isMale, x, z);
    case ChartKind::HeadForAge:
        return calculator.OFCFromZ(isMale, x, z);
    case ChartKind::BmiForAge:
        return calculator.BmiFromZ(isMale, x, z);
    case ChartKind::ExtendedBmiForAge:
        return calculator.BmiExtFromZ(isMale, x, z);
    case ChartKind::WeightForLength:
    case ChartKind::WeightForStature: {
        // No value-at-Z function by length: the chart's own L, M and S through the LMS inverse.
        const int code = ChartCodeFor(kind == ChartKind::WeightForLength ? kWeightForLengthCode : kWeightForStatureCode,
                                      isMale);
        Lms lms;
        // A length for which no L, M and S are found returns the invalid measurement before lms is
        // used.
        if (!calculator.ChartLmsByLength(code, x, lms)) return InvalidMeasurement;
        return calculator.VFromZLMS(z, lms.L, lms.M, lms.S);
    }
    }
    return InvalidMeasurement;
}

// The CDC's score of each chart's points: age (or length) and measurement.
using ScoreOperation = double (GrowthCalculator::*)(HostBool, double, double) const noexcept;
// Pointers to members let ScorePoint call the right pair of functions without a switch of its own.
// Both have the same signature, so swapping them within a row would compile.
struct CdcScore {
    ChartKind kind;
    ScoreOperation z;
    ScoreOperation percentile;
};
// Each CDC chart kind needs a row here: without one, ScorePoint leaves z at InvalidZ and reports
// the point as not scored.
constexpr CdcScore kCdcScores[] = {
    {ChartKind::LengthForAge, &GrowthCalculator::LenZ, &GrowthCalculator::LenPercentile},
    {ChartKind::StatureForAge, &GrowthCalculator::HtZ, &GrowthCalculator::HtPercentile},
    {ChartKind::InfantWeightForAge, &GrowthCalculator::WtZ, &GrowthCalculator::WtPercentile},
    {ChartKind::ChildWeightForAge, &GrowthCalculator::WtZ, &GrowthCalculator::WtPercentile},
    {ChartKind::HeadForAge, &GrowthCalculator::OFCZ, &GrowthCalculator::OFCPercentile},
    {ChartKind::BmiForAge, &GrowthCalculator::BmiZ, &GrowthCalculator::BmiPercentile},
    {ChartKind::ExtendedBmiForAge, &GrowthCalculator::BmiExtZ, &GrowthCalculator::BmiExtPercentile},
    {ChartKind::WeightForLength, &GrowthCalculator::WtLenZ, &GrowthCalculator::WtLenPercentile},
    {ChartKind::WeightForStature, &GrowthCalculator::WtHtZ, &GrowthCalculator::WtHtPercentile},
};

}  // namespace

// Writes 3 as "3rd", 50 as "50th" and 99.9 as "99.9th". A fraction keeps "th" whatever its last
// digit.
std::string PercentileLabel(double percentile) {
    char number[32];
    std::snprintf(number, sizeof number, "%g", percentile);
    const double whole = std::floor(percentile);
    const char* suffix = "th";
    if (whole == percentile) {
        // Only the last two digits matter: 11, 12 and 13 take "th", while 1, 2 and 3, or 21, 22
        // and 23, go by their last digit.
        const int n = static_cast<int>(whole) % 100;
        if (n < 11 || n > 13) {
            if (n % 10 == 1) suffix = "st";
            if (n % 10 == 2) suffix = "nd";
            if (n % 10 == 3) suffix = "rd";
        }
    }
    return std::string(number) + suffix;
}

std::vector<ChartDefinition> ChartsFor(const ChartChoice& choice) {
    switch (choice.reference) {
    case ChartReference::Cdc:
        return CdcCharts(choice);
    case ChartReference::Who:
        return WhoCharts(choice);
    case ChartReference::CdcWho:
        return CdcWhoCharts(choice);
    }
    return {};
}

// Returns a pointer into the chart's own segments, valid only while that vector is left unchanged.
// On the combined head chart 23.9 gives the WHO segment and 24 the CDC one.
const CurveSegment* SegmentAt(const ChartDefinition& chart, double x) noexcept {
    // The later segment owns the junction: the CDC's charts start at 24 months.
    for (auto it = chart.segments.rbegin(); it != chart.segments.rend(); ++it) {
        if (x >= it->xFrom && x <= it->xTo) return &*it;
    }
    // An x outside the segments ends here, and so does NaN, because its comparisons are false.
    return nullptr;
}

// The caller passes the segment instead of having it looked up, so at 24 months both the end of
// the WHO curve and the start of the CDC curve can be computed.
double CurveValue(const GrowthCalculator& calculator, const ChartDefinition& chart, const CurveSegment& segment,
                  const CurveLine& line, HostBool isMale, double x) noexcept {
    double value = 0.0;
    if (segment.source == CurveSource::Who) {
        value = WhoValueAtZ(calculator, WhoChartFor(chart.kind), isMale, x, line.z);
        if (line.percentOf95th) value *= kPercentOf95thFactor;
    } else if (line.percentOf95th) {
        // Uses BmiFromZ even on the extended chart, so the line is 120% of the 95th percentile on
        // the CDC 2000 curve.
        value = kPercentOf95thFactor * calculator.BmiFromZ(isMale, x, line.z);
    } else {
        value = CdcValueAtZ(calculator, chart.kind, isMale, x, line.z);
    }
    // Failures from either route, along with infinite, zero and negative results, become kNoValue,
    // so a caller has one value to test for.
    return std::isfinite(value) && value > 0.0 ? value : kNoValue;
}

// Returns whether the visit belongs on this chart. When the measurement is missing x and value are
// left untouched, but they are already set when x falls outside the claim, so use them only after
// true.
bool VisitPoint(const ChartDefinition& chart, const Visit& visit, double& x, double& value) noexcept {
    // The first segment decides, so the combined head chart counts as WHO. The empty test has to
    // precede front().
    const bool who = !chart.segments.empty() && chart.segments.front().source == CurveSource::Who;
    double measured = kNoValue;
    switch (chart.measure) {
    case Measure::Length:
        // When a visit has both, length is used; stature only fills in for a missing length.
        measured = visit.lengthCm;
        // The WHO's one chart of length and height.
        if (who && chart.byAge && std::isnan(measured)) measured = visit.statureCm;
        break;
    case Measure::Stature:
        measured = visit.statureCm;
        break;
    case Measure::Weight:
        measured = visit.weightKg;
        break;
    case Measure::Head:
        measured = visit.headCm;
        break;
    case Measure::Bmi:
        measured = visit.bmi;
        break;
    }
    // NaN marks a measurement that was not taken.
    if (std::isnan(measured)) return false;
    if (chart.byAge) {
        x = visit.ageMonths;
    } else {
        // On these charts the visit needs a weight and also the length or stature that serves as
        // x; if the latter is missing, x is NaN and the visit is refused below.
        x = chart.kind == ChartKind::WeightForLength ? visit.lengthCm : visit.statureCm;
    }
    value = measured;
    // Both limits are inclusive. The claim may reach past the drawn axis, so an accepted point can
    // still have no segment in ScorePoint.
    return !std::isnan(x) && x >= chart.claimFrom && x <= chart.claimTo;
}

// Gives z and percentile for a point that VisitPoint has accepted. When it returns false the
// outputs may be unset or hold a rejected score, so they should not be read.
bool ScorePoint(const GrowthCalculator& calculator, const ChartDefinition& chart, HostBool isMale, double x,
                double value, double& z, double& percentile) noexcept {
    // Choosing the source through SegmentAt scores a point against the curves drawn at its x: at
    // 24 months on the combined head chart that is the CDC's.
    const CurveSegment* segment = SegmentAt(chart, x);
    if (segment == nullptr) return false;
    if (segment->source == CurveSource::Who) {
        const WhoChart who = WhoChartFor(chart.kind);
        z = calculator.WhoZ(who, isMale, x, value);
        percentile = calculator.WhoPercentile(who, isMale, x, value);
        // A rejected input comes back as InvalidZ, which fails this test, and so would NaN.
        return z > InvalidZ;
    }
    // Set first so that a kind with no row in the table fails the final test.
    z = InvalidZ;
    for (const CdcScore& score : kCdcScores) {
        if (score.kind != chart.kind) continue;
        z = (calculator.*score.z)(isMale, x, value);
        percentile = (calculator.*score.percentile)(isMale, x, value);
    }
    // The isfinite test is needed as well, because positive infinity would pass the comparison.
    return z > InvalidZ && std::isfinite(z);
}

}  // namespace somatrix::chart
