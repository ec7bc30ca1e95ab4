// chart_writer.h - the three files a chart goes to, all drawn by DrawPage: a PDF of many pages streamed as they
// are drawn, an SVG whose points show their scores on hover, a PNG.
#pragma once

#include "chart_kinds.h"
#include "chart_page.h"
#include "child_visits.h"
#include "growth_calculator.h"

#include <cairo.h>

#include <cstdio>
#include <string>

namespace somatrix::chart {

enum class ImageFormat { Pdf, Svg, Png };

// The PNG's resolution unless asked otherwise.
inline constexpr double kDefaultPngDpi = 150.0;

// A PDF written to a file page by page: each page goes out when it is drawn, so that the memory a run
// holds does not grow with its pages (the fonts' subsets are written at the end).
class PdfDocument {
public:
    PdfDocument(std::FILE* output, const DrawSettings& settings);
    ~PdfDocument();
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    void AddPage(const GrowthCalculator& calculator, const ChartDefinition& chart, const Child& child);
    std::size_t Pages() const noexcept { return pages_; }
    // Writes the end of the file; false when any write failed.
    bool Finish();

private:
    cairo_surface_t* surface_;
    DrawSettings settings_;
    std::size_t pages_ = 0;
    bool finished_ = false;
};

// The SVG of one chart, with a title element over each of the child's points.
std::string SvgOfChart(const GrowthCalculator& calculator, const ChartDefinition& chart, const Child& child,
                       const DrawSettings& settings);

// Writes the PNG of one chart at dpi; false when the write failed.
bool WritePng(std::FILE* output, const GrowthCalculator& calculator, const ChartDefinition& chart, const Child& child,
              const DrawSettings& settings, double dpi);

}  // namespace somatrix::chart
