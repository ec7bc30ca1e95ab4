// curve_sampling.cpp - adaptive sampling of the percentile curves: a straight piece where the curve is straight
// at print scale, many where it bends (the first months of an infant chart).
#include "curve_sampling.h"

#include <algorithm>
#include <cmath>

namespace somatrix::chart {
namespace {

// A first grid fine enough that no bend of a growth curve hides between two of its points, and a depth that
// bounds the work where a curve ends within an interval.
constexpr int kInitialIntervals = 48;
constexpr int kMaxDepth = 16;

double DistanceToSegment(PagePoint a, PagePoint b, PagePoint p) noexcept {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    double t = length2 > 0.0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    const double ex = a.x + t * dx - p.x;
    const double ey = a.y + t * dy - p.y;
    return std::sqrt(ex * ex + ey * ey);
}

struct Sampler {
    const std::function<double(double)>& value;
    const PlotScale& scale;
    double tolerancePt;
    std::vector<std::vector<PagePoint>> pieces;
    bool open = false;  // the last piece takes more points

    PagePoint At(double x, double y) const noexcept { return {scale.PageX(x), scale.PageY(y)}; }

    void Add(PagePoint point) {
        if (!open) {
            pieces.emplace_back();
            open = true;
        }
        pieces.back().push_back(point);
    }
    void Break() noexcept { open = false; }

    // [a, b] with both ends on the curve and a already added: adds what follows a, up to b.
    void Refine(double a, double fa, double b, double fb, int depth) {
        const double m = 0.5 * (a + b);
        const double q1 = 0.5 * (a + m);
        const double q3 = 0.5 * (m + b);
        const double fm = value(m);
        const double f1 = value(q1);
        const double f3 = value(q3);
        const bool gap = std::isnan(fm) || std::isnan(f1) || std::isnan(f3);
        if (!gap) {
            const PagePoint pa = At(a, fa);
            const PagePoint pb = At(b, fb);
            const double worst = std::max({DistanceToSegment(pa, pb, At(m, fm)), DistanceToSegment(pa, pb, At(q1, f1)),
                                           DistanceToSegment(pa, pb, At(q3, f3))});
            if (worst <= tolerancePt || depth >= kMaxDepth) {
                Add(pb);
                return;
            }
        } else if (depth >= kMaxDepth) {
            Break();
            Add(At(b, fb));
            return;
        }
        Half(a, fa, m, fm, depth + 1);
        Half(m, fm, b, fb, depth + 1);
    }

    // An interval whose ends may be off the curve (NaN).
    void Half(double a, double fa, double b, double fb, int depth) {
        if (std::isnan(fb)) {
            if (!std::isnan(fa) && depth < kMaxDepth) {
                // Find where the curve ends.
                const double m = 0.5 * (a + b);
                const double fm = value(m);
                Half(a, fa, m, fm, depth + 1);
                Half(m, fm, b, fb, depth + 1);
                return;
            }
            Break();
            return;
        }
        if (std::isnan(fa)) {
            if (depth < kMaxDepth) {
                const double m = 0.5 * (a + b);
                const double fm = value(m);
                Half(a, fa, m, fm, depth + 1);
                Half(m, fm, b, fb, depth + 1);
                return;
            }
            Add(At(b, fb));
            return;
        }
        if (!open) Add(At(a, fa));
        Refine(a, fa, b, fb, depth);
    }
};

}  // namespace

std::vector<std::vector<PagePoint>> SampleCurve(const std::function<double(double)>& value, double from, double to,
                                                const PlotScale& scale, double toleranceMm) {
    Sampler sampler{value, scale, toleranceMm * kPointsPerMm, {}, false};
    double a = from;
    double fa = value(a);
    for (int i = 1; i <= kInitialIntervals; ++i) {
        const double b = i == kInitialIntervals ? to : from + (to - from) * i / kInitialIntervals;
        const double fb = value(b);
        sampler.Half(a, fa, b, fb, 0);
        a = b;
        fa = fb;
    }
    std::vector<std::vector<PagePoint>> pieces;
    for (auto& piece : sampler.pieces) {
        if (piece.size() >= 2) pieces.push_back(std::move(piece));
    }
    return pieces;
}

double DistanceToPolylineMm(const std::vector<PagePoint>& polyline, PagePoint point) noexcept {
    double best = INFINITY;
    for (std::size_t i = 1; i < polyline.size(); ++i) {
        best = std::min(best, DistanceToSegment(polyline[i - 1], polyline[i], point));
    }
    if (polyline.size() == 1) best = DistanceToSegment(polyline[0], polyline[0], point);
    return best / kPointsPerMm;
}

}  // namespace somatrix::chart
