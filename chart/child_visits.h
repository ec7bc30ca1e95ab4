// child_visits.h - what a chart shows of one child: who it is and the measurements of each visit.
#pragma once

#include "growth_calculator.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace somatrix::chart {

inline constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();

// One visit's measurements in the charts' units (cm, kg, kg/m2); NaN where the visit has none.
struct Visit {
    std::uint64_t line = 0;  // where it was read, for the list of points outside a chart
    double ageMonths = kNoValue;
    double correctedAgeMonths = kNoValue;  // the age corrected for prematurity, where the file gives one
    double lengthCm = kNoValue;            // recumbent
    double statureCm = kNoValue;           // standing
    double weightKg = kNoValue;
    double headCm = kNoValue;
    double bmi = kNoValue;
};

struct Child {
    std::string id;     // empty when the file has no id column
    std::string label;  // the --label column's text, or empty
    std::string birthDate;
    HostBool isMale = 0;
    std::vector<Visit> visits;
};

}  // namespace somatrix::chart
