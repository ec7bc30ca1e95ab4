// chart_kinds.h - the growth charts that can be drawn: what each plots, over which range, and its curves,
// each curve the calculator's measurement at one Z-score.
#pragma once

#include "child_visits.h"
#include "growth_calculator.h"

#include <string>
#include <vector>

namespace somatrix::chart {

enum class ChartKind {
    LengthForAge,
    StatureForAge,
    InfantWeightForAge,
    ChildWeightForAge,
    HeadForAge,
    BmiForAge,
    ExtendedBmiForAge,
    WeightForLength,
    WeightForStature,
};

// The growth charts the curves come from: the CDC 2000 (with the CDC's 2022 extended BMI), the WHO 2006
// standards, or the WHO's under 24 months and the CDC's from 24 (the CDC's recommendation).
enum class ChartReference { Cdc, Who, CdcWho };

// Whose tables one stretch of a chart's curves comes from.
enum class CurveSource { Cdc, Who };

// What a chart plots of a visit.
enum class Measure { Length, Stature, Weight, Head, Bmi };

// A second value axis in US units.
enum class UsUnit { None, Inch, Pound };

// One curve: a Z-score and what it is called; the extended BMI's 120% of the 95th is a line of its own.
struct CurveLine {
    double z = 0.0;
    std::string label;   // "97th"
    bool median = false;
    bool percentOf95th = false;  // 1.2 × the 95th percentile rather than the measurement at z
};

// A stretch of the x axis whose curves come from one reference; a chart of two stretches draws no line
// across the junction.
struct CurveSegment {
    CurveSource source;
    double xFrom;
    double xTo;
    std::vector<CurveLine> lines;
};

struct ChartDefinition {
    ChartKind kind;
    std::string title;     // "Length-for-age"
    std::string fileName;  // "length-for-age": the ID-NAME.svg of one chart a file
    std::string rangeText; // "birth to 36 months"
    bool byAge = true;     // x is the age in months, else a length or height in cm
    Measure measure = Measure::Length;
    double xMin = 0.0;
    double xMax = 0.0;
    // The x a visit is drawn on this chart from: ages outside the chart that belong to no other chart of the
    // same measurement are drawn at the edge.
    double claimFrom = 0.0;
    double claimTo = 0.0;
    const char* valueName = "";  // "Length"
    const char* unit = "";       // "cm"
    UsUnit usUnit = UsUnit::None;
    double fixedYMax = 0.0;      // the extended BMI's axis ends at 60; 0: from the curves
    std::vector<CurveSegment> segments;
    std::string referenceText;   // "CDC 2000 growth charts"
};

// What the command line chose of the curves.
struct ChartChoice {
    ChartReference reference = ChartReference::Cdc;
    std::vector<double> percentiles;  // empty: each reference's own set
    bool extendedBmi = false;         // the extended BMI-for-age chart in place of the BMI-for-age
};

// The charts of a reference, in the order a child's pages are drawn.
std::vector<ChartDefinition> ChartsFor(const ChartChoice& choice);

// The measurement on a curve at x (months or cm); NaN where the chart has none.
double CurveValue(const GrowthCalculator& calculator, const ChartDefinition& chart, const CurveSegment& segment,
                  const CurveLine& line, HostBool isMale, double x) noexcept;

// The segment that holds x, or null.
const CurveSegment* SegmentAt(const ChartDefinition& chart, double x) noexcept;

// A visit's point on a chart: x and the measurement, false when the visit has neither.
bool VisitPoint(const ChartDefinition& chart, const Visit& visit, double& x, double& value) noexcept;

// The point's Z-score and percentile against the segment's reference; false where it cannot be scored
// (x outside the chart).
bool ScorePoint(const GrowthCalculator& calculator, const ChartDefinition& chart, HostBool isMale, double x,
                double value, double& z, double& percentile) noexcept;

// "3rd", "50th", "99.9th".
std::string PercentileLabel(double percentile);

}  // namespace somatrix::chart
