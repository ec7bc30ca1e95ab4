// expect_result.h - compares a calculator result to the bit, or within the tolerance of a rounded reference.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace somatrix {

inline constexpr double kInf = std::numeric_limits<double>::infinity();
inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A tolerance of 0 asks for the same double (a NaN matches a NaN); otherwise the reference is a figure
// rounded to the digits shown and the tolerance is half a unit of its last digit.
inline void ExpectResult(double actual, double expected, double tolerance) {
    if (std::isnan(expected)) {
        EXPECT_TRUE(std::isnan(actual)) << actual;
    } else if (tolerance == 0) {
        EXPECT_EQ(actual, expected);
    } else {
        EXPECT_NEAR(actual, expected, tolerance);
    }
}

}  // namespace somatrix
