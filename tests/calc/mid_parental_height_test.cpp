// mid_parental_height_test.cpp - the mid-parental height, (father + mother ± 13) / 2, and its stature
// Z-score at 240 months; heights that are no heights rejected.
#include "expect_result.h"
#include "growth_calculator.h"

#include <gtest/gtest.h>

#include <limits>

namespace somatrix {
namespace {

TEST(MidParentalHeight, AddsThirteenForASonAndTakesItOffForADaughter) {
    const GrowthCalculator calculator;
    EXPECT_EQ(calculator.MidParentalHeight(1, 180, 165), 179);
    EXPECT_EQ(calculator.MidParentalHeight(0, 180, 165), 166);
    EXPECT_EQ(calculator.MidParentalHeight(256, 180, 165), 166);  // the low byte of the slot
    EXPECT_EQ(calculator.MidParentalHeight(1, 175.3, 162.1), (175.3 + 162.1 + 13) / 2);
    EXPECT_EQ(calculator.MidParentalHtZ(1, 180, 165), calculator.HtZ(1, 240, 179));
    EXPECT_EQ(calculator.MidParentalHtZ(0, 180, 165), calculator.HtZ(0, 240, 166));
}

TEST(MidParentalHeight, RejectsHeightsThatAreNone) {
    const GrowthCalculator calculator;
    const double huge = std::numeric_limits<double>::max();
    const struct {
        HostBool isMale;
        double father, mother;
    } rejected[] = {{1, 0, 165}, {1, 180, 0}, {0, -180, 165}, {1, kNaN, 165}, {0, 180, kInf},
                    {1, huge, huge},  // a sum past the largest double
                    {0, 6, 6}};       // a daughter's target at or below 0
    for (const auto& r : rejected) {
        EXPECT_EQ(calculator.MidParentalHeight(r.isMale, r.father, r.mother), InvalidMeasurement) << r.father;
        EXPECT_EQ(calculator.MidParentalHtZ(r.isMale, r.father, r.mother), InvalidZ) << r.father;
    }
    EXPECT_EQ(calculator.MidParentalHeight(0, 7, 6.5), 0.25);
}

}  // namespace
}  // namespace somatrix
