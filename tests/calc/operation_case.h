// operation_case.h - a table row for the calculator operations of (isMale, a number, a number): the call,
// the result expected and the tolerance it is held to.
#pragma once

#include "expect_result.h"
#include "growth_calculator.h"

#include <gtest/gtest.h>

#include <string>

namespace somatrix {

inline constexpr HostBool kTrue = 1;
inline constexpr HostBool kFalse = 0;

using Operation = double (GrowthCalculator::*)(HostBool, double, double) const noexcept;

struct OperationCase {
    const char* name;
    Operation operation;
    HostBool isMale;
    double first;   // ageMonths, or lengthCm / heightCm for the weight charts keyed by length
    double second;  // the measurement, or the Z-score for the measurements at a Z-score
    double expected;
    double tolerance;  // 0: to the bit
};

inline std::string OperationCaseName(const testing::TestParamInfo<OperationCase>& info) { return info.param.name; }

inline void ExpectOperationCase(const OperationCase& c) {
    ExpectResult((GrowthCalculator{}.*c.operation)(c.isMale, c.first, c.second), c.expected, c.tolerance);
}

}  // namespace somatrix
