// chart_axes.h - the ticks of a chart's axes: ages in months under 2 years and in years after, values at
// round steps, each as dense as the printed scale allows.
#pragma once

#include <string>
#include <vector>

namespace somatrix::chart {

inline constexpr double kMonthsPerYear = 12.0;
inline constexpr double kYearsFromMonths = 24.0;  // ages from here are read in years

struct Tick {
    double value;
    bool major;         // a grid line of its own and, where labelled, a label
    std::string label;  // empty: not labelled
};

// Gaps the eye needs between the lines of a grid and between two labels.
inline constexpr double kMinorTickGapMm = 1.5;
inline constexpr double kLabelGapMm = 8.0;

// Ticks over [fromMonths, toMonths]: every month, 3, 6 months or a year as the scale allows; labels in months
// below 24 months and in years from there (whole years only).
std::vector<Tick> AgeTicks(double fromMonths, double toMonths, double mmPerMonth);
// "Age (months)", "Age (years)", or both where the axis spans 24 months.
std::string AgeAxisTitle(double fromMonths, double toMonths);

// Ticks at 1, 2 or 5 times a power of ten, labelled where the labels fit.
std::vector<Tick> ValueTicks(double from, double to, double mmPerUnit);

// The round step of ValueTicks's labels for a scale.
double LabelStep(double mmPerUnit);

}  // namespace somatrix::chart
