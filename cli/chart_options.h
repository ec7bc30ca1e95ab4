// chart_options.h - the command line of `somatrix chart`: score's reading options, and the chart's own.
#pragma once

#include "chart_kinds.h"
#include "chart_page.h"
#include "chart_writer.h"
#include "score_options.h"

#include <optional>
#include <string>

namespace somatrix {

struct ChartOptions {
    ScoreOptions read;  // the input, -o, the columns, units, codes and --reference, as score reads them
    std::optional<std::string> idColumn;     // --id; unset: found by name
    std::optional<std::string> labelColumn;  // --label
    std::optional<std::string> child;        // --child: only this child's rows
    std::optional<std::string> chartName;    // --chart: only this chart ("weight-for-age")
    std::optional<chart::ImageFormat> format;  // --format; unset: from the output's extension
    chart::ChartChoice choice;
    chart::DrawSettings draw;
    double dpi = chart::kDefaultPngDpi;
    bool help = false;
};

// Reads argv[1..argc) (argv[0] is "chart"). Returns the usage error, empty on success.
std::string ParseChartOptions(int argc, char** argv, ChartOptions& options);

}  // namespace somatrix
