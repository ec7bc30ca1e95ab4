// who_value_at_z_test.cpp - the WHO measurements at a Z-score: each the inverse of its chart's Z-score, the
// restricted form's too, over the chart's whole range of ages or lengths and Z-scores from -5 to 5.
#include "expect_result.h"
#include "growth_calculator.h"
#include "who_standards.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace somatrix {
namespace {

using Operation = double (GrowthCalculator::*)(HostBool, double, double) const noexcept;

struct InversePair {
    const char* name;
    Operation z;
    Operation fromZ;
    double firstKey;  // the first and last age in months, or length or height in cm, the chart takes
    double lastKey;
};

// The first and last ages of the daily tables, as the worksheet rows take them.
constexpr double kLastDayAge = 60.99383983572895;
constexpr double kFirstSkinfoldAge = 2.973305954825462;

class WhoValueAtZ : public testing::TestWithParam<InversePair> {};

constexpr double kRoundTrip = 1e-12;
constexpr int kKeySteps = 96;
constexpr int kZSteps = 1000;  // -5 to 5 by 0.01

TEST_P(WhoValueAtZ, IsTheInverseOfTheZScoreOverTheWholeRange) {
    const InversePair& p = GetParam();
    const GrowthCalculator calculator;
    double worst = 0;
    for (HostBool isMale : {HostBool{0}, HostBool{1}}) {
        for (int k = 0; k <= kKeySteps; ++k) {
            const double key = k == kKeySteps ? p.lastKey : p.firstKey + (p.lastKey - p.firstKey) * k / kKeySteps;
            for (int i = 0; i <= kZSteps; ++i) {
                const double z = -5.0 + 10.0 * i / kZSteps;
                const double value = (calculator.*p.fromZ)(isMale, key, z);
                ASSERT_GT(value, 0) << p.name << " at " << key << ", z " << z;
                const double back = (calculator.*p.z)(isMale, key, value);
                worst = std::fmax(worst, std::fabs(back - z));
                ASSERT_NEAR(back, z, kRoundTrip) << p.name << " at " << key << ", z " << z << ", value " << value;
            }
        }
    }
    char worstText[32];
    std::snprintf(worstText, sizeof worstText, "%.3g", worst);
    RecordProperty("worst", worstText);
}

TEST_P(WhoValueAtZ, RejectsWhatItsZScoreRejects) {
    const InversePair& p = GetParam();
    const GrowthCalculator calculator;
    const double middle = 0.5 * (p.firstKey + p.lastKey);
    EXPECT_EQ((calculator.*p.fromZ)(1, std::nextafter(p.firstKey, -kInf), 0), InvalidMeasurement);
    EXPECT_EQ((calculator.*p.fromZ)(1, std::nextafter(p.lastKey, kInf), 0), InvalidMeasurement);
    EXPECT_EQ((calculator.*p.fromZ)(0, kNaN, 0), InvalidMeasurement);
    EXPECT_EQ((calculator.*p.fromZ)(0, middle, InvalidZ), InvalidMeasurement);
    EXPECT_EQ((calculator.*p.fromZ)(0, middle, kNaN), InvalidMeasurement);
    EXPECT_EQ((calculator.*p.fromZ)(0, middle, kInf), InvalidMeasurement);
    // Far below, the normal charts' curve and the restricted charts' line reach 0: no measurement lies there.
    EXPECT_EQ((calculator.*p.fromZ)(0, middle, -1e6), InvalidMeasurement);
    EXPECT_GT((calculator.*p.fromZ)(0, middle, 0), 0);
}

std::string PairName(const testing::TestParamInfo<InversePair>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Charts, WhoValueAtZ, testing::Values(
    InversePair{"LenHt", &GrowthCalculator::WhoLenHtZ, &GrowthCalculator::WhoLenHtFromZ, 0, kLastDayAge},
    InversePair{"Wt", &GrowthCalculator::WhoWtZ, &GrowthCalculator::WhoWtFromZ, 0, kLastDayAge},
    InversePair{"OFC", &GrowthCalculator::WhoOFCZ, &GrowthCalculator::WhoOFCFromZ, 0, kLastDayAge},
    InversePair{"Bmi", &GrowthCalculator::WhoBmiZ, &GrowthCalculator::WhoBmiFromZ, 0, kLastDayAge},
    InversePair{"WtLen", &GrowthCalculator::WhoWtLenZ, &GrowthCalculator::WhoWtLenFromZ, 45, 110},
    InversePair{"WtHt", &GrowthCalculator::WhoWtHtZ, &GrowthCalculator::WhoWtHtFromZ, 65, 120},
    InversePair{"Arm", &GrowthCalculator::WhoArmZ, &GrowthCalculator::WhoArmFromZ, kFirstSkinfoldAge, kLastDayAge},
    InversePair{"Triceps", &GrowthCalculator::WhoTricepsZ, &GrowthCalculator::WhoTricepsFromZ, kFirstSkinfoldAge,
                kLastDayAge},
    InversePair{"Subscapular", &GrowthCalculator::WhoSubscapularZ, &GrowthCalculator::WhoSubscapularFromZ,
                kFirstSkinfoldAge, kLastDayAge},
    InversePair{"Ht2007", &GrowthCalculator::Who2007HtZ, &GrowthCalculator::Who2007HtFromZ, 61, 228},
    InversePair{"Wt2007", &GrowthCalculator::Who2007WtZ, &GrowthCalculator::Who2007WtFromZ, 61, 120},
    InversePair{"Bmi2007", &GrowthCalculator::Who2007BmiZ, &GrowthCalculator::Who2007BmiFromZ, 61, 228}),
    PairName);

// Beyond ±3 the restricted charts' measurement steps linearly, at the spacing of the 2 and 3 SD curves on
// that side; the LMS curve there lies elsewhere.
TEST(WhoValueAtZ, StepsLinearlyBeyondThreeOnTheRestrictedCharts) {
    const GrowthCalculator calculator;
    Lms lms;
    ASSERT_TRUE(calculator.WhoLms(WhoChart::TricepsSkinfoldForAge, 1, 30, lms));
    const auto sd = [&](double z) { return calculator.VFromZLMS(z, lms.L, lms.M, lms.S); };
    EXPECT_NEAR(calculator.WhoTricepsFromZ(1, 30, 4), sd(3) + (sd(3) - sd(2)), 1e-12);
    EXPECT_NEAR(calculator.WhoTricepsFromZ(1, 30, -4.5), sd(-3) - 1.5 * (sd(-2) - sd(-3)), 1e-12);
    EXPECT_GT(std::fabs(calculator.WhoTricepsFromZ(1, 30, 4) - sd(4)), 0.01);
    // Length is normal: M (1 + S z) however far out.
    ASSERT_TRUE(calculator.WhoLms(WhoChart::LengthHeightForAge, 0, 12, lms));
    EXPECT_EQ(calculator.WhoLenHtFromZ(0, 12, -6), lms.M * (1 - 6 * lms.S));
}

// The 2007 reference between whole months: L, M and S a fraction of the way to the next month's row, and
// the last month's end its own row (the repeated row after it adds nothing).
TEST(WhoReference2007, InterpolatesBetweenWholeMonths) {
    const GrowthCalculator calculator;
    Lms lms;
    ASSERT_TRUE(calculator.WhoLms(WhoChart::BmiForAge2007, 1, 61.25, lms));
    EXPECT_EQ(lms.L, -0.7387 + (-0.7621 - -0.7387) * 0.25);
    EXPECT_EQ(lms.M, 15.2641 + (15.2616 - 15.2641) * 0.25);
    EXPECT_EQ(lms.S, 0.0839 + (0.08414 - 0.0839) * 0.25);
    EXPECT_EQ(calculator.Who2007HtZ(1, 228, 176.5432), 0);
    ASSERT_TRUE(calculator.WhoLms(WhoChart::HeightForAge2007, 1, 227.5, lms));
    EXPECT_EQ(lms.L, 1);
    EXPECT_FALSE(calculator.WhoLms(WhoChart::HeightForAge2007, 1, std::nextafter(228.0, 229.0), lms));
    EXPECT_FALSE(calculator.WhoLms(WhoChart::WeightForAge2007, 0, std::nextafter(120.0, 121.0), lms));
    EXPECT_FALSE(calculator.WhoLms(WhoChart::BmiForAge2007, 0, std::nextafter(61.0, 0.0), lms));
    EXPECT_TRUE(calculator.WhoLms(WhoChart::BmiForAge2007, 0, 61, lms));
    // The two references do not join: at 61 months the 2007 median of boys' height, on day 1856 the 2006 one.
    EXPECT_EQ(calculator.Who2007HtZ(1, 61, 110.2647), 0);
    EXPECT_EQ(calculator.WhoLenHtZ(1, kLastDayAge, 110.4969), 0);
}

// The flag limits of the new charts, as the WHO's software sets them.
TEST(WhoFlagLimits, OfArmSkinfoldsAnd2007) {
    const struct {
        WhoChart chart;
        double low, high;
    } cases[] = {{WhoChart::ArmCircumferenceForAge, -5, 5}, {WhoChart::TricepsSkinfoldForAge, -5, 5},
                 {WhoChart::SubscapularSkinfoldForAge, -5, 5}, {WhoChart::HeightForAge2007, -6, 6},
                 {WhoChart::WeightForAge2007, -6, 5}, {WhoChart::BmiForAge2007, -5, 5}};
    for (const auto& c : cases) {
        EXPECT_EQ(WhoFlagLimitsOf(c.chart).lowZ, c.low) << static_cast<int>(c.chart);
        EXPECT_EQ(WhoFlagLimitsOf(c.chart).highZ, c.high) << static_cast<int>(c.chart);
    }
}

}  // namespace
}  // namespace somatrix
