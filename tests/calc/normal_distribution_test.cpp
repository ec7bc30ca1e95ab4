// normal_distribution_test.cpp - NormalQuantile against quantiles computed to 20 digits, round trips
// through NormalCdf over the whole range, and its ends.
#include "expect_result.h"
#include "normal_distribution.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace somatrix {
namespace {

struct QuantileCase {
    double p;
    double x;  // Φ⁻¹(p) of the double p, rounded to 20 digits
};

// A few units in the last place of the quantile.
double FewUlps(double x) { return 8 * std::fabs(x) * std::numeric_limits<double>::epsilon(); }

TEST(NormalQuantile, MatchesQuantilesComputedToTwentyDigits) {
    const QuantileCase cases[] = {
        {0x1p-1074, -38.467405617144346251},  // the smallest double above 0
        {1e-300, -37.047096299361199237},     {1e-100, -21.273453560965324294},
        {1e-20, -9.2623400897984075796},      {1e-10, -6.3613409024040561991},
        {0.001, -3.0902323061678135354},      {0.025, -1.9599639845400542118},
        {0.05, -1.644853626951472688},        {0.1, -1.2815515655446004353},
        {0.25, -0.6744897501960817432},       {0.4, -0.25334710313579974132},
        {0.6, 0.25334710313579974132},        {0.75, 0.6744897501960817432},
        {0.9, 1.2815515655446005935},         {0.95, 1.6448536269514722843},
        {0.975, 1.9599639845400538556},       {0.999, 3.0902323061678132778},
        {1 - 0x1p-53, 8.2095361516013868556},  // the largest double below 1
    };
    for (const QuantileCase& c : cases) EXPECT_NEAR(NormalQuantile(c.p), c.x, FewUlps(c.x)) << "p = " << c.p;
}

// Φ(Φ⁻¹(p)) = p, to the relative accuracy a quantile of a few ulps allows: an error dx in x moves Φ by a
// relative φ(x)/Φ(x)·dx, which grows like |x| in the lower tail.
TEST(NormalQuantile, RoundTripsThroughNormalCdfOverTheWholeRange) {
    for (double p = 0x1p-1022; p < 0.5; p *= 1.01) {
        for (const bool upper : {false, true}) {
            const double q = upper ? 1 - p : p;
            if (q == 1) continue;
            const double x = NormalQuantile(q);
            // The tail beyond x, and the same tail computed back from x; 1 - q is exact for q >= 0.5.
            const double tail = upper ? 1 - q : q;
            const double back = upper ? NormalCdf(-x) : NormalCdf(x);
            const double allowed = 16 * std::numeric_limits<double>::epsilon() * (1 + x * x);
            EXPECT_LE(std::fabs(back - tail) / tail, allowed) << "p = " << q << ", x = " << x;
        }
    }
}

// The three rational approximations meet without a step: either side of each band edge the quantiles of
// neighbouring doubles agree to a few ulps (they may cross by one, which AS 241 allows).
TEST(NormalQuantile, IsContinuousAcrossTheBandEdges) {
    // The central band ends at |p - 0.5| = 0.425 and the near tail at sqrt(-ln p) = 5; the upper near-tail
    // edge lies where neighbouring doubles are too far apart in quantile to tell a step.
    const double edges[] = {0.075, 0.925, std::exp(-25.0)};
    for (const double edge : edges) {
        const double below = NormalQuantile(std::nextafter(edge, 0.0));
        for (double p = edge, k = 0; k < 2; ++k, p = std::nextafter(p, 1.0)) {
            EXPECT_NEAR(NormalQuantile(p), below, FewUlps(below)) << "p = " << p;
        }
    }
}

TEST(NormalQuantile, EndsAndArgumentsOutsideZeroToOne) {
    EXPECT_EQ(NormalQuantile(0.5), 0);
    EXPECT_EQ(NormalQuantile(0), -kInf);
    EXPECT_EQ(NormalQuantile(1), kInf);
    EXPECT_TRUE(std::isnan(NormalQuantile(-1e-300)));
    EXPECT_TRUE(std::isnan(NormalQuantile(1.0000000000000002)));
    EXPECT_TRUE(std::isnan(NormalQuantile(kNaN)));
    EXPECT_TRUE(std::isnan(NormalQuantile(kInf)));
    EXPECT_TRUE(std::isnan(NormalQuantile(-kInf)));
}

// Where 1 - p is exact (p a power of two) the upper quantile is the lower one negated, in every band.
TEST(NormalQuantile, IsOddAboutOneHalf) {
    for (const double p : {0.25, 0x1p-4, 0x1p-20, 0x1p-40}) EXPECT_EQ(NormalQuantile(1 - p), -NormalQuantile(p)) << p;
}

}  // namespace
}  // namespace somatrix
