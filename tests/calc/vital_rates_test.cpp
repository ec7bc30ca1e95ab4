// vital_rates_test.cpp - HRZ and RRZ: the log-normal references across age, their switches and rejections.
#include "expect_result.h"
#include "growth_calculator.h"

#include <gtest/gtest.h>

#include <cmath>

namespace somatrix {
namespace {


struct RateCase {
    double ageMonths;
    double rate;
    double z;
    double tolerance;  // 0: to the bit
};

class HeartRateZ : public testing::TestWithParam<RateCase> {};

TEST_P(HeartRateZ, MatchesTheReference) {
    const RateCase& c = GetParam();
    ExpectResult(GrowthCalculator{}.HRZ(c.ageMonths, c.rate), c.z, c.tolerance);
}

INSTANTIATE_TEST_SUITE_P(Scored, HeartRateZ, testing::Values(
    RateCase{48, 100, -0.241270, 5e-7},
    RateCase{54, 100, -0.241270, 5e-7},     // whole years: still 4
    RateCase{59.99, 100, -0.241270, 5e-7},
    RateCase{60, 110, 1.15716, 5e-6},
    RateCase{120, 100, 1.42439, 5e-6},
    RateCase{120, 80, -0.0771617, 5e-8},
    RateCase{192, 70, -0.0653576, 5e-8},
    RateCase{240, 70, -0.0653576, 5e-8},    // years capped at 16
    RateCase{300, 70, -0.0653576, 5e-8},
    RateCase{kInf, 70, -0.0653576, 5e-8}));

INSTANTIATE_TEST_SUITE_P(Rejected, HeartRateZ, testing::Values(
    RateCase{47.9, 100, InvalidZ, 0}, RateCase{-1, 100, InvalidZ, 0}, RateCase{120, 0, InvalidZ, 0},
    RateCase{120, -5, InvalidZ, 0}, RateCase{kNaN, 100, InvalidZ, 0}, RateCase{120, kNaN, InvalidZ, 0},
    RateCase{-kInf, 100, InvalidZ, 0}));

struct MeanSdCase {
    double ageMonths;
    double mean;  // of log10(heart rate)
    double sd;
};

// A rate at the reference mean scores 0, and one deviation above it scores 1.
TEST(HRZ, CentresOnTheReferenceMeanInWholeYears) {
    const MeanSdCase cases[] = {{48, 2.0130976, 0.054286},    {60, 1.9765975, 0.055995},
                                {120, 1.90807, 0.06454},      {191.9, 1.8721425, 0.073085},
                                {192, 1.8499864, 0.074794},   {300, 1.8499864, 0.074794}};
    const GrowthCalculator calculator;
    for (const MeanSdCase& c : cases) {
        EXPECT_NEAR(calculator.HRZ(c.ageMonths, std::pow(10.0, c.mean)), 0, 1e-9) << c.ageMonths;
        EXPECT_NEAR(calculator.HRZ(c.ageMonths, std::pow(10.0, c.mean + c.sd)), 1, 1e-9) << c.ageMonths;
    }
}

class RespiratoryRateZ : public testing::TestWithParam<RateCase> {};

TEST_P(RespiratoryRateZ, MatchesTheReference) {
    const RateCase& c = GetParam();
    ExpectResult(GrowthCalculator{}.RRZ(c.ageMonths, c.rate), c.z, c.tolerance);
}

INSTANTIATE_TEST_SUITE_P(Scored, RespiratoryRateZ, testing::Values(
    RateCase{0, 40, -0.908287, 5e-7},
    RateCase{12, 35, -0.156614, 5e-7},
    RateCase{36, 30, 0.729697, 5e-7},
    RateCase{40, 30, 0.729697, 5e-7},       // held at 36 months up to 48
    RateCase{47.9, 30, 0.729697, 5e-7},
    RateCase{47.9, 25, -0.394455, 5e-7},
    RateCase{48, 25, 1.53065, 5e-6},        // the older-child reference does not meet the infant one
    RateCase{54, 22, 0.149892, 5e-7},       // fractional years
    RateCase{120, 18, 0.0268171, 5e-8},
    RateCase{192, 15, 0.563970, 5e-7},
    RateCase{240, 15, 0.563970, 5e-7},      // years capped at 16
    RateCase{kInf, 15, 0.563970, 5e-7}));

INSTANTIATE_TEST_SUITE_P(Rejected, RespiratoryRateZ, testing::Values(
    RateCase{-1, 30, InvalidZ, 0}, RateCase{-1e-9, 30, InvalidZ, 0}, RateCase{12, 0, InvalidZ, 0},
    RateCase{12, -3, InvalidZ, 0}, RateCase{kNaN, 30, InvalidZ, 0}, RateCase{60, kNaN, InvalidZ, 0},
    RateCase{-kInf, 30, InvalidZ, 0}));

// Below 48 months the mean and deviation are quadratic and linear in months, held from 36 months on.
TEST(RRZ, CentresOnTheInfantReferenceMean) {
    const MeanSdCase cases[] = {{0, 1.6801, 0.08592}, {12, 1.556716, 0.0807588}, {36, 1.425724, 0.0704364},
                                {47.9, 1.425724, 0.0704364}};
    const GrowthCalculator calculator;
    for (const MeanSdCase& c : cases) {
        EXPECT_NEAR(calculator.RRZ(c.ageMonths, std::pow(10.0, c.mean)), 0, 1e-9) << c.ageMonths;
        EXPECT_NEAR(calculator.RRZ(c.ageMonths, std::pow(10.0, c.mean + c.sd)), 1, 1e-9) << c.ageMonths;
    }
}

// From 48 months the limits 21.95 - 0.7239 y and 28.56 - 0.6051 y stand at the 2.5th and 97.5th percentiles.
TEST(RRZ, OlderChildLimitsStandAtTheOuterPercentiles) {
    const GrowthCalculator calculator;
    const double kZ975 = 1.9599639845;
    EXPECT_NEAR(calculator.RRZ(192, 10.3676 - 0.25), -kZ975, 1e-8);
    EXPECT_NEAR(calculator.RRZ(192, 18.8784 - 0.25), kZ975, 1e-8);
    EXPECT_NEAR(calculator.RRZ(48, 21.95 - 0.7239 * 4 - 0.25), -kZ975, 1e-8);
}

}  // namespace
}  // namespace somatrix
