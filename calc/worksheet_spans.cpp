// worksheet_spans.cpp - the worksheet functions that have a span form, by name.
#include "worksheet_spans.h"

#include <cstring>

namespace somatrix {
namespace {

// Finds the span form of a worksheet function by name. ChartForm and LengthForm each bind a span
// operation as a template argument and give it the single signature of WorksheetSpanForm, packing
// the three incoming spans into ChartRows or LengthRows. The table pairs names with these wrappers
// and SpanFormOf scans it. A null result tells a caller such as CallSpanForm to go row by row.
template <void (*Form)(const ChartRows&, std::span<double>) noexcept>
void ChartForm(std::span<const HostBool> isMale, std::span<const double> ageMonths, std::span<const double> values,
               std::span<double> scores) noexcept {
    Form(ChartRows{isMale, ageMonths, values}, scores);
}

template <void (*Form)(const LengthRows&, std::span<double>) noexcept>
void LengthForm(std::span<const HostBool> isMale, std::span<const double> lengthCm, std::span<const double> weightKg,
                std::span<double> scores) noexcept {
    Form(LengthRows{isMale, lengthCm, weightKg}, scores);
}

struct NamedForm {
    const char* name;
    WorksheetSpanForm form;
};

// Nothing but the spelling ties a name to its form, so a name set beside another operation would
// still compile and return that operation's scores.
constexpr NamedForm kSpanForms[] = {
    {"BmiZ", ChartForm<spans::BmiZ>},
    {"BmiPercentile", ChartForm<spans::BmiPercentile>},
    {"HtZ", ChartForm<spans::HtZ>},
    {"HtPercentile", ChartForm<spans::HtPercentile>},
    {"LenPercentile", ChartForm<spans::LenPercentile>},
    {"WtPercentile", ChartForm<spans::WtPercentile>},
    {"OFCPercentile", ChartForm<spans::OFCPercentile>},
    {"LenZ", ChartForm<spans::LenZ>},
    {"WtZ", ChartForm<spans::WtZ>},
    {"OFCZ", ChartForm<spans::OFCZ>},
    {"HtModZ", ChartForm<spans::HtModZ>},
    {"LenModZ", ChartForm<spans::LenModZ>},
    {"WtModZ", ChartForm<spans::WtModZ>},
    {"OFCModZ", ChartForm<spans::OFCModZ>},
    {"BmiModZ", ChartForm<spans::BmiModZ>},
    {"WtLenZ", LengthForm<spans::WtLenZ>},
    {"WtHtZ", LengthForm<spans::WtHtZ>},
    {"WtLenModZ", LengthForm<spans::WtLenModZ>},
    {"WtHtModZ", LengthForm<spans::WtHtModZ>},
};

}  // namespace

WorksheetSpanForm SpanFormOf(const WorksheetFunction& function) noexcept {
    // A span form reads exactly three columns, so a function with another argument count is turned
    // away before names are compared.
    if (function.argumentCount != 3) return nullptr;
    for (const NamedForm& named : kSpanForms) {
        // The match is exact, letter case included, so an entry must be spelled as in the function
        // table.
        if (std::strcmp(named.name, function.name) == 0) return named.form;
    }
    return nullptr;
}

}  // namespace somatrix
