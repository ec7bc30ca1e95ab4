// curve_sampling.h - a curve y = f(x) turned into the few straight pieces that keep within a tolerance of it
// on the page.
#pragma once

#include <functional>
#include <vector>

namespace somatrix::chart {

// 0.1 mm at the printed scale, the most a drawn curve may stray from the true one; the sampler aims at half.
inline constexpr double kPointsPerMm = 72.0 / 25.4;
inline constexpr double kCurveToleranceMm = 0.1;

struct PagePoint {
    double x;
    double y;
};

// Where a chart's values lie on the page: x and y in the chart's units to points.
struct PlotScale {
    double xMin, xMax, yMin, yMax;            // the chart's units
    double left, right, top, bottom;          // points; bottom > top
    double PageX(double x) const noexcept { return left + (x - xMin) * (right - left) / (xMax - xMin); }
    double PageY(double y) const noexcept { return bottom - (y - yMin) * (bottom - top) / (yMax - yMin); }
};

// Samples value(x) over [from, to] so that the polyline through the samples lies within toleranceMm of the
// curve at the scale: intervals are halved until the curve at their midpoint and quarter points lies that
// close to their chord. Where value gives NaN the curve has a gap, and each stretch without one becomes a
// piece of its own.
std::vector<std::vector<PagePoint>> SampleCurve(const std::function<double(double)>& value, double from, double to,
                                                const PlotScale& scale, double toleranceMm = kCurveToleranceMm / 2);

// The distance in mm from a point to a polyline, for checking a sampling.
double DistanceToPolylineMm(const std::vector<PagePoint>& polyline, PagePoint point) noexcept;

}  // namespace somatrix::chart
