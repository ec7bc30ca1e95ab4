// chart_drawing_test.cpp - the drawn charts looked at: curves within 0.1 mm of the value-at-Z functions, the PNG's
// pixels where a child's point and the 50th percentile must be, and each chart kind against its golden PNG.
#include "chart_axes.h"
#include "chart_kinds.h"
#include "chart_page.h"
#include "chart_writer.h"
#include "curve_sampling.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace somatrix::chart {
namespace {

// Looks at the growth charts at three stages: the curves as polylines on the page, the chart
// definitions and axis ticks, and the finished PNG. Expected positions come from ChartScale
// together with the calculator's own values, so a test predicts where a mark must lie and then
// measures or reads it there. The PNG tests draw through DrawPng, which closes the file before
// Load reads it back into an Image. The golden test compares each drawing with a recorded one, or
// records it when an environment variable is set.
const GrowthCalculator kCalculator;

// Five visits from 0.5 to 150 months give one child points for infant and later ages alike. Length
// is given up to 9 months and height from 30, with kNoValue for the gaps. The BMI agrees with
// weight and height: 13.0 / 0.91² is 15.7 and 26.0 / 1.28² is 15.87. The goldens are drawn from
// these numbers, so a change here means recording them anew.
Child Girl() {
    Child child;
    child.id = "G7";
    child.label = "Test Girl";
    child.birthDate = "2019-03-01";
    child.isMale = 0;
    Visit birth{2, 0.5, kNoValue, 50.0, kNoValue, 3.4, 34.8, kNoValue};
    // The pixel test looks for marks at 9.0 and 8.2 months and 71.0 cm, so these values must
    // change together with it.
    Visit infant{3, 9.0, 8.2, 71.0, kNoValue, 8.6, 43.9, kNoValue};
    Visit toddler{4, 30.0, kNoValue, kNoValue, 91.0, 13.0, 48.0, 15.7};
    Visit child8{5, 100.0, kNoValue, kNoValue, 128.0, 26.0, kNoValue, 15.87};
    Visit heavy{6, 150.0, kNoValue, kNoValue, 150.0, 80.0, kNoValue, 35.6};  // above the 97th: outside the BMI chart
    child.visits = {birth, infant, toddler, child8, heavy};
    return child;
}

// Returns a copy, so the result stays valid when the vector passed in was a temporary.
ChartDefinition Find(const std::vector<ChartDefinition>& charts, ChartKind kind) {
    for (const ChartDefinition& chart : charts) {
        if (chart.kind == kind) return chart;
    }
    // ADD_FAILURE records the failure without leaving the function, so some chart must still be
    // returned; the vector must therefore not be empty.
    ADD_FAILURE() << "no chart of that kind";
    return charts.front();
}

TEST(ChartCurves, EveryCurveLiesWithinATenthOfAMillimetreOfItsValueAtZ) {
    ChartChoice extended;
    extended.extendedBmi = true;
    for (const ChartChoice& choice : {ChartChoice{}, extended, ChartChoice{ChartReference::Who, {}, false}}) {
        for (const ChartDefinition& chart : ChartsFor(choice)) {
            for (HostBool isMale : {HostBool{1}, HostBool{0}}) {
                const PlotScale scale = ChartScale(kCalculator, chart, isMale, DrawSettings{}, 0);
                for (const CurveSegment& segment : chart.segments) {
                    for (const CurveLine& line : segment.lines) {
                        auto value = [&](double x) { return CurveValue(kCalculator, chart, segment, line, isMale, x); };
                        const auto pieces = SampleCurve(value, segment.xFrom, segment.xTo, scale);
                        // Only pieces[0] is measured below, so a curve that was split or came back
                        // empty has to stop the test here.
                        ASSERT_EQ(pieces.size(), 1u) << chart.title << " " << line.label;
                        // The true curve, densely: every point within 0.1 mm of the drawn polyline.
                        double worst = 0;
                        const int samples = 4000;
                        // The loop includes both ends of the segment, 4001 points in all; over a
                        // segment of 24 months one step is 0.006 months.
                        for (int i = 0; i <= samples; ++i) {
                            const double x = segment.xFrom + (segment.xTo - segment.xFrom) * i / samples;
                            const PagePoint point{scale.PageX(x), scale.PageY(value(x))};
                            // Both the point and the polyline are in page coordinates, so the
                            // error is judged as seen on paper and not in centimetres or
                            // kilograms.
                            worst = std::max(worst, DistanceToPolylineMm(pieces[0], point));
                        }
                        EXPECT_LE(worst, kCurveToleranceMm) << chart.title << " " << line.label;
                    }
                }
            }
        }
    }
}

TEST(ChartCurves, TheWhoOuterLinesAreTwoStandardDeviationsAndTheExtendedBmiReachesSixty) {
    const ChartDefinition who = Find(ChartsFor({ChartReference::Who, {}, false}), ChartKind::InfantWeightForAge);
    // Two standard deviations cut off 2.3% at each end of a normal distribution, hence the labels
    // 2nd and 98th. The lines must run from lowest to highest for front() and back() to be the
    // outer ones.
    EXPECT_EQ(who.segments[0].lines.front().z, -2.0);
    EXPECT_EQ(who.segments[0].lines.front().label, "2nd");
    EXPECT_EQ(who.segments[0].lines.back().z, 2.0);
    EXPECT_EQ(who.segments[0].lines.back().label, "98th");
    ChartChoice extended;
    extended.extendedBmi = true;
    const ChartDefinition bmi = Find(ChartsFor(extended), ChartKind::ExtendedBmiForAge);
    EXPECT_EQ(ChartScale(kCalculator, bmi, 1, DrawSettings{}, 0).yMax, 60.0);
    std::vector<std::string> labels;
    for (const CurveLine& line : bmi.segments[0].lines) labels.push_back(line.label);
    // Looked up by label, so neither the order of the lines nor further lines between them matter.
    for (const char* label : {"98th", "99th", "99.9th", "99.99th", "120% of 95th"}) {
        EXPECT_NE(std::find(labels.begin(), labels.end(), label), labels.end()) << label;
    }
    // 120% of the 95th at 10 years, from BmiFromZ.
    const CurveLine& percentOf95th = bmi.segments[0].lines.back();
    // EXPECT_EQ compares the doubles exactly, so CurveValue has to take the 95th at the line's z
    // and multiply by 1.2 without any rounding of its own. This line must also stay the last of
    // its segment.
    EXPECT_EQ(CurveValue(kCalculator, bmi, bmi.segments[0], percentOf95th, 1, 120.0),
              1.2 * kCalculator.BmiFromZ(1, 120.0, percentOf95th.z));
}

TEST(ChartCurves, CdcWhoDrawsNoLineAcrossTwentyFourMonths) {
    const ChartDefinition head = Find(ChartsFor({ChartReference::CdcWho, {}, false}), ChartKind::HeadForAge);
    // Curves are sampled segment by segment, so having two segments is what keeps a line from
    // bridging the change of reference.
    ASSERT_EQ(head.segments.size(), 2u);
    EXPECT_EQ(head.segments[0].source, CurveSource::Who);
    EXPECT_EQ(head.segments[0].xTo, 24.0);
    EXPECT_EQ(head.segments[1].source, CurveSource::Cdc);
    EXPECT_EQ(head.segments[1].xFrom, 24.0);
    // Both segments end at 24.0, and the point itself belongs to the later one: 24.0 gives CDC,
    // 23.99 still WHO.
    EXPECT_EQ(SegmentAt(head, 24.0)->source, CurveSource::Cdc);
    EXPECT_EQ(SegmentAt(head, 23.99)->source, CurveSource::Who);
}

TEST(ChartAxes, AgesInMonthsUnderTwoYearsAndInYearsAfter) {
    // The flags start false so that a missing tick at 18 or 36 fails as well as a mislabelled one.
    // The tick at 1 month is optional, but must carry no label if it is there.
    bool sawMonths = false;
    bool sawYears = false;
    for (const Tick& tick : AgeTicks(0, 36, 4.0)) {
        if (tick.value == 18) sawMonths = tick.label == "18";
        if (tick.value == 36) sawYears = tick.label == "3 y";
        if (tick.value == 1) {
            EXPECT_TRUE(tick.label.empty());
        }
    }
    EXPECT_TRUE(sawMonths);
    EXPECT_TRUE(sawYears);
    // On an axis titled in years a label is the bare number, 120 months being "10". On the axis
    // titled in months above, 36 needs its unit, "3 y".
    for (const Tick& tick : AgeTicks(24, 240, 0.7)) {
        if (tick.value == 120) {
            EXPECT_EQ(tick.label, "10");
        }
    }
    EXPECT_EQ(AgeAxisTitle(24, 240), "Age (years)");
    EXPECT_EQ(AgeAxisTitle(0, 36), "Age (months)");
}

// The PNG of a chart, read back through cairo.
struct Image {
    // Owned by the Image and released with it. A copy would release the same surface again, so an
    // Image is passed by reference.
    cairo_surface_t* surface = nullptr;
    ~Image() {
        if (surface != nullptr) cairo_surface_destroy(surface);
    }
    int Width() const { return cairo_image_surface_get_width(surface); }
    int Height() const { return cairo_image_surface_get_height(surface); }
    // Red, green and blue of a pixel, 0 to 255.
    void Rgb(int x, int y, int rgb[3]) const {
        const unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        // Cairo's 32-bit formats keep a pixel as one integer in the machine's byte order, with red
        // in bits 16 to 23: 0x00FF8000 reads as 255, 128, 0. Rows lie stride bytes apart, which
        // can be more than width * 4. The caller must keep x and y inside the image.
        const std::uint32_t pixel = *reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4);
        rgb[0] = static_cast<int>(pixel >> 16 & 0xff);
        rgb[1] = static_cast<int>(pixel >> 8 & 0xff);
        rgb[2] = static_cast<int>(pixel & 0xff);
    }
};

