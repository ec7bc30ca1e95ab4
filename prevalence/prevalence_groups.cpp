// prevalence_groups.cpp - age groups and the labels of the fixed domains.
#include "prevalence_groups.h"

#include "number_text.h"
#include "quoted_text.h"

#include <cmath>
#include <cstdlib>

namespace somatrix {
namespace {

// Turns age bounds into labelled groups and numbers of fixed domains back into labels. Bounds come
// from the built-in tables, or from user text that ReadAgeGroupBounds checks before
// AgeGroupsFromBounds labels it. Throughout, n labels go with n + 1 bounds, and group g runs from
// bound g to just under bound g + 1. FixedDomainLabel relies on the same order of labels and on
// the numbering in FixedDomains.
constexpr double kWhoBounds[] = {0, 6, 12, 24, 36, 48, 60};
constexpr double kCdcBounds[] = {24, 72, 144, 240};
constexpr const char* kSexLabels[] = {"boys", "girls"};
constexpr std::size_t kMaxAgeGroups = 100;

std::string Number(double value) {
    char buffer[kMaxNumberText + 1];
    return std::string(buffer, FormatNumber(value, buffer));
}

bool IsWhole(double value) noexcept { return std::floor(value) == value; }

// The upper bound is the first age outside the range, so whole bounds print one less: 24 to 72
// months in years gives "2-5 years". A fractional bound has no such last whole age, hence the "to
// under" form.
std::string RangeLabel(double from, double to, double unitMonths, const char* unit) {
    const double a = from / unitMonths;
    const double b = to / unitMonths;
    if (IsWhole(a) && IsWhole(b)) return Number(a) + "-" + Number(b - 1) + " " + unit;
    return Number(a) + " to under " + Number(b) + " " + unit;
}

}  // namespace

// Ages below the first bound, at or past the last one, or NaN fail every test and give -1.
int AgeGroups::GroupOf(double months) const noexcept {
    for (std::size_t g = 0; g < labels.size(); ++g) {
        if (months >= boundsMonths[g] && months < boundsMonths[g + 1]) return static_cast<int>(g);
    }
    return -1;
}

AgeGroups DefaultAgeGroups(PrevalenceReference reference) {
    AgeGroups groups;
    if (reference == PrevalenceReference::Who) {
        groups.boundsMonths.assign(std::begin(kWhoBounds), std::end(kWhoBounds));
        for (std::size_t g = 0; g + 1 < groups.boundsMonths.size(); ++g) {
            groups.labels.push_back(RangeLabel(groups.boundsMonths[g], groups.boundsMonths[g + 1], 1.0, "months"));
        }
    } else {
        groups.boundsMonths.assign(std::begin(kCdcBounds), std::end(kCdcBounds));
        for (std::size_t g = 0; g + 1 < groups.boundsMonths.size(); ++g) {
            groups.labels.push_back(
                RangeLabel(groups.boundsMonths[g], groups.boundsMonths[g + 1], kMonthsPerYear, "years"));
        }
    }
    return groups;
}

AgeGroups AgeGroupsFromBounds(const std::vector<double>& boundsMonths) {
    AgeGroups groups;
    groups.boundsMonths = boundsMonths;
    // Writing g + 1 < size() rather than g < size() - 1 keeps an empty vector from wrapping round;
    // fewer than two bounds give no groups.
    for (std::size_t g = 0; g + 1 < boundsMonths.size(); ++g) {
        groups.labels.push_back(RangeLabel(boundsMonths[g], boundsMonths[g + 1], 1.0, "months"));
    }
    return groups;
}

std::string ReadAgeGroupBounds(const std::string& text, std::vector<double>& boundsMonths) {
    boundsMonths.clear();
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        const std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        char* end = nullptr;
        const double value = std::strtod(item.c_str(), &end);
        // strtod stops at the first character it can't use, so the end check rejects "6x"; the
        // empty check catches "6,,12" and a trailing comma. It also reads "inf" and "nan", hence
        // isfinite.
        if (item.empty() || end != item.c_str() + item.size() || !std::isfinite(value) || value < 0.0) {
            return "--age-groups takes ages in months from 0 up, separated by commas, not " + Quoted(text);
        }
        // An equal bound would make a group that no age can fall in.
        if (!boundsMonths.empty() && value <= boundsMonths.back()) {
            return "--age-groups takes increasing ages in months, not " + Quoted(text);
        }
        boundsMonths.push_back(value);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    if (boundsMonths.size() < 2) return "--age-groups needs two ages at least (the first group's bounds): " + Quoted(text);
    if (boundsMonths.size() > kMaxAgeGroups + 1) return "--age-groups takes at most 100 groups";
    return "";
}

// Undoes the numbering of FixedDomains, for domains below Shown() only. With six groups, 1 to 6
// are ages, 7 and 8 the sexes, and domain 14 has index 14 - 6 - 3 = 5: group 5 / 2 = 2, sex 5 % 2
// = 1, "12-23 months, girls".
DomainLabel FixedDomainLabel(const FixedDomains& domains, const AgeGroups& ages, std::uint32_t domain) {
    if (domain == domains.All()) return {Grouping::All, "all"};
    const std::size_t n = domains.ageGroups;
    if (domain <= n) return {Grouping::Age, ages.labels[domain - 1]};
    if (domain <= n + 2) return {Grouping::Sex, kSexLabels[domain - n - 1]};
    const std::size_t index = domain - n - 3;
    return {Grouping::AgeBySex, ages.labels[index / 2] + ", " + kSexLabels[index % 2]};
}

}  // namespace somatrix
