// bmi_categories_test.cpp - BMI as the CDC reports it: percent of and distance from the median, and the
// category, decided by the unrounded percentile at its boundaries and by the percent of the 95th percentile
// or the BMI itself for the obesity classes.
#include "expect_result.h"
#include "growth_calculator.h"
#include "normal_distribution.h"

#include <gtest/gtest.h>

#include <cmath>

namespace somatrix {
namespace {

constexpr double kAges[] = {24, 24.3, 60, 119.5, 180.25, 240};

// The BMI-for-age chart's LMS at an age (code 12 boys, 13 girls, as BmiZ reads it).
Lms BmiLms(HostBool isMale, double ageMonths) {
    Lms lms;
    EXPECT_TRUE(GrowthCalculator{}.ChartLms(isMale ? 12 : 13, ageMonths, lms));
    return lms;
}

TEST(BmiMedian, PercentOfAndDistanceFromTheChartsMedian) {
    const GrowthCalculator calculator;
    for (HostBool isMale : {HostBool{0}, HostBool{1}}) {
        for (double age : kAges) {
            const double m = BmiLms(isMale, age).M;
            EXPECT_EQ(calculator.BmiPctMedian(isMale, age, m), 100) << age;
            EXPECT_EQ(calculator.BmiPctMedian(isMale, age, 25), 100 * 25 / m) << age;
            EXPECT_EQ(calculator.BmiDistMedian(isMale, age, 25), 25 - m) << age;
            EXPECT_EQ(calculator.BmiDistMedian(isMale, age, m), 0) << age;
        }
    }
}

// The percentile boundaries as BMIs, found from the chart's LMS and nudged to the double on each side where
// the unrounded percentile itself says so; the one-decimal percentile of BmiPercentile can round either way.
double BoundaryBmi(HostBool isMale, double age, double percent) {
    const GrowthCalculator calculator;
    const Lms lms = BmiLms(isMale, age);
    double bmi = calculator.VFromZLMS(NormalQuantile(percent / 100.0), lms.L, lms.M, lms.S);
    while (calculator.BmiExtPercentile(isMale, age, bmi) >= percent) bmi = std::nextafter(bmi, 0.0);
    while (calculator.BmiExtPercentile(isMale, age, bmi) < percent) bmi = std::nextafter(bmi, kInf);
    return bmi;  // the least BMI at or above the percentile
}

TEST(BmiCategory, ChangesAtTheUnroundedPercentiles) {
    const GrowthCalculator calculator;
    const struct {
        double percent;
        double below, atOrAbove;
    } boundaries[] = {{5, 1, 2}, {85, 2, 3}, {95, 3, 4}};
    for (HostBool isMale : {HostBool{0}, HostBool{1}}) {
        for (double age : kAges) {
            for (const auto& b : boundaries) {
                const double bmi = BoundaryBmi(isMale, age, b.percent);
                EXPECT_EQ(calculator.BmiCategory(isMale, age, bmi), b.atOrAbove) << age << ", " << b.percent;
                EXPECT_EQ(calculator.BmiCategory(isMale, age, std::nextafter(bmi, 0.0)), b.below)
                    << age << ", " << b.percent;
                // A BMI just below a boundary whose one-decimal percentile already shows it.
                const double justBelow = calculator.VFromZLMS(NormalQuantile((b.percent - 0.01) / 100.0),
                                                              BmiLms(isMale, age).L, BmiLms(isMale, age).M,
                                                              BmiLms(isMale, age).S);
                EXPECT_EQ(calculator.BmiCategory(isMale, age, justBelow), b.below) << age << ", " << b.percent;
            }
        }
    }
}

// Obesity class 2 from 120% of the 95th percentile or BMI 35, class 3 from 140% or BMI 40.
TEST(BmiCategory, ObesityClassesByPercentOfThe95thOrTheBmi) {
    const GrowthCalculator calculator;
    for (HostBool isMale : {HostBool{0}, HostBool{1}}) {
        for (double age : kAges) {
            const Lms lms = BmiLms(isMale, age);
            const double p95 = calculator.VFromZLMS(kZAt95thPercentile, lms.L, lms.M, lms.S);
            for (double percent : {120.0, 140.0}) {
                // The least BMI whose percent of the 95th reaches the threshold.
                double bmi = percent / 100 * p95;
                while (calculator.BmiPct95(isMale, age, bmi) >= percent) bmi = std::nextafter(bmi, 0.0);
                while (calculator.BmiPct95(isMale, age, bmi) < percent) bmi = std::nextafter(bmi, kInf);
                const double byBmi = percent == 120 ? 35 : 40;
                const double expected = percent == 120 ? 5 : 6;
                if (bmi < byBmi) {
                    EXPECT_EQ(calculator.BmiCategory(isMale, age, bmi), expected) << age << ", " << percent;
                    EXPECT_EQ(calculator.BmiCategory(isMale, age, std::nextafter(bmi, 0.0)), expected - 1)
                        << age << ", " << percent;
                }
            }
            // BMI 35 and 40 are class 2 and 3 wherever their percent of the 95th is lower.
            if (calculator.BmiPct95(isMale, age, 35) < 120) {
                EXPECT_EQ(calculator.BmiCategory(isMale, age, 35), 5) << age;
                EXPECT_EQ(calculator.BmiCategory(isMale, age, std::nextafter(35.0, 0.0)), 4) << age;
            }
            if (calculator.BmiPct95(isMale, age, 40) < 140) {
                EXPECT_EQ(calculator.BmiCategory(isMale, age, 40), 6) << age;
            }
        }
    }
}

TEST(BmiCategory, RejectsWhatTheExtendedBmiRejects) {
    const GrowthCalculator calculator;
    for (double age : {23.99, 240.01, kNaN, -kInf}) {
        EXPECT_EQ(calculator.BmiCategory(1, age, 18), InvalidCategory) << age;
        EXPECT_EQ(calculator.BmiPctMedian(1, age, 18), InvalidZ) << age;
        EXPECT_EQ(calculator.BmiDistMedian(1, age, 18), InvalidZ) << age;
    }
    for (double bmi : {1.99, 200.01, kNaN, kInf, 0.0}) {
        EXPECT_EQ(calculator.BmiCategory(0, 120, bmi), InvalidCategory) << bmi;
        EXPECT_EQ(calculator.BmiPctMedian(0, 120, bmi), InvalidZ) << bmi;
        EXPECT_EQ(calculator.BmiDistMedian(0, 120, bmi), InvalidZ) << bmi;
    }
    EXPECT_EQ(calculator.BmiCategory(1, 120, 2), 1);
    EXPECT_EQ(calculator.BmiCategory(1, 120, 200), 6);
}

}  // namespace
}  // namespace somatrix
