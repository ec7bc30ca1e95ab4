// prevalence_groups.h - the groups a prevalence table has a line for: all children, age groups, sex, age
// by sex, and the values of grouping columns the user names. Each group is a domain of the sums.
#pragma once

#include "prevalence_indicators.h"

#include <cstdint>
#include <string>
#include <vector>

namespace somatrix {

// Age groups by their lower bounds in months, the last bound closing the last group.
struct AgeGroups {
    std::vector<double> boundsMonths;
    std::vector<std::string> labels;  // one fewer than the bounds

    std::size_t Count() const noexcept { return labels.size(); }
    // The group of an age, or -1 outside every group.
    int GroupOf(double months) const noexcept;
};

// The WHO's 0-5, 6-11, 12-23, 24-35, 36-47 and 48-59 months; the CDC's 2-5, 6-11 and 12-19 years.
AgeGroups DefaultAgeGroups(PrevalenceReference reference);
// Groups from bounds in months, increasing (from --age-groups); labels "6-11 months" for whole months.
AgeGroups AgeGroupsFromBounds(const std::vector<double>& boundsMonths);
// Reads --age-groups: bounds in months separated by commas, at least two, increasing. Returns the error.
std::string ReadAgeGroupBounds(const std::string& text, std::vector<double>& boundsMonths);

enum class Grouping { All, Age, Sex, AgeBySex, Column };

// The fixed domains: 0 all, then the age groups, the two sexes (boys, then girls) and each age group by
// sex; after them, unseen in the table, the rows of an age group without a sex, of a sex outside every age
// group, and of neither; the values of grouping columns follow. A row is summed in the one of age by sex
// and the three unseen that it belongs to, and the others are made of those when the rows are done.
struct FixedDomains {
    std::size_t ageGroups;

    std::uint32_t All() const noexcept { return 0; }
    std::uint32_t Age(std::size_t group) const noexcept { return static_cast<std::uint32_t>(1 + group); }
    std::uint32_t Sex(bool male) const noexcept { return static_cast<std::uint32_t>(1 + ageGroups + (male ? 0 : 1)); }
    std::uint32_t AgeBySex(std::size_t group, bool male) const noexcept {
        return static_cast<std::uint32_t>(3 + ageGroups + 2 * group + (male ? 0 : 1));
    }
    std::uint32_t Shown() const noexcept { return static_cast<std::uint32_t>(3 + 3 * ageGroups); }
    std::uint32_t AgeWithoutSex(std::size_t group) const noexcept {
        return Shown() + static_cast<std::uint32_t>(group);
    }
    std::uint32_t SexWithoutAge(bool male) const noexcept {
        return Shown() + static_cast<std::uint32_t>(ageGroups) + (male ? 0 : 1);
    }
    std::uint32_t Neither() const noexcept { return Shown() + static_cast<std::uint32_t>(ageGroups) + 2; }
    std::uint32_t Count() const noexcept { return Neither() + 1; }
    // The domain a row is summed in.
    std::uint32_t Cell(int ageGroup, bool hasSex, bool male) const noexcept {
        if (ageGroup >= 0) {
            const auto group = static_cast<std::size_t>(ageGroup);
            return hasSex ? AgeBySex(group, male) : AgeWithoutSex(group);
        }
        return hasSex ? SexWithoutAge(male) : Neither();
    }
};

// What a fixed domain is: its grouping and label ("12-23 months, girls").
struct DomainLabel {
    Grouping grouping;
    std::string label;
};
DomainLabel FixedDomainLabel(const FixedDomains& domains, const AgeGroups& ages, std::uint32_t domain);

}  // namespace somatrix
