// lms_test.cpp - the bare LMS transforms: both forms, the log band's edges, and unvalidated arguments.
#include "expect_result.h"
#include "growth_calculator.h"

#include <gtest/gtest.h>

namespace somatrix {
namespace {

constexpr double kExact = 0;
constexpr double kTenDecimals = 5e-11;

struct LmsCase {
    double first;  // value for ZFromVLMS, Z for VFromZLMS
    double L, M, S;
    double expected;
    double tolerance;  // 0: to the bit (NaN matches NaN)
};

class ZFromVLMSCase : public testing::TestWithParam<LmsCase> {};

TEST_P(ZFromVLMSCase, ScoresTheMeasurement) {
    const LmsCase& c = GetParam();
    ExpectResult(GrowthCalculator{}.ZFromVLMS(c.first, c.L, c.M, c.S), c.expected, c.tolerance);
}

INSTANTIATE_TEST_SUITE_P(Table, ZFromVLMSCase, testing::Values(
    LmsCase{10, 1.7, 10, 0.05, 0, kExact},
    LmsCase{12, 0.5, 10, 0.1, 1.9089023002, kTenDecimals},
    // The log form holds across the whole band |L| < 0.01; at +-0.01 the power form takes over.
    LmsCase{12, 0, 10, 0.1, 1.8232155679, kTenDecimals},
    LmsCase{12, 0.009, 10, 0.1, 1.8232155679, kTenDecimals},
    LmsCase{12, -0.0099, 10, 0.1, 1.8232155679, kTenDecimals},
    LmsCase{12, 0.01, 10, 0.1, 1.8248786360, kTenDecimals},
    LmsCase{12, -0.01, 10, 0.1, 1.8215545201, kTenDecimals},
    // Nothing is validated: zero, negative and zero-median arguments give what the arithmetic gives.
    LmsCase{0, 1, 10, 0.1, -10, kExact},
    LmsCase{0, 0, 10, 0.1, -kInf, kExact},
    LmsCase{0, -1, 10, 0.1, -kInf, kExact},
    LmsCase{-5, 1, 10, 0.1, -15, kExact},
    LmsCase{-5, 0.5, 10, 0.1, kNaN, kExact},
    LmsCase{5, -1, 0, 0.1, 10, kExact},
    LmsCase{5, 1, 0, 0.1, kInf, kExact},
    LmsCase{kNaN, 1, 10, 0.1, kNaN, kExact}));

class VFromZLMSCase : public testing::TestWithParam<LmsCase> {};

TEST_P(VFromZLMSCase, ReturnsTheMeasurementAtZ) {
    const LmsCase& c = GetParam();
    ExpectResult(GrowthCalculator{}.VFromZLMS(c.first, c.L, c.M, c.S), c.expected, c.tolerance);
}

INSTANTIATE_TEST_SUITE_P(Table, VFromZLMSCase, testing::Values(
    LmsCase{0, -1.5, 10, 0.1, 10, kExact},
    LmsCase{2, 0, 10, 0.1, 12.2140275816, kTenDecimals},
    LmsCase{2, 0.005, 10, 0.1, 12.2140275816, kTenDecimals},
    LmsCase{2, 0.01, 10, 0.1, 12.2115882719, kTenDecimals},
    LmsCase{1.9089023002066, 0.5, 10, 0.1, 12, 1e-12},
    LmsCase{-10, -1, 10, 0.1, 5, kExact},
    LmsCase{10, -1, 10, 0.1, kInf, kExact},
    LmsCase{-20, 1, 10, 0.1, -10, kExact},
    LmsCase{-30, 0.5, 10, 0.1, 2.5, kExact},
    LmsCase{-40, 0.3, 10, 0.1, kNaN, kExact}));

}  // namespace
}  // namespace somatrix
