// chart_axes.cpp - tick steps chosen from the printed scale, so that a chart on A4 and one on a screen both
// read without crowding.
#include "chart_axes.h"

#include <cmath>
#include <cstdio>

namespace somatrix::chart {
namespace {

// Places the ticks of a chart's axes from the printed scale in millimetres per unit. AgeTicks
// picks its steps from a fixed list of months through FirstStepFor, while ValueTicks derives its
// label step from LabelStep and NiceAtLeast and then divides it for the minor lines. Both use
// kOnStep as tolerance, so rounding neither drops a tick at the end of a range nor hides a label.
constexpr double kHalfYearMonths = 6.0;  // the finest step labelled in years
constexpr double kAgeSteps[] = {1, 3, 6, 12, 24};
constexpr double kNiceMultiples[] = {1, 2, 5};
// Within this of a whole step a tick is on it: ranges are in whole or half units.
constexpr double kOnStep = 1e-9;

// Steps must be in ascending order and count above zero. At 1 mm a month and a gap of 8 mm, steps
// 1, 3 and 6 are too narrow and 12 is returned; if none is wide enough, the last one is.
double FirstStepFor(const double* steps, std::size_t count, double mmPerUnit, double gapMm) {
    for (std::size_t i = 0; i < count; ++i) {
        if (steps[i] * mmPerUnit >= gapMm) return steps[i];
    }
    return steps[count - 1];
}

// Compares with the nearest whole ratio, so a value slightly above or below a multiple counts.
bool IsMultiple(double value, double step) {
    const double ratio = value / step;
    return std::fabs(ratio - std::round(ratio)) < kOnStep;
}

std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// Wanted must be above zero for the logarithm. For 35 the power is 10 and the answer 50; for 70 no
// multiple reaches it and the answer is 100.
double NiceAtLeast(double wanted) {
    const double power = std::pow(10.0, std::floor(std::log10(wanted)));
    for (double multiple : kNiceMultiples) {
        if (multiple * power >= wanted * (1 - kOnStep)) return multiple * power;
    }
    return 10 * power;
}

}  // namespace

std::vector<Tick> AgeTicks(double fromMonths, double toMonths, double mmPerMonth) {
    const std::size_t count = std::size(kAgeSteps);
    const double minor = FirstStepFor(kAgeSteps, count, mmPerMonth, kMinorTickGapMm);
    double label = FirstStepFor(kAgeSteps, count, mmPerMonth, kLabelGapMm);
    if (label < minor) label = minor;
    std::vector<Tick> ticks;
    const double first = std::ceil(fromMonths / minor - kOnStep) * minor + 0.0;  // never -0
    for (double age = first; age <= toMonths + kOnStep; age += minor) {
        Tick tick{age, IsMultiple(age, label) || IsMultiple(age, kMonthsPerYear), ""};
        if (age < kYearsFromMonths) {
            if (IsMultiple(age, label)) tick.label = Number(age);
        } else if (IsMultiple(age, std::max(label, kHalfYearMonths))) {
            // With a label step of 3 months the labels from here on come every 6, so 30 months
            // reads 2.5.
            tick.label = Number(age / kMonthsPerYear);
            if (fromMonths < kYearsFromMonths) tick.label += " y";
        }
        ticks.push_back(tick);
    }
    return ticks;
}

// An axis from 0 to 36 months is still titled in months; one from 0 to 60 names both units.
std::string AgeAxisTitle(double fromMonths, double toMonths) {
    if (fromMonths >= kYearsFromMonths) return "Age (years)";
    if (toMonths <= kYearsFromMonths + kMonthsPerYear) return "Age (months)";
    return "Age (months; years from 2 years)";
}

double LabelStep(double mmPerUnit) { return NiceAtLeast(kLabelGapMm / mmPerUnit); }

std::vector<Tick> ValueTicks(double from, double to, double mmPerUnit) {
    const double label = LabelStep(mmPerUnit);
    double minor = label;
    // Fifths are tried before halves to get the finest grid that fits. At 2 mm a unit the label
    // step is 5, a fifth is 2 mm wide, and the minor step is 1.
    for (double divisor : {5.0, 2.0}) {
        if (label / divisor * mmPerUnit >= kMinorTickGapMm) {
            minor = label / divisor;
            break;
        }
    }
    std::vector<Tick> ticks;
    // Counting in whole steps and multiplying keeps rounding errors from adding up along the axis.
    const double first = std::ceil(from / minor - kOnStep) + 0.0;
    const double last = std::floor(to / minor + kOnStep);
    for (double k = first; k <= last; ++k) {
        const double value = k * minor;
        const bool major = IsMultiple(value, label);
        ticks.push_back({value, major, major ? Number(value) : ""});
    }
    return ticks;
}

}  // namespace somatrix::chart
