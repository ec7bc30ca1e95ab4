// prevalence_report.cpp - the HTML page: escaped text, tables whose cells carry the CSV's numbers in data
// attributes, and one SVG chart per Z-score and sex.
#include "prevalence_report.h"

#include "prevalence_csv.h"

#include <cmath>
#include <numbers>
#include <cstdio>
#include <string_view>

namespace somatrix {
namespace {

// Builds the page as one string from front to back and keeps no state between calls.
// PrevalenceReport writes the head and the notes on the run, then a section for each Z-score
// variable with two charts and a table, and last a table of the indicators that belong to no
// single variable. The charts draw on the histograms in the sums and the tables on the finished
// lines, so the two meet only through the variable's index. Text from the input passes through
// Escaped before it joins the markup, while helpers that return markup are appended as they are.
constexpr double kChartWidth = 360.0;
constexpr double kChartHeight = 200.0;
constexpr double kChartLeft = 36.0;
constexpr double kChartRight = 8.0;
constexpr double kChartTop = 22.0;
constexpr double kChartBottom = 24.0;
constexpr double kDensityTop = 0.6;  // the highest density the charts show
// 120 steps over the 12 units from -6 to 6: a point every 0.1 Z. The curve divides by kCurvePoints
// - 1, so there must be at least two points.
constexpr int kCurvePoints = 121;
// Indexed like the sex argument of PrevalenceSums::Histogram: 0 boys, 1 girls. The order here must
// follow the histograms.
constexpr const char* kSexNames[] = {"boys", "girls"};

constexpr const char* kStyle =
    "body{font-family:sans-serif;margin:1.5em;color:#222}"
    "table{border-collapse:collapse;margin:0.5em 0 1.5em;font-size:0.85em}"
    "th,td{border:1px solid #bbb;padding:2px 6px;text-align:right;white-space:nowrap}"
    "th:first-child,td:first-child,th:nth-child(2),td:nth-child(2){text-align:left}"
    "thead th{background:#eee}figure{display:inline-block;margin:0 1em 0 0}"
    ".bar{fill:#8fb3d9}.curve{fill:none;stroke:#c0392b;stroke-width:1.5}.axis{stroke:#444}"
    "svg text{font-size:10px;fill:#333}";

// Goes over the input once, so the ampersand of an entity just written is not escaped again. The
// bytes of multi-byte UTF-8 characters match none of the cases and pass unchanged. Both kinds of
// quote are replaced, so the result fits in element text and in quoted attribute values.
std::string Escaped(std::string_view text) {
    std::string escaped;
    for (char ch : text) {
        switch (ch) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        case '\'':
            escaped += "&#39;";
            break;
        default:
            escaped += ch;
        }
    }
    return escaped;
}

// NaN becomes empty text instead of the "nan" that printf would write.
std::string Fixed(double value, int decimals) {
    if (std::isnan(value)) return "";
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

// "12.3 (10.1-14.8)": an estimate shown to a tenth of a percent or a hundredth of a Z.
std::string CellText(const PrevalenceLine& line) {
    const Estimate& e = line.estimate;
    // The result holds entities and so is markup already: Cell appends it without Escaped, which
    // would show "&ndash;" as text.
    if (std::isnan(e.value)) return "&ndash;";
    const int decimals = line.indicator->kind == IndicatorKind::Share ? 1 : 2;
    std::string text = Fixed(e.value, decimals);
    // An estimate may come without an interval. Only the lower bound is tested, so both bounds are
    // expected to be missing together.
    if (!std::isnan(e.lower)) text += " (" + Fixed(e.lower, decimals) + "&ndash;" + Fixed(e.upper, decimals) + ")";
    return text;
}

// The leading space lets calls be chained straight after a tag's name or another attribute.
std::string Attribute(const char* name, const std::string& value) {
    return std::string(" ") + name + "=\"" + Escaped(value) + "\"";
}

std::string Cell(const PrevalenceLine& line) {
    const Estimate& e = line.estimate;
    std::string cell = "<td class=\"estimate\"";
    cell += Attribute("data-grouping", line.grouping);
    cell += Attribute("data-group", line.group);
    cell += Attribute("data-indicator", std::string(line.indicator->name));
    // These numbers go through CsvNumber rather than the rounding of CellText, so a script reading
    // the page need not parse the text shown.
    cell += Attribute("data-estimate", CsvNumber(e.value));
    cell += Attribute("data-standard-error", CsvNumber(e.standardError));
    cell += Attribute("data-lower", CsvNumber(e.lower));
    cell += Attribute("data-upper", CsvNumber(e.upper));
    cell += Attribute("data-weighted-n", CsvNumber(e.weightedN));
    cell += Attribute("data-unweighted-n", CsvNumber(static_cast<double>(e.unweightedN)));
    // In steps: GCC 12 warns of an overlap that cannot happen in ">" + std::string.
    cell += '>';
    cell += CellText(line);
    cell += "</td>";
    return cell;
}

// Maps -6 to 36, 0 to 194 and 6 to 352. Taking -2 * kHistogramFrom as the width of the range holds
// only while the bins lie symmetrically about zero.
double ChartX(double z) {
    return kChartLeft + (z - kHistogramFrom) / (-2.0 * kHistogramFrom) * (kChartWidth - kChartLeft - kChartRight);
}

// SVG's y grows downwards, so density 0 lies at 176 and 0.6 at 22; the normal curve's peak of
// about 0.399 comes to 73.6. A denser bar is cut at 22, which keeps it out of the title above.
double ChartY(double density) {
    const double clipped = density > kDensityTop ? kDensityTop : density;
    return kChartHeight - kChartBottom - clipped / kDensityTop * (kChartHeight - kChartTop - kChartBottom);
}

std::string Number(double value) { return Fixed(value, 1); }

// One sex's distribution of a Z-score: bars of the share of the sample per unit of Z, the normal density.
std::string Chart(const std::vector<std::uint64_t>& histogram, const std::string& title) {
    // The two outer bins are counted too, so n is every Z-score in the histogram and the bars'
    // area falls short of 1 by the share beyond the axis.
    std::uint64_t total = 0;
    for (std::uint64_t count : histogram) total += count;
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Number(kChartWidth) + "\" height=\"" +
                      Number(kChartHeight) + "\" role=\"img\"><title>" + Escaped(title) + "</title>";
    svg += "<text x=\"" + Number(kChartLeft) + "\" y=\"14\">" + Escaped(title) + " (n = " + std::to_string(total) +
           ")</text>";
    // Bins 0 and kHistogramBins + 1 hold what lies outside the axis and get no bar. An empty
    // histogram draws none at all, which also avoids dividing by zero.
    for (std::size_t b = 1; b <= kHistogramBins && total != 0; ++b) {
        // Dividing by the bin's width puts the bars on the curve's scale: 20 of 200 children in a
        // bin is a share of 0.1, and over 0.25 Z a density of 0.4.
        const double density = static_cast<double>(histogram[b]) / static_cast<double>(total) / kHistogramBinWidth;
        if (density == 0.0) continue;
        const double from = kHistogramFrom + static_cast<double>(b - 1) * kHistogramBinWidth;
        const double x = ChartX(from);
        const double y = ChartY(density);
        svg += "<rect class=\"bar\" x=\"" + Number(x) + "\" y=\"" + Number(y) + "\" width=\"" +
               Number(ChartX(from + kHistogramBinWidth) - x) + "\" height=\"" + Number(ChartY(0.0) - y) + "\"/>";
    }
    svg += "<polyline class=\"curve\" points=\"";
    for (int i = 0; i < kCurvePoints; ++i) {
        // i = 0 gives -6, 60 gives 0 and 120 gives 6, both ends included.
        const double z = kHistogramFrom + (-2.0 * kHistogramFrom) * i / (kCurvePoints - 1);
        const double density = std::exp(-0.5 * z * z) / std::sqrt(2.0 * std::numbers::pi);
        if (i != 0) svg += ' ';
        svg += Number(ChartX(z));
        svg += ',';
        svg += Number(ChartY(density));
    }
    svg += "\"/>";
    const double axisY = ChartY(0.0);
    svg += "<line class=\"axis\" x1=\"" + Number(kChartLeft) + "\" y1=\"" + Number(axisY) + "\" x2=\"" +
           Number(kChartWidth - kChartRight) + "\" y2=\"" + Number(axisY) + "\"/>";
    // Labels stand at every second Z; the 4 units to the left roughly centre the text, which SVG
    // starts at x.
    for (int z = -6; z <= 6; z += 2) {
        svg += "<text x=\"" + Number(ChartX(z) - 4.0) + "\" y=\"" + Number(axisY + 14.0) + "\">" + std::to_string(z) +
               "</text>";
    }
    const std::uint64_t outside = histogram.front() + histogram.back();
    if (outside != 0) {
        svg += "<text x=\"" + Number(kChartWidth - 120.0) + "\" y=\"14\">" + std::to_string(outside) +
               " beyond &#177;6</text>";
    }
    return svg + "</svg>";
}

// The table of one Z-score (or of the indicators read from several): a line a group, a cell an indicator.
std::string Table(const PrevalencePlan& plan, const std::vector<PrevalenceLine>& lines, int variable) {
    const std::vector<Indicator>& indicators = plan.indicators.Indicators();
    std::string table = "<table><thead><tr><th>Grouping</th><th>Group</th><th>N</th>";
    std::size_t columns = 0;
    for (const Indicator& indicator : indicators) {
        if (indicator.variable != variable) continue;
        table += "<th title=\"" + Escaped(indicator.description) + "\">" + Escaped(indicator.name) +
                 (indicator.kind == IndicatorKind::Share ? " (%)" : "") + "</th>";
        ++columns;
    }
    table += "</tr></thead><tbody>";
    // The lines come in blocks, one a group, each with every indicator in the order of
    // Indicators(). Both the header and the cells filter that order by variable, which is what
    // keeps each cell under its heading.
    const std::size_t perGroup = indicators.size();
    for (std::size_t first = 0; first + perGroup <= lines.size(); first += perGroup) {
        std::string row;
        double n = 0.0;
        for (std::size_t i = first; i < first + perGroup; ++i) {
            if (lines[i].indicator->variable != variable) continue;
            // Row is empty only before the group's first matching cell, so N comes from the first
            // indicator shown for this variable.
            if (row.empty()) n = static_cast<double>(lines[i].estimate.unweightedN);
            row += Cell(lines[i]);
        }
        table += "<tr><td>" + Escaped(lines[first].grouping) + "</td><td>" + Escaped(lines[first].group) +
                 "</td><td>" + CsvNumber(n) + "</td>" + row + "</tr>";
    }
    (void)columns;
    return table + "</tbody></table>";
}

// A row can lack several fields at once and is then counted under each reason, so the reasons may
// add up to more than the rows left out: one row with neither weight nor cluster reads "1 left out
// (1 without a usable weight, 1 without a cluster)".
std::string LeftOutText(const PrevalenceSums& sums) {
    const LeftOut& left = sums.Left();
    std::string text = std::to_string(sums.SampleRows()) + " rows in the sample";
    if (left.rows == 0) return text + ".";
    text += "; " + std::to_string(left.rows) + " left out (";
    std::string reasons;
    if (left.weight != 0) reasons += std::to_string(left.weight) + " without a usable weight";
    if (left.cluster != 0) reasons += (reasons.empty() ? "" : ", ") + std::to_string(left.cluster) + " without a cluster";
    if (left.stratum != 0) reasons += (reasons.empty() ? "" : ", ") + std::to_string(left.stratum) + " without a stratum";
    return text + reasons + ").";
}

}  // namespace

std::string PrevalenceReport(const PrevalencePlan& plan, const PrevalenceSums& sums,
                             const std::vector<PrevalenceLine>& lines, const ReportContext& context) {
    const IndicatorSet& set = plan.indicators;
    const bool who = set.Reference() == PrevalenceReference::Who;
    std::string page = "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>Prevalence: " +
                       Escaped(context.inputName) + "</title><style>" + kStyle + "</style></head><body>\n";
    page += "<h1>Prevalence: " + Escaped(context.inputName) + "</h1>\n<p>";
    page += who ? "WHO Child Growth Standards (2006), ages to 1826 days. "
                : "CDC 2000 growth charts, ages 2 to under 20 years. ";
    page += "Design: " + Escaped(context.designText) + ". " + Escaped(LeftOutText(sums)) + "</p>\n";
    page += "<p>Shares in percent with their 95% confidence interval (logit scale, Student's t on the design's "
            "degrees of freedom); means and standard deviations in Z. Flagged values are left out";
    page += who ? "; a child with oedema counts below -3 in the weight-based shares and is left out of the means."
                : ".";
    page += " N is the unweighted number of children of a group with the Z-score. In the charts the bars are "
            "the sample's share of children per unit of Z (flagged values left out, unweighted), the line the "
            "standard normal density.</p>\n";
    // v has to mean the same variable in three places: Variables(), the sums' histograms and
    // Indicator::variable, by which Table picks its columns.
    for (std::size_t v = 0; v < set.Variables().size(); ++v) {
        const ZVariable& variable = set.Variables()[v];
        page += "<section><h2>" + Escaped(variable.description) + " (" + Escaped(variable.column) + ")</h2>\n";
        for (int sex = 0; sex < 2; ++sex) {
            page += "<figure>" + Chart(sums.Histogram(v, sex), std::string(variable.column) + ", " + kSexNames[sex]) +
                    "</figure>";
        }
        page += '\n';
        page += Table(plan, lines, static_cast<int>(v));
        page += "</section>\n";
    }
    // Indicators read from several Z-scores have a negative variable and match no section above.
    // Their table is asked for with -1, and is left out where there are none.
    bool combined = false;
    for (const Indicator& indicator : set.Indicators()) combined = combined || indicator.variable < 0;
    if (combined) page += "<section><h2>Several Z-scores</h2>\n" + Table(plan, lines, -1) + "</section>\n";
    return page + "</body></html>\n";
}

}  // namespace somatrix