void DrawPng(const std::string& path, const ChartDefinition& chart, const Child& child, double dpi) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    ASSERT_TRUE(WritePng(file, kCalculator, chart, child, DrawSettings{}, dpi));
    // Closing writes out what stdio still buffers; without it Load could meet a truncated PNG.
    std::fclose(file);
}

// ASSERT_* may only be used in a function returning void, so the surface is handed over through
// the reference. The Image must be fresh, since a surface it already held would not be released.
void Load(const std::string& path, Image& image) {
    image.surface = cairo_image_surface_create_from_png(path.c_str());
    // On failure cairo returns a surface in an error state rather than null, so the status has to
    // be asked.
    ASSERT_EQ(cairo_surface_status(image.surface), CAIRO_STATUS_SUCCESS) << path;
    // Cairo asks for a flush before the pixel data is read directly.
    cairo_surface_flush(image.surface);
}

TEST(ChartPng, TheChildsPointAndTheMedianCurveLieWhereTheScaleAndValueAtZPutThem) {
    const double dpi = 100;
    // Page coordinates are in points, 72 to the inch, so at 100 dpi a mark 72 points from the left
    // edge falls at pixel 100.
    const double pixelsPerPoint = dpi / 72.0;
    const Child girl = Girl();
    const ChartDefinition length = Find(ChartsFor({}), ChartKind::LengthForAge);
    const std::string path = testing::TempDir() + "length.png";
    DrawPng(path, length, girl, dpi);
    Image image;
    Load(path, image);
    // Must get the same chart, sex and settings as the drawing, or the predicted pixels move away
    // from the drawn ones.
    const PlotScale scale = ChartScale(kCalculator, length, girl.isMale, DrawSettings{}, 0);
    int rgb[3];
    // The dot of the visit at 9 months, 71 cm: black at its centre.
    image.Rgb(static_cast<int>(scale.PageX(9.0) * pixelsPerPoint), static_cast<int>(scale.PageY(71.0) * pixelsPerPoint),
              rgb);
    EXPECT_LT(rgb[0] + rgb[1] + rgb[2], 60);
    // The corrected age's cross at 8.2 months on the same height.
    image.Rgb(static_cast<int>(std::lround(scale.PageX(8.2) * pixelsPerPoint)),
              static_cast<int>(std::lround(scale.PageY(71.0) * pixelsPerPoint)), rgb);
    // White adds up to 765. The limit is looser than for the dot because antialiasing can share a
    // stroke's ink with neighbouring pixels.
    EXPECT_LT(rgb[0] + rgb[1] + rgb[2], 200);
    // The 50th percentile at 20 months: LenFromZ at Z = 0, in the girls' curve colour (red over blue), and
    // white a millimetre above and below.
    const double median = kCalculator.LenFromZ(0, 20.0, 0.0);
    const int x = static_cast<int>(scale.PageX(20.0) * pixelsPerPoint);
    const double y = scale.PageY(median) * pixelsPerPoint;
    // The curve can fall between two pixel rows, so both are read and the redder one counts: y =
    // 412.3 reads rows 412 and 413.
    image.Rgb(x, static_cast<int>(std::lround(y - 0.5)), rgb);
    int other[3];
    image.Rgb(x, static_cast<int>(std::lround(y + 0.5)), other);
    // Red minus blue is 0 for black, white and every grey, so only a coloured mark can pass.
    const int redder = std::max(rgb[0] - rgb[2], other[0] - other[2]);
    EXPECT_GT(redder, 40) << "no curve at the median";
    // At 100 dpi 1.2 mm is about 4.7 pixels, far enough to clear the curve's own soft edge.
    for (double offsetMm : {-1.2, 1.2}) {
        image.Rgb(x + 2, static_cast<int>(std::lround(y + offsetMm * kPointsPerMm * pixelsPerPoint)), rgb);
        EXPECT_LT(std::abs(rgb[0] - rgb[2]), 25) << "a curve where none should be";
    }
}

