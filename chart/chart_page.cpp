// chart_page.cpp - the layout and drawing of one growth chart page. Every format goes through here: the PDF,
// SVG and PNG surfaces differ only in where cairo's drawing lands.
#include "chart_page.h"

#include "chart_axes.h"
#include "operation_inputs.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace somatrix::chart {
namespace {

// Paper in points (1/72 inch): ISO A4 210 × 297 mm and US Letter 8.5 × 11 in.
constexpr PageSize kA4{210.0 * kPointsPerMm, 297.0 * kPointsPerMm};
constexpr PageSize kLetter{8.5 * 72.0, 11.0 * 72.0};

// Room is taken from the page edges inward. The three header baselines fall 51, 68 and 82 pt from
// the top, inside the header band of 36 to 94, and the plot starts after the gap at 108.
constexpr double kMarginPt = 36.0;
constexpr double kHeaderPt = 58.0;
constexpr double kHeaderGapPt = 14.0;
constexpr double kValueLabelsPt = 44.0;   // left of the plot: the value labels and the axis title
constexpr double kLineLabelsPt = 46.0;    // right of the plot: the percentile of each curve
constexpr double kUsAxisPt = 40.0;        // right of those: inches or pounds
constexpr double kAgeLabelsPt = 30.0;     // under the plot: the x labels and the axis title
constexpr double kListLinePt = 11.0;
constexpr double kListTitlePt = 16.0;
// PlotFrame and DrawOutsideList both cap the list with this number, so the space reserved and the
// lines written follow one limit.
constexpr std::size_t kMaxListed = 8;     // points listed outside the chart; the rest are counted

constexpr double kTitleFontPt = 15.0;
constexpr double kHeaderFontPt = 10.0;
constexpr double kReferenceFontPt = 8.5;
constexpr double kTickFontPt = 8.0;
constexpr double kAxisTitleFontPt = 9.0;
constexpr double kLineLabelFontPt = 7.5;
constexpr double kListFontPt = 8.0;

constexpr double kDotRadiusPt = 2.4;
constexpr double kCrossHalfPt = 2.6;
constexpr double kHoverRadiusPt = 4.0;
constexpr double kEdgeMarkPt = 4.0;
constexpr double kCurveWidthPt = 0.7;
constexpr double kMedianWidthPt = 1.3;
constexpr double kMinorGridWidthPt = 0.25;
constexpr double kMajorGridWidthPt = 0.5;

// The value axis runs this far past the outermost curves, as a share of their span.
constexpr double kValuePadding = 0.06;
// Intervals per segment, so each curve is measured at 97 places, both ends included.
constexpr int kRangeSamples = 96;

// Components run from 0 to 1, as cairo takes them.
struct Rgb {
    double r, g, b;
};
constexpr Rgb kBoyCurves{0.13, 0.35, 0.66};
constexpr Rgb kGirlCurves{0.74, 0.18, 0.42};
constexpr Rgb kMinorGrid{0.90, 0.90, 0.90};
constexpr Rgb kMajorGrid{0.78, 0.78, 0.78};
constexpr Rgb kInk{0.0, 0.0, 0.0};
constexpr Rgb kFrame{0.35, 0.35, 0.35};

constexpr const char* kFontFamily = "DejaVu Sans";
constexpr double kUsInchCm = 2.54;
constexpr double kUsPoundKg = 0.45359237;  // the exact definition, as score reads pounds

void SetColor(cairo_t* cr, Rgb color) { cairo_set_source_rgb(cr, color.r, color.g, color.b); }

// Text measures and draws with the font last set here, so call this before Text whenever the size
// or weight changes.
void Font(cairo_t* cr, double size, bool bold = false) {
    cairo_select_font_face(cr, kFontFamily, CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
}

enum class Align { Left, Center, Right };

// y is the baseline, not the top of the text. Centring and right alignment use the advance width
// rather than the inked box, so labels with different last glyphs still line up. cairo_show_text
// leaves a current point behind the text, which the next path must not pick up.
void Text(cairo_t* cr, double x, double y, const std::string& text, Align align = Align::Left) {
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    double start = x;
    if (align == Align::Center) start = x - extents.x_advance / 2;
    if (align == Align::Right) start = x - extents.x_advance;
    cairo_move_to(cr, start, y);
    cairo_show_text(cr, text.c_str());
}

// The format must hold exactly one conversion, for a double. snprintf cuts a result longer than 63
// characters instead of overrunning the buffer.
std::string Format(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// The lowest and highest curve values over the chart.
void CurveBounds(const GrowthCalculator& calculator, const ChartDefinition& chart, HostBool isMale, double& low,
                 double& high) {
    // Starting from the infinities lets the first usable sample set both bounds.
    low = INFINITY;
    high = -INFINITY;
    for (const CurveSegment& segment : chart.segments) {
        for (const CurveLine& line : segment.lines) {
            for (int i = 0; i <= kRangeSamples; ++i) {
                // Multiplying before dividing keeps the arithmetic in double. i = 0 gives xFrom
                // and i = 96 gives xTo, so the segment's ends, where a curve is often most
                // extreme, are measured too.
                const double x = segment.xFrom + (segment.xTo - segment.xFrom) * i / kRangeSamples;
                const double value = CurveValue(calculator, chart, segment, line, isMale, x);
                // A place without a measurement must not reach the bounds.
                if (std::isnan(value)) continue;
                low = std::min(low, value);
                high = std::max(high, value);
            }
        }
    }
    // True when no sample was usable and low is still above high. The range 0 to 1 gives the scale
    // a span that can be divided by.
    if (!(low < high)) {
        low = 0;
        high = 1;
    }
}

// The plot rectangle in page points, y growing downwards, so bottom is the larger number.
struct Frame {
    double left, right, top, bottom;
};

// Cuts the plot rectangle out of the page by taking off each fixed strip. Letter upright without
// US units and without outside points gives left 80, right 530, top 108 and bottom 726.
Frame PlotFrame(const DrawSettings& settings, std::size_t outsidePoints) {
    const PageSize page = PageSizeOf(settings);
    Frame frame;
    frame.left = kMarginPt + kValueLabelsPt;
    // The US strip depends on the setting alone, not on the chart having such a unit, so the plots
    // of one run keep the same width.
    frame.right = page.widthPt - kMarginPt - kLineLabelsPt - (settings.usUnits ? kUsAxisPt : 0.0);
    frame.top = kMarginPt + kHeaderPt + kHeaderGapPt;
    // The extra line is for the "and N more" text. Ten outside points take 8 + 1 = 9 lines, so the
    // list needs 16 + 9 × 11 = 115 pt and the plot ends that much higher.
    const std::size_t listed = std::min(outsidePoints, kMaxListed) + (outsidePoints > kMaxListed ? 1 : 0);
    const double list = outsidePoints == 0 ? 0.0 : kListTitlePt + kListLinePt * static_cast<double>(listed);
    frame.bottom = page.heightPt - kMarginPt - kAgeLabelsPt - list;
    return frame;
}

// A visit as one chart sees it. The pointer refers into the child's own visits, so the child must
// outlive its points.
struct ChildPoint {
    const Visit* visit;
    double x;
    double value;
    bool outside;
    std::string where;  // for an outside point: "above the chart", "past its ages"
};

// Turns the visits that have a point on this chart into points in x order, each judged against the
// given scale. Another scale can give another verdict, so points used for drawing must come from
// the scale that is drawn.
std::vector<ChildPoint> PointsOf(const ChartDefinition& chart, const Child& child, const PlotScale& scale) {
    std::vector<ChildPoint> points;
    for (const Visit& visit : child.visits) {
        double x = 0;
        double value = 0;
        if (!VisitPoint(chart, visit, x, value)) continue;
        ChildPoint point{&visit, x, value, false, ""};
        std::vector<std::string> where;
        const char* xName = chart.byAge ? "ages" : "lengths";
        // The comparisons are strict, so a point exactly on the frame counts as inside. A point
        // can fail in both directions and then reads, for example, "past its ages and above its
        // values".
        if (x < scale.xMin) where.push_back(std::string("before its ") + xName);
        if (x > scale.xMax) where.push_back(std::string("past its ") + xName);
        if (value < scale.yMin) where.push_back("below its values");
        if (value > scale.yMax) where.push_back("above its values");
        for (std::size_t i = 0; i < where.size(); ++i) point.where += (i == 0 ? "" : " and ") + where[i];
        point.outside = !where.empty();
        points.push_back(point);
    }
    // The joining line follows this order. The stable sort keeps visits with equal x in the order
    // the child holds them.
    std::stable_sort(points.begin(), points.end(), [](const ChildPoint& a, const ChildPoint& b) { return a.x < b.x; });
    return points;
}

// Every chart that is not by age has a body length in cm as its x; only weight-for-length says
// "long", the rest "tall".
std::string XText(const ChartDefinition& chart, double x) {
    return chart.byAge ? AgeText(x) : Format("%.1f cm", x) + (chart.kind == ChartKind::WeightForLength ? " long" : " tall");
}

// Weights get two decimals, all other measurements one.
std::string ValueText(const ChartDefinition& chart, double value) {
    return Format(chart.measure == Measure::Weight ? "%.2f " : "%.1f ", value) + chart.unit;
}

// Builds the hover text in two parts: the point at its own age or length with its score, then, on
// charts by age, the same measurement scored again at the corrected age.
std::string HoverTitle(const GrowthCalculator& calculator, const ChartDefinition& chart, const Child& child,
                       const ChildPoint& point) {
    std::string title = "line " + std::to_string(point.visit->line) + ": " + XText(chart, point.x) + ", " +
                        ValueText(chart, point.value);
    double z = 0;
    double percentile = 0;
    if (ScorePoint(calculator, chart, child.isMale, point.x, point.value, z, percentile)) {
        title += ", Z " + Format("%.2f", z) + ", percentile " + Format("%.1f", percentile);
    } else {
        title += ", not scored on this chart";
    }
    if (!std::isnan(point.visit->correctedAgeMonths) && chart.byAge) {
        title += "; corrected age " + AgeText(point.visit->correctedAgeMonths);
        // z and percentile still hold the first score here, so they may be printed only when this
        // second call succeeds. If it fails, the corrected age stands without a score.
        if (ScorePoint(calculator, chart, child.isMale, point.visit->correctedAgeMonths, point.value, z, percentile)) {
            title += ", Z " + Format("%.2f", z) + ", percentile " + Format("%.1f", percentile);
        }
    }
    return title;
}

// Writes three lines at fixed baselines; the optional parts of the second line are added only when
// the child has them.
void DrawHeader(cairo_t* cr, const ChartDefinition& chart, const Child& child, const DrawSettings& settings) {
    const double left = kMarginPt;
    SetColor(cr, kInk);
    Font(cr, kTitleFontPt, true);
    Text(cr, left, kMarginPt + kTitleFontPt,
         chart.title + ", " + (IsTrue(child.isMale) ? "boys" : "girls") + ", " + chart.rangeText);
    Font(cr, kHeaderFontPt);
    std::string who = "Child " + (child.id.empty() ? std::string("(no id column)") : child.id);
    // \xC2\xB7 is the middle dot in UTF-8, which cairo's text calls expect. The space after it
    // also ends the hex escape: a digit or a letter from A to F directly behind it would be read
    // as part of the number.
    if (!child.label.empty()) who += "  \xC2\xB7  " + child.label;
    who += std::string("  \xC2\xB7  Sex: ") + (IsTrue(child.isMale) ? "male" : "female");
    if (!child.birthDate.empty()) who += "  \xC2\xB7  Date of birth: " + child.birthDate;
    Text(cr, left, kMarginPt + kTitleFontPt + 17, who);
    Font(cr, kReferenceFontPt);
    std::string reference = "Reference: " + chart.referenceText;
    if (settings.usUnits && chart.usUnit != UsUnit::None) reference += "  \xC2\xB7  right axis in US units";
    Text(cr, left, kMarginPt + kTitleFontPt + 31, reference);
}

void DrawGrid(cairo_t* cr, const ChartDefinition& chart, const PlotScale& scale, const std::vector<Tick>& xTicks,
              const std::vector<Tick>& yTicks) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    // Minor lines go first so that the major ones lie on top where they cross. Each pass gathers
    // its lines into one path, and the single stroke uses the colour and width set at its start.
    for (bool major : {false, true}) {
        SetColor(cr, major ? kMajorGrid : kMinorGrid);
        cairo_set_line_width(cr, major ? kMajorGridWidthPt : kMinorGridWidthPt);
        for (const Tick& tick : xTicks) {
            if (tick.major != major) continue;
            const double x = scale.PageX(tick.value);
            cairo_move_to(cr, x, scale.top);
            cairo_line_to(cr, x, scale.bottom);
        }
        for (const Tick& tick : yTicks) {
            if (tick.major != major) continue;
            const double y = scale.PageY(tick.value);
            cairo_move_to(cr, scale.left, y);
            cairo_line_to(cr, scale.right, y);
        }
        cairo_stroke(cr);
    }
    // Drawn after the grid so that the frame covers the ends of the grid lines.
    SetColor(cr, kFrame);
    cairo_set_line_width(cr, kMajorGridWidthPt * 1.5);
    cairo_rectangle(cr, scale.left, scale.top, scale.right - scale.left, scale.bottom - scale.top);
    cairo_stroke(cr);

    SetColor(cr, kInk);
    Font(cr, kTickFontPt);
    for (const Tick& tick : xTicks) {
        if (!tick.label.empty()) Text(cr, scale.PageX(tick.value), scale.bottom + 11, tick.label, Align::Center);
    }
    for (const Tick& tick : yTicks) {
        // The 3 pt drop sets the 8 pt digits roughly centred on their grid line, since y is a
        // baseline.
        if (!tick.label.empty()) Text(cr, scale.left - 4, scale.PageY(tick.value) + 3, tick.label, Align::Right);
    }
    Font(cr, kAxisTitleFontPt);
    const std::string xTitle = chart.byAge ? AgeAxisTitle(scale.xMin, scale.xMax)
                                           : std::string(chart.kind == ChartKind::WeightForLength ? "Length" : "Stature") +
                                                 " (cm)";
    Text(cr, 0.5 * (scale.left + scale.right), scale.bottom + 24, xTitle, Align::Center);
    cairo_save(cr);
    // The origin is moved first and then turned, so the title rotates about its own middle and
    // reads upwards. The save and restore keep the turn from reaching later drawing.
    cairo_translate(cr, scale.left - kValueLabelsPt + 10, 0.5 * (scale.top + scale.bottom));
    cairo_rotate(cr, -M_PI / 2);
    Text(cr, 0, 0, std::string(chart.valueName) + " (" + chart.unit + ")", Align::Center);
    cairo_restore(cr);
}

// Draws the second axis to the right of the curve names. The plot itself stays metric: ticks are
// chosen as round inches or pounds and converted back to find their place.
void DrawUsAxis(cairo_t* cr, const ChartDefinition& chart, const PlotScale& scale) {
    const double factor = chart.usUnit == UsUnit::Inch ? kUsInchCm : kUsPoundKg;
    const char* unit = chart.usUnit == UsUnit::Inch ? "in" : "lb";
    const double axisX = scale.right + kLineLabelsPt;
    // Millimetres of paper per inch or pound: the paper per metric unit times the metric units in
    // one US unit. At 2 mm per cm an inch gets 5.08 mm, which lets ValueTicks choose its spacing
    // for the US numbers.
    const double mmPerUnit = (scale.bottom - scale.top) / (scale.yMax - scale.yMin) * factor / kPointsPerMm;
    SetColor(cr, kFrame);
    cairo_set_line_width(cr, kMajorGridWidthPt);
    cairo_move_to(cr, axisX, scale.top);
    cairo_line_to(cr, axisX, scale.bottom);
    const std::vector<Tick> ticks = ValueTicks(scale.yMin / factor, scale.yMax / factor, mmPerUnit);
    for (const Tick& tick : ticks) {
        // PageY takes metric values, so a tick at 20 in is placed at 50.8 cm.
        const double y = scale.PageY(tick.value * factor);
        cairo_move_to(cr, axisX, y);
        cairo_line_to(cr, axisX + (tick.major ? 4.0 : 2.0), y);
    }
    cairo_stroke(cr);
    SetColor(cr, kInk);
    Font(cr, kTickFontPt);
    for (const Tick& tick : ticks) {
        if (!tick.label.empty()) Text(cr, axisX + 6, scale.PageY(tick.value * factor) + 3, tick.label);
    }
    Font(cr, kAxisTitleFontPt);
    Text(cr, axisX + 6, scale.top - 5, unit);
}

// Draws the curves clipped to the plot, then names them outside it. The chart must have at least
// one segment, since the names come from the last one.
void DrawCurves(cairo_t* cr, const GrowthCalculator& calculator, const ChartDefinition& chart, HostBool isMale,
                const PlotScale& scale) {
    cairo_save(cr);
    cairo_rectangle(cr, scale.left, scale.top, scale.right - scale.left, scale.bottom - scale.top);
    // Curves may run beyond the value range, above all on a chart with a fixed top, and must not
    // cross into the labels.
    cairo_clip(cr);
    SetColor(cr, IsTrue(isMale) ? kBoyCurves : kGirlCurves);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (const CurveSegment& segment : chart.segments) {
        for (const CurveLine& line : segment.lines) {
            auto value = [&](double x) { return CurveValue(calculator, chart, segment, line, isMale, x); };
            cairo_set_line_width(cr, line.median ? kMedianWidthPt : kCurveWidthPt);
            // The dash stays set on the context from one line to the next, so both branches set
            // it; otherwise every curve after a dashed one would be dashed too.
            if (line.percentOf95th) {
                const double dash[] = {3.0, 2.0};
                cairo_set_dash(cr, dash, 2, 0);
            } else {
                cairo_set_dash(cr, nullptr, 0, 0);
            }
            // Each piece opens with its own move, so no line is drawn across the gap between two
            // pieces. Both loops count on a piece having at least one point.
            for (const std::vector<PagePoint>& piece : SampleCurve(value, segment.xFrom, segment.xTo, scale)) {
                cairo_move_to(cr, piece[0].x, piece[0].y);
                for (std::size_t i = 1; i < piece.size(); ++i) cairo_line_to(cr, piece[i].x, piece[i].y);
            }
            // Stroking once per curve is needed because width and dash apply to the whole path at
            // the time of the stroke.
            cairo_stroke(cr);
        }
    }
    cairo_set_dash(cr, nullptr, 0, 0);
    // Lifts the clip, without which the names right of the frame would not show. It also brings
    // back the earlier colour, so the curve colour is set again below.
    cairo_restore(cr);

    // Each curve named at the right end of the chart, nudged apart where two ends lie close.
    const CurveSegment& last = chart.segments.back();
    struct Label {
        double y;
        std::string text;
    };
    std::vector<Label> labels;
    for (const CurveLine& line : last.lines) {
        const double value = CurveValue(calculator, chart, last, line, isMale, last.xTo);
        // A curve that ends above or below the plot gets no name, since there is no line end
        // beside the frame to put it at.
        if (std::isnan(value) || value < scale.yMin || value > scale.yMax) continue;
        labels.push_back({scale.PageY(value) + 2.5, line.label});
    }
    // Larger y is lower on the page, so this runs from the bottom curve upwards.
    std::sort(labels.begin(), labels.end(), [](const Label& a, const Label& b) { return a.y > b.y; });
    for (std::size_t i = 1; i < labels.size(); ++i) {
        // Each name is pushed up until it clears the one below by a font height. Baselines 300,
        // 296 and 280 become 300, 292.5 and 280: only the second was too close.
        labels[i].y = std::min(labels[i].y, labels[i - 1].y - kLineLabelFontPt);
    }
    SetColor(cr, IsTrue(isMale) ? kBoyCurves : kGirlCurves);
    Font(cr, kLineLabelFontPt);
    for (const Label& label : labels) Text(cr, scale.right + 3, label.y, label.text);
}

void Dot(cairo_t* cr, double x, double y) {
    // cairo_arc would otherwise draw a line from any current point left behind, such as the one
    // after a text, and spoil the disc.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, kDotRadiusPt, 0, 2 * M_PI);
    cairo_fill(cr);
}

// Uses the colour and line width the caller has set.
void Cross(cairo_t* cr, double x, double y) {
    cairo_move_to(cr, x - kCrossHalfPt, y - kCrossHalfPt);
    cairo_line_to(cr, x + kCrossHalfPt, y + kCrossHalfPt);
    cairo_move_to(cr, x - kCrossHalfPt, y + kCrossHalfPt);
    cairo_line_to(cr, x + kCrossHalfPt, y - kCrossHalfPt);
    cairo_stroke(cr);
}

// A triangle on the frame pointing out the way the point lies.
void EdgeMark(cairo_t* cr, double x, double y, double dx, double dy) {
    const double length = std::hypot(dx, dy);
    // Without a direction there is nothing to point at, and the division below would fail.
    if (length == 0) return;
    const double ux = dx / length;
    const double uy = dy / length;
    // (ux, uy) is the outward direction and (-uy, ux) lies across it. For a point straight above,
    // (0, -1), the tip is 4 pt higher on the page and the base reaches 3.2 pt to either side.
    cairo_move_to(cr, x + ux * kEdgeMarkPt, y + uy * kEdgeMarkPt);
    cairo_line_to(cr, x - uy * kEdgeMarkPt * 0.8, y + ux * kEdgeMarkPt * 0.8);
    cairo_line_to(cr, x + uy * kEdgeMarkPt * 0.8, y - ux * kEdgeMarkPt * 0.8);
    cairo_close_path(cr);
    cairo_stroke(cr);
}

// Draws the joining line first so that the marks lie over it, then one mark per point. hover may
// be null; otherwise one entry is appended for every point, the outside ones included.
void DrawChild(cairo_t* cr, const GrowthCalculator& calculator, const ChartDefinition& chart, const Child& child,
               const DrawSettings& settings, const PlotScale& scale, const std::vector<ChildPoint>& points,
               std::vector<HoverPoint>* hover) {
    SetColor(cr, kInk);
    cairo_set_line_width(cr, 0.9);
    if (settings.join) {
        bool started = false;
        for (const ChildPoint& point : points) {
            // An outside point is left out of the line, which then runs straight between its
            // inside neighbours.
            if (point.outside) continue;
            const double x = scale.PageX(point.x);
            const double y = scale.PageY(point.value);
            if (started) {
                cairo_line_to(cr, x, y);
            } else {
                cairo_move_to(cr, x, y);
                started = true;
            }
        }
        cairo_stroke(cr);
    }
    for (const ChildPoint& point : points) {
        // Clamping leaves an inside point where it is and moves an outside one to the nearest
        // place on the frame. The difference between the true and the clamped position gives the
        // edge mark its direction.
        const double x = scale.PageX(std::clamp(point.x, scale.xMin, scale.xMax));
        const double y = scale.PageY(std::clamp(point.value, scale.yMin, scale.yMax));
        if (point.outside) {
            EdgeMark(cr, x, y, scale.PageX(point.x) - x, scale.PageY(point.value) - y);
        } else {
            const double corrected = point.visit->correctedAgeMonths;
            if (chart.byAge && !std::isnan(corrected)) {
                // The corrected age can fall before the chart's start even when the visit's own
                // age is on it; its cross is then held at the edge. The measurement is the same,
                // so the link between cross and dot is level.
                const double cx = scale.PageX(std::clamp(corrected, scale.xMin, scale.xMax));
                cairo_move_to(cr, cx, y);
                cairo_line_to(cr, x, y);
                cairo_stroke(cr);
                Cross(cr, cx, y);
            }
            Dot(cr, x, y);
        }
        if (hover != nullptr) hover->push_back({x, y, kHoverRadiusPt, HoverTitle(calculator, chart, child, point)});
    }
}

// Writes the list into the room PlotFrame left under the x axis. With nine lines the last baseline
// is 42 + 99 = 141 pt below the plot, within the 30 + 115 = 145 pt set aside.
void DrawOutsideList(cairo_t* cr, const ChartDefinition& chart, const PlotScale& scale,
                     const std::vector<ChildPoint>& points) {
    std::size_t outside = 0;
    for (const ChildPoint& point : points) outside += point.outside ? 1 : 0;
    if (outside == 0) return;
    double y = scale.bottom + kAgeLabelsPt + kListTitlePt - 4;
    SetColor(cr, kInk);
    Font(cr, kListFontPt, true);
    Text(cr, scale.left, y, "Outside the chart (marked at its edge):");
    Font(cr, kListFontPt);
    std::size_t listed = 0;
    for (const ChildPoint& point : points) {
        if (!point.outside || listed == kMaxListed) continue;
        ++listed;
        y += kListLinePt;
        Text(cr, scale.left + 8, y,
             "line " + std::to_string(point.visit->line) + ": " + XText(chart, point.x) + ", " +
                 ValueText(chart, point.value) + ", " + point.where);
    }
    // With ten outside points eight are written out and this line reads "and 2 more".
    if (outside > listed) {
        y += kListLinePt;
        Text(cr, scale.left + 8, y, "and " + std::to_string(outside - listed) + " more");
    }
}

}  // namespace

// Landscape swaps the two sides of the same paper; any paper other than A4 is taken as Letter.
PageSize PageSizeOf(const DrawSettings& settings) noexcept {
    const PageSize paper = settings.paper == Paper::A4 ? kA4 : kLetter;
    return settings.landscape ? PageSize{paper.heightPt, paper.widthPt} : paper;
}

std::string AgeText(double months) {
    if (months < kYearsFromMonths) return Format("%.1f months", months);
    return Format("%.2f years", months / kMonthsPerYear);
}

// Picks the charts that deserve a page, in the order given. The pointers refer into charts, which
// must stay unchanged while they are used.
std::vector<const ChartDefinition*> ChartsOfChild(const std::vector<ChartDefinition>& charts, const Child& child) {
    std::vector<const ChartDefinition*> drawn;
    for (const ChartDefinition& chart : charts) {
        for (const Visit& visit : child.visits) {
            double x = 0;
            double value = 0;
            // Only x decides: a measurement far above the curves still calls for the page, while
            // visits that all lie beyond the chart's ends do not. The break keeps a chart from
            // being added once per visit.
            if (VisitPoint(chart, visit, x, value) && x >= chart.xMin && x <= chart.xMax) {
                drawn.push_back(&chart);
                break;
            }
        }
    }
    return drawn;
}

// Fits the value axis to the curves, not to the child, so the same chart, sex and layout give the
// same axis for every child.
PlotScale ChartScale(const GrowthCalculator& calculator, const ChartDefinition& chart, HostBool isMale,
                     const DrawSettings& settings, std::size_t outsidePoints) {
    double low = 0;
    double high = 0;
    CurveBounds(calculator, chart, isMale, low, high);
    // The margin is taken from the span before either end moves. Curves from 45 to 100 give 3.3,
    // so the axis first runs from 41.7 to 103.3.
    const double pad = (high - low) * kValuePadding;
    low -= pad;
    high = chart.fixedYMax > 0 ? chart.fixedYMax : high + pad;
    const Frame frame = PlotFrame(settings, outsidePoints);
    // The ends on the labels' round step, so that the grid closes on labelled lines.
    const double mmPerUnit = (frame.bottom - frame.top) / (high - low) / kPointsPerMm;
    const double step = LabelStep(mmPerUnit);
    // With a step of 5 those ends become 40 and 105. Rounding goes outwards so no curve is cut
    // off, and the floor at 0 keeps negative measurements off the axis.
    low = std::max(0.0, std::floor(low / step) * step);
    high = std::ceil(high / step) * step;
    return PlotScale{chart.xMin, chart.xMax, low, high, frame.left, frame.right, frame.top, frame.bottom};
}

// Runs the same test as the drawing, so what counts as outside is decided in one place, PointsOf.
std::size_t CountOutside(const ChartDefinition& chart, const Child& child, const PlotScale& scale) {
    std::size_t outside = 0;
    for (const ChildPoint& point : PointsOf(chart, child, scale)) outside += point.outside ? 1 : 0;
    return outside;
}

// Draws the whole page on cr in points from the top left corner, so a surface with another
// resolution needs its scaling on cr beforehand. Paint order matters: background, grid, curves,
// then the child on top.
void DrawPage(cairo_t* cr, const GrowthCalculator& calculator, const ChartDefinition& chart, const Child& child,
              const DrawSettings& settings, std::vector<HoverPoint>* hover) {
    // The list's height depends on how many points are outside, and that can be told only from a
    // scale. So a first scale without a list gives the count, and the second makes room for it.
    const PlotScale range = ChartScale(calculator, chart, child.isMale, settings, 0);
    const PlotScale scale = ChartScale(calculator, chart, child.isMale, settings, CountOutside(chart, child, range));
    const PageSize page = PageSizeOf(settings);

    cairo_font_options_t* options = cairo_font_options_create();
    // Outlines as designed, so that a page renders alike wherever the font is the same.
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    // Set before any text, since the options affect both how text is measured and how it is drawn.
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);

    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_rectangle(cr, 0, 0, page.widthPt, page.heightPt);
    cairo_fill(cr);

