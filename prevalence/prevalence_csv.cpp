// prevalence_csv.cpp - the CSV text of a prevalence table.
#include "prevalence_csv.h"

#include "number_text.h"

#include <cmath>

namespace somatrix {
namespace {

// A field quoted where it holds a comma, a quote or a line break.
void AppendField(std::string& text, std::string_view field) {
    // A field such as Age 20-39 is written as it stands; one with a comma would otherwise split
    // into two columns.
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
        text += field;
        return;
    }
    text += '"';
    for (char ch : field) {
        // A quote inside a quoted field is doubled, so a"b becomes "a""b".
        if (ch == '"') text += '"';
        text += ch;
    }
    text += '"';
}

}  // namespace

std::string CsvNumber(double value) {
    // Tested before formatting, so a missing estimate leaves an empty field between its commas.
    if (std::isnan(value)) return "";
    char buffer[kMaxNumberText + 1];
    return std::string(buffer, FormatNumber(value, buffer));
}

std::string PrevalenceCsv(PrevalenceReference reference, const std::vector<PrevalenceLine>& lines) {
    std::string text = kPrevalenceCsvHeader;
    text += '\n';
    for (const PrevalenceLine& line : lines) {
        const Estimate& e = line.estimate;
        // One reference, five text fields and seven numbers make the 13 columns of the header, so
        // a change in either place needs the other.
        AppendField(text, ReferenceName(reference));
        for (std::string_view field : {std::string_view(line.grouping), std::string_view(line.group),
                                       line.indicator->name, line.indicator->description,
                                       std::string_view(IndicatorUnit(*line.indicator))}) {
            text += ',';
            AppendField(text, field);
        }
        // The unweighted count is converted to double so that all seven values share one list and
        // one format.
        for (double value : {e.value, e.standardError, e.lower, e.upper, e.weightedN,
                             static_cast<double>(e.unweightedN), e.degreesOfFreedom}) {
            text += ',';
            text += CsvNumber(value);
        }
        text += '\n';
    }
    return text;
}

}  // namespace somatrix