// Each chart kind drawn for a known child, against the PNG recorded in golden/. SOMATRIX_REWRITE_CHART_GOLDENS=1
// (the rewrite_chart_goldens target) records them anew.
TEST(ChartPng, EachChartKindMatchesItsGolden) {
    ChartChoice extended;
    extended.extendedBmi = true;
    std::vector<ChartDefinition> charts = ChartsFor({});
    charts.push_back(Find(ChartsFor(extended), ChartKind::ExtendedBmiForAge));
    for (const ChartDefinition& chart : ChartsFor({ChartReference::Who, {}, false})) {
        ChartDefinition who = chart;
        // The golden and the temporary file are both named after fileName, so the prefix keeps a
        // WHO chart from taking the file of a default chart with the same name.
        who.fileName = "who-" + who.fileName;
        charts.push_back(who);
    }
    // Only the variable's presence counts: even the value 0 turns recording on, and then nothing
    // is compared.
    const bool rewrite = std::getenv("SOMATRIX_REWRITE_CHART_GOLDENS") != nullptr;
    const double goldenDpi = 50;
    // Antialiased edges may move by a shade between builds of the same cairo and font.
    const int shadeTolerance = 48;
    // In an image of 400 by 500 pixels this share allows 400 changed ones.
    const double changedShare = 0.002;
    for (const ChartDefinition& chart : charts) {
        const std::string golden = std::string(SOMATRIX_CHART_GOLDENS) + "/" + chart.fileName + ".png";
        if (rewrite) {
            DrawPng(golden, chart, Girl(), goldenDpi);
            continue;
        }
        const std::string drawn = testing::TempDir() + chart.fileName + ".png";
        DrawPng(drawn, chart, Girl(), goldenDpi);
        Image expected;
        Image actual;
        Load(golden, expected);
        Load(drawn, actual);
        // The loop below uses the drawn image's size to index both images, so a difference in size
        // must stop the test first.
        ASSERT_EQ(expected.Width(), actual.Width());
        ASSERT_EQ(expected.Height(), actual.Height());
        long changed = 0;
        for (int y = 0; y < actual.Height(); ++y) {
            for (int x = 0; x < actual.Width(); ++x) {
                int a[3];
                int e[3];
                actual.Rgb(x, y, a);
                expected.Rgb(x, y, e);
                // One channel is enough to count the pixel, and it counts once: 200 against 248
                // still passes, 200 against 249 does not.
                if (std::abs(a[0] - e[0]) > shadeTolerance || std::abs(a[1] - e[1]) > shadeTolerance ||
                    std::abs(a[2] - e[2]) > shadeTolerance) {
                    ++changed;
                }
            }
        }
        EXPECT_LE(changed, changedShare * actual.Width() * actual.Height())
            << chart.fileName << ": " << changed << " pixels differ from " << golden
            << " (the rewrite_chart_goldens target records it anew)";
    }
}

}  // namespace
}  // namespace somatrix::chart
