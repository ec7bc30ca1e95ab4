// student_t_test.cpp - StudentTCdf and RegularizedIncompleteBeta against 200-bit values (student_t_reference.h,
// from make_student_t_reference.py), StudentTQuantile by round trips, and the ends of each.
#include "student_t.h"
#include "student_t_reference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace somatrix {
namespace {

constexpr double kEps = std::numeric_limits<double>::epsilon();

// Below 0 the tail is computed as such and keeps its relative accuracy; above, T = 1 - tail, whose
// accuracy is absolute. The largest errors measured are 2.3e-15 relative and 4.4e-16 absolute.
constexpr double kRelativeTolerance = 32 * kEps;
constexpr double kAbsoluteTolerance = 4 * kEps;

TEST(StudentTCdf, MatchesTwoHundredBitValues) {
    double worstRelative = 0.0;
    for (const auto& c : student_t_reference::kTCases) {
        const double cdf = StudentTCdf(c.t, c.df);
        if (c.t <= 0.0 && c.cdf > 0.0) {
            const double relative = std::fabs(cdf - c.cdf) / c.cdf;
            worstRelative = std::max(worstRelative, relative);
            EXPECT_LE(relative, kRelativeTolerance) << "t = " << c.t << ", df = " << c.df << ": " << cdf;
        } else {
            EXPECT_NEAR(cdf, c.cdf, kAbsoluteTolerance) << "t = " << c.t << ", df = " << c.df;
        }
    }
    std::printf("worst relative error of the lower tail: %.3g\n", worstRelative);
}

TEST(RegularizedIncompleteBeta, MatchesTwoHundredBitValues) {
    for (const auto& c : student_t_reference::kBetaCases) {
        const double value = RegularizedIncompleteBeta(c.x, 1.0 - c.x, c.a, c.b);
        EXPECT_NEAR(value, c.value, 16 * kEps * std::max(c.value, 1e-300) + 2 * kEps) << c.x << " " << c.a << " " << c.b;
    }
}

TEST(RegularizedIncompleteBeta, EndsAndRejectedArguments) {
    EXPECT_EQ(RegularizedIncompleteBeta(0.0, 1.0, 3.0, 0.5), 0.0);
    EXPECT_EQ(RegularizedIncompleteBeta(1.0, 0.0, 3.0, 0.5), 1.0);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE(std::isnan(RegularizedIncompleteBeta(nan, 0.5, 3.0, 0.5)));
    EXPECT_TRUE(std::isnan(RegularizedIncompleteBeta(-0.1, 1.1, 3.0, 0.5)));
    EXPECT_TRUE(std::isnan(RegularizedIncompleteBeta(0.5, 0.5, 0.0, 0.5)));
    EXPECT_TRUE(std::isnan(RegularizedIncompleteBeta(0.5, 0.5, 200.0, 0.5)));  // the gamma function overflows
}

TEST(StudentTCdf, EndsAndRejectedArguments) {
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(StudentTCdf(-inf, 17.0), 0.0);
    EXPECT_EQ(StudentTCdf(inf, 17.0), 1.0);
    EXPECT_EQ(StudentTCdf(0.0, 17.0), 0.5);
    EXPECT_EQ(StudentTCdf(-1e200, 17.0), 0.0);  // t² overflows: the tail is 0, not NaN
    EXPECT_TRUE(std::isnan(StudentTCdf(std::nan(""), 17.0)));
    EXPECT_TRUE(std::isnan(StudentTCdf(1.0, 0.0)));
    EXPECT_TRUE(std::isnan(StudentTCdf(1.0, -3.0)));
    EXPECT_TRUE(std::isnan(StudentTCdf(1.0, std::nan(""))));
    EXPECT_TRUE(std::isnan(StudentTCdf(1.0, 340.0)));
}

// T(T⁻¹(p)) = p over the range the skew t asks for, 1e-12 to 1 - 1e-12, for the newborn standards' tau.
TEST(StudentTQuantile, RoundTripsThroughTheCdf) {
    for (const double df : {15.32, 17.05299, 20.0, 25.9, 3.0}) {
        for (double p = 1e-12; p < 0.5; p *= 1.3) {
            const double t = StudentTQuantile(p, df);
            EXPECT_LE(std::fabs(StudentTCdf(t, df) - p) / p, 1e-13) << "p = " << p << ", df = " << df;
            const double q = 1.0 - p;
            EXPECT_NEAR(StudentTCdf(StudentTQuantile(q, df), df), q, 4 * kEps) << "1 - p, p = " << p;
        }
    }
    EXPECT_EQ(StudentTQuantile(0.5, 17.0), 0.0);
    EXPECT_EQ(StudentTQuantile(0.0, 17.0), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(StudentTQuantile(1.0, 17.0), std::numeric_limits<double>::infinity());
    EXPECT_TRUE(std::isnan(StudentTQuantile(1.5, 17.0)));
    EXPECT_TRUE(std::isnan(StudentTQuantile(std::nan(""), 17.0)));
    EXPECT_TRUE(std::isnan(StudentTQuantile(0.3, 0.0)));
}

// The quantiles with a closed form: with 1 df (Cauchy) T⁻¹(p) = tan(π (p - 1/2)).
TEST(StudentTQuantile, MatchesClosedForms) {
    EXPECT_NEAR(StudentTQuantile(0.975, 1.0), std::tan(0.475 * 3.14159265358979323846), 1e-12);
    // With 2 df, T⁻¹(p) = (2p - 1) / sqrt(2 p (1 - p)).
    for (const double p : {0.001, 0.1, 0.3, 0.8, 0.99}) {
        EXPECT_NEAR(StudentTQuantile(p, 2.0), (2 * p - 1) / std::sqrt(2 * p * (1 - p)), 1e-13) << p;
    }
}

}  // namespace
}  // namespace somatrix
