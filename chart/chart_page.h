// chart_page.h - one chart of one child drawn on a cairo context: header, axes, grid, curves, the child's points
// and the list of those outside the chart.
#pragma once

#include "chart_kinds.h"
#include "child_visits.h"
#include "curve_sampling.h"
#include "growth_calculator.h"

#include <cairo.h>

#include <string>
#include <vector>

namespace somatrix::chart {

enum class Paper { A4, Letter };

struct PageSize {
    double widthPt;
    double heightPt;
};

struct DrawSettings {
    Paper paper = Paper::A4;
    bool landscape = false;
    bool usUnits = false;  // a second value axis in inches or pounds
    bool join = false;     // the child's points joined in order of age
};

PageSize PageSizeOf(const DrawSettings& settings) noexcept;

// A point of the child where a browser shows its scores on hover (the SVG's title elements).
struct HoverPoint {
    double x;  // points on the page
    double y;
    double radius;
    std::string title;
};

// The charts a child's visits give: each chart with a visit inside its range, in the order of charts.
std::vector<const ChartDefinition*> ChartsOfChild(const std::vector<ChartDefinition>& charts, const Child& child);

// Where the chart's values lie on the page for this child's sex (the value axis follows the curves).
PlotScale ChartScale(const GrowthCalculator& calculator, const ChartDefinition& chart, HostBool isMale,
                     const DrawSettings& settings, std::size_t outsidePoints);

// The visits of the child on the chart that lie outside its ranges.
std::size_t CountOutside(const ChartDefinition& chart, const Child& child, const PlotScale& scale);

// Draws the page; hover, where not null, receives the child's points.
void DrawPage(cairo_t* cr, const GrowthCalculator& calculator, const ChartDefinition& chart, const Child& child,
              const DrawSettings& settings, std::vector<HoverPoint>* hover);

// "14.2 months", "5.25 years".
std::string AgeText(double months);

}  // namespace somatrix::chart
