// prevalence_table.cpp - the estimates of every group and indicator, from the merged sums.
#include "prevalence_table.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace somatrix {
namespace {

// Turns the merged sums into a flat list of table lines. PrevalenceLines walks the fixed domains,
// then the grouping columns' values, and AddDomain appends a line for each indicator of a domain.
// IndicatorEstimate chooses the estimator by the indicator's kind and sets the unit. Lines point
// to their indicators, so they must not outlive the plan's.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kPercent = 100.0;

const char* GroupingName(Grouping grouping) noexcept {
    switch (grouping) {
    case Grouping::All:
        return "all";
    case Grouping::Age:
        return "age";
    case Grouping::Sex:
        return "sex";
    case Grouping::AgeBySex:
        return "age by sex";
    // Column groups get their grouping name from plan.columns in PrevalenceLines, not from here.
    case Grouping::Column:
        break;
    }
    return "";
}

Estimate IndicatorEstimate(const DesignSums& sums, const std::vector<DesignSums::UnitSums>& domain,
                           const Indicator& indicator) {
    if (indicator.kind == IndicatorKind::Share) {
        Estimate estimate = EstimateRatio(sums, domain, indicator.family, indicator.numerator, EstimateKind::Share);
        // The error and both limits are scaled with the value so that they share its unit: 0.25
        // with error 0.02 becomes 25 with error 2.
        for (double* value : {&estimate.value, &estimate.standardError, &estimate.lower, &estimate.upper}) {
            *value *= kPercent;
        }
        return estimate;
    }
    Estimate estimate = EstimateRatio(sums, domain, indicator.family, indicator.numerator, EstimateKind::Mean);
    // The mean's estimate supplies the remaining fields; its error and interval describe the mean,
    // so they are blanked to NaN.
    if (indicator.kind == IndicatorKind::StandardDeviation) {
        estimate.value = EstimateStandardDeviation(sums, domain, indicator.family, indicator.numerator);
        estimate.standardError = estimate.lower = estimate.upper = kNaN;
    }
    return estimate;
}

void AddDomain(const PrevalencePlan& plan, const DesignSums& sums, std::uint32_t domain, const std::string& grouping,
               const std::string& group, std::vector<PrevalenceLine>& lines) {
    // Summed once a domain and shared by all its indicators.
    const std::vector<DesignSums::UnitSums> unitSums = sums.DomainSums(domain);
    for (const Indicator& indicator : plan.indicators.Indicators()) {
        lines.push_back({grouping, group, &indicator, IndicatorEstimate(sums, unitSums, indicator)});
    }
}

}  // namespace

const char* IndicatorUnit(const Indicator& indicator) noexcept {
    return indicator.kind == IndicatorKind::Share ? "percent" : "Z";
}

const char* ReferenceName(PrevalenceReference reference) noexcept {
    return reference == PrevalenceReference::Who ? "WHO" : "CDC";
}

std::vector<PrevalenceLine> PrevalenceLines(const PrevalencePlan& plan, const PrevalenceSums& sums) {
    std::vector<PrevalenceLine> lines;
    for (std::uint32_t d = 0; d < plan.domains.Shown(); ++d) {
        const DomainLabel label = FixedDomainLabel(plan.domains, plan.ages, d);
        AddDomain(plan, sums.Sums(), d, GroupingName(label.grouping), label.label, lines);
    }
    const auto& values = sums.GroupValues();
    // Positions are sorted, not the values, because DomainOfGroupValue takes a value's original
    // position.
    std::vector<std::size_t> order(values.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        // Column first keeps each column's values together; text order puts "10" before "2".
        return values[a].column != values[b].column ? values[a].column < values[b].column
                                                    : values[a].text < values[b].text;
    });
    for (std::size_t i : order) {
        AddDomain(plan, sums.Sums(), sums.DomainOfGroupValue(i), plan.columns.byNames[values[i].column],
                  values[i].text, lines);
    }
    return lines;
}

}  // namespace somatrix
