// chart_options.cpp - the chart's own options taken out of the command line; the rest read by score's parser,
// so that a file is read by chart exactly as score reads it.
#include "chart_options.h"

#include "quoted_text.h"

#include <charconv>
#include <cmath>
#include <string_view>
#include <vector>

namespace somatrix {
namespace {

// Options that take a value, written after '=' or as the next argument. ParseChartOptions looks a
// name up in the score-only table, then the flags, then here, and passes a name found in none of
// them on to ParseScoreOptions. A name added here also needs a branch in ReadChartValue, which
// returns success for a name it has no branch for and so would lose the value silently.
constexpr std::string_view kChartValueOptions[] = {"--id",    "--label",  "--child", "--chart", "--format",
                                                   "--units", "--paper", "--percentiles", "--dpi"};
constexpr std::string_view kChartFlags[] = {"--join", "--landscape", "--portrait", "--extended-bmi"};
// score's options that have no meaning for a chart.
constexpr std::string_view kScoreOnly[] = {"--threads", "--replace", "--sentinels", "--exact", "--extrapolate",
                                           "--columns", "--log",     "--scores",    "--keep",  "--drop",
                                           "--flag-limits"};
// Both bounds are themselves allowed. The --dpi message in ReadChartValue spells them out as text,
// so a change here has to be made there too.
constexpr double kMinDpi = 30.0;
constexpr double kMaxDpi = 1200.0;

bool IsOneOf(std::string_view name, std::span<const std::string_view> names) {
    for (std::string_view candidate : names) {
        if (name == candidate) return true;
    }
    return false;
}

// The whole text must be one finite number. from_chars skips no leading space and takes no '+',
// the end check turns away "50x", and isfinite turns away "inf" and "nan", which from_chars does
// read.
bool ReadNumber(std::string_view text, double& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size() && std::isfinite(value);
}

// Appends to the list, so a second --percentiles adds to the first, and order and duplicates are
// kept. "3,50,97" gives three entries; "3,,97" and "3," fail because an empty item is not a
// number. Items before a bad one have already been added when the error returns.
std::string ReadPercentiles(const std::string& value, std::vector<double>& percentiles) {
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = value.find(',', start);
        const std::string item = value.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        double percentile = 0;
        if (!ReadNumber(item, percentile) || percentile <= 0 || percentile >= 100) {
            return "--percentiles takes percentiles above 0 and below 100 separated by commas, not " + Quoted(value);
        }
        percentiles.push_back(percentile);
        if (comma == std::string::npos) return "";
        start = comma + 1;
    }
}

// Returns the usage error, or an empty string once the value is stored. An empty value is refused
// for every option, so "--child=" is an error and not a search for a nameless child. When an
// option is repeated the later value wins, except for --percentiles.
std::string ReadChartValue(std::string_view name, const std::string& value, ChartOptions& options) {
    if (value.empty()) return std::string(name) + " needs a value";
    if (name == "--id") {
        options.idColumn = value;
    } else if (name == "--label") {
        options.labelColumn = value;
    } else if (name == "--child") {
        options.child = value;
    } else if (name == "--chart") {
        options.chartName = value;
    } else if (name == "--format") {
        if (value == "pdf") {
            options.format = chart::ImageFormat::Pdf;
        } else if (value == "svg") {
            options.format = chart::ImageFormat::Svg;
        } else if (value == "png") {
            options.format = chart::ImageFormat::Png;
        } else {
            return "--format is pdf, svg or png, not " + Quoted(value);
        }
    } else if (name == "--units") {
        if (value != "metric" && value != "us") return "--units is metric or us, not " + Quoted(value);
        options.draw.usUnits = value == "us";
    } else if (name == "--paper") {
        if (value != "a4" && value != "letter") return "--paper is a4 or letter, not " + Quoted(value);
        options.draw.paper = value == "a4" ? chart::Paper::A4 : chart::Paper::Letter;
    } else if (name == "--percentiles") {
        return ReadPercentiles(value, options.choice.percentiles);
    } else if (name == "--dpi") {
        // The number is stored before its range is checked, so options.dpi is only meaningful when
        // no error comes back.
        if (!ReadNumber(value, options.dpi) || options.dpi < kMinDpi || options.dpi > kMaxDpi) {
            return "--dpi is a number from 30 to 1200, not " + Quoted(value);
        }
    }
    return "";
}

chart::ChartReference ChartReferenceOf(GrowthReference reference) {
    switch (reference) {
    case GrowthReference::Cdc:
        return chart::ChartReference::Cdc;
    case GrowthReference::Who:
    // The chart draws the 2006 standard's curves; the 2007 reference's are not drawn.
    case GrowthReference::Who2007:
        return chart::ChartReference::Who;
    case GrowthReference::CdcWho:
        return chart::ChartReference::CdcWho;
    }
    // Reached only by a value that is none of the enumerators. With no default label in the
    // switch, a compiler that warns about unhandled enumerators can point out a new one.
    return chart::ChartReference::Cdc;
}

}  // namespace

std::string ParseChartOptions(int argc, char** argv, ChartOptions& options) {
    // Starts with the command name so that the list has the same shape as argv. It holds argv's
    // own pointers, not copies of the strings.
    std::vector<char*> rest{argv[0]};
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (optionsEnded || argument.size() < 2 || argument.front() != '-') {
            rest.push_back(argv[i]);
            if (argument == "--") optionsEnded = true;
            continue;
        }
        // "--dpi=300" splits into the name "--dpi" and the value "300". Without '=' the position
        // is npos, and substr then gives the whole argument as the name.
        const std::size_t equals = argument.find('=');
        const std::string_view name = argument.substr(0, equals);
        const bool hasValue = equals != std::string_view::npos;
        // Parsing goes on after a help request, so a bad option elsewhere on the line still
        // returns its error, with options.help set.
        if (name == "-h" || name == "--help") {
            options.help = true;
            continue;
        }
        if (IsOneOf(name, kScoreOnly)) return std::string(name) + " is an option of score, not of chart";
        if (IsOneOf(name, kChartFlags)) {
            if (hasValue) return std::string(name) + " takes no value";
            if (name == "--join") options.draw.join = true;
            // Both flags write the same field, so the last one on the command line decides.
            if (name == "--landscape") options.draw.landscape = true;
            if (name == "--portrait") options.draw.landscape = false;
            if (name == "--extended-bmi") options.choice.extendedBmi = true;
            continue;
        }
        // Passed on in the original order, so in "-o out.pdf" the option goes through here and its
        // value through the first branch, and the two stay neighbours in the list.
        if (!IsOneOf(name, kChartValueOptions)) {
            rest.push_back(argv[i]);
            continue;
        }
        std::string value;
        if (hasValue) {
            value = argument.substr(equals + 1);
        } else if (i + 1 < argc) {
            // The next argument is taken whatever it looks like: "--child -5" gives the value
            // "-5". The increment keeps the loop from reading it again as an option.
            value = argv[++i];
        } else {
            return std::string(name) + " needs a value";
        }
        const std::string error = ReadChartValue(name, value, options);
        if (!error.empty()) return error;
    }
    const std::string error = ParseScoreOptions(static_cast<int>(rest.size()), rest.data(), options.read);
    if (!error.empty()) return error;
    // Must follow ParseScoreOptions, which fills options.read from the command line, --reference
    // included.
    options.choice.reference = ChartReferenceOf(options.read.reference);
    return "";
}

}  // namespace somatrix