    // On charts by length or height this is millimetres per cm rather than per month.
    const double mmPerMonth = (scale.right - scale.left) / (scale.xMax - scale.xMin) / kPointsPerMm;
    const double mmPerUnit = (scale.bottom - scale.top) / (scale.yMax - scale.yMin) / kPointsPerMm;
    const std::vector<Tick> xTicks =
        chart.byAge ? AgeTicks(scale.xMin, scale.xMax, mmPerMonth) : ValueTicks(scale.xMin, scale.xMax, mmPerMonth);
    const std::vector<Tick> yTicks = ValueTicks(scale.yMin, scale.yMax, mmPerUnit);

    DrawHeader(cr, chart, child, settings);
    DrawGrid(cr, chart, scale, xTicks, yTicks);
    if (settings.usUnits && chart.usUnit != UsUnit::None) DrawUsAxis(cr, chart, scale);
    DrawCurves(cr, calculator, chart, child.isMale, scale);
    // Taken again from the final scale, so the marks, the hover texts and the list all share one
    // set of verdicts.
    const std::vector<ChildPoint> points = PointsOf(chart, child, scale);
    DrawChild(cr, calculator, chart, child, settings, scale, points, hover);
    DrawOutsideList(cr, chart, scale, points);
}

}  // namespace somatrix::chart
