// published_curves_test.cpp - the CDC's own percentile curves (the P columns of its LMS files) score back to
// their Z-scores and percentiles, and the measurements at those Z-scores are the curves, for every chart.
#include "growth_calculator.h"
#include "published_lms_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace somatrix {
namespace {

using Operation = double (GrowthCalculator::*)(HostBool, double, double) const noexcept;

// The curves are published to ten significant figures, which holds a Z-score to a few parts in 10^8 and
// the measurement to one in 10^8.
constexpr double kZTolerance = 5e-8;
constexpr double kValueRelativeTolerance = 1e-8;
// The infant length curves were drawn at Z-scores given to five decimals (1.88079 for P97).
constexpr double kInfantLengthZTolerance = 5e-6;
constexpr double kInfantLengthValueTolerance = 3e-7;
// Where L lies inside the log band the calculator takes the log form and the CDC drew its curves with the
// power form; four rows do (weight, girls, 10.5 months; stature, boys 39.5, girls 57.5 and 102.5 months).
constexpr double kLogBandZTolerance = 2.5e-3;
constexpr double kLogBandValueTolerance = 3e-4;
constexpr double kLogFormBand = 0.01;

struct ChartFile {
    const char* file;
    Operation z;
    Operation percentile;  // null where the chart has none
    Operation fromZ;       // null for the charts keyed by length
    Operation modZ;
    double firstKey, lastKey;  // the rows the operations score on this chart
    double zTolerance = kZTolerance;
    double valueTolerance = kValueRelativeTolerance;  // relative
};

// The percentile for a curve through the normal-area table: k/1000 × 100 for k tenths of a percent.
double TablePercentile(int percentile) { return percentile * 10 / 1000.0 * 100; }

class PublishedCurves : public testing::TestWithParam<ChartFile> {};

TEST_P(PublishedCurves, ScoreBackToTheirZScoresAndPercentiles) {
    const ChartFile& chart = GetParam();
    const GrowthCalculator calculator;
    int scored = 0;
    for (const PublishedRow& row : ReadPublishedLmsFile(chart.file)) {
        if (row.key < chart.firstKey || row.key > chart.lastKey) continue;
        const HostBool isMale = row.isMale ? 1 : 0;
        const bool inLogBand = std::fabs(row.L) < kLogFormBand;
        const double zTolerance = inLogBand ? kLogBandZTolerance : chart.zTolerance;
        const double valueTolerance = inLogBand ? kLogBandValueTolerance : chart.valueTolerance;
        for (const PublishedCurve& curve : row.curves) {
            const std::string where = std::string(chart.file) + (row.isMale ? " male " : " female ") +
                                      std::to_string(row.key) + " P" + std::to_string(curve.percentile);
            const double z = ZOfPercentile(curve.percentile);
            EXPECT_NEAR((calculator.*chart.z)(isMale, row.key, curve.value), z, zTolerance) << where;
            if (chart.percentile) {
                EXPECT_EQ((calculator.*chart.percentile)(isMale, row.key, curve.value),
                          TablePercentile(curve.percentile)) << where;
            }
            if (chart.fromZ) {
                EXPECT_NEAR((calculator.*chart.fromZ)(isMale, row.key, z), curve.value,
                            curve.value * valueTolerance) << where;
            }
            if (curve.percentile == 50) {
                EXPECT_EQ((calculator.*chart.modZ)(isMale, row.key, curve.value), 0) << where;
            }
            ++scored;
        }
    }
    EXPECT_GT(scored, 0) << chart.file;
}

INSTANTIATE_TEST_SUITE_P(Cdc2000, PublishedCurves, testing::Values(
    ChartFile{"lenageinf.csv", &GrowthCalculator::LenZ, &GrowthCalculator::LenPercentile,
              &GrowthCalculator::LenFromZ, &GrowthCalculator::LenModZ, 0, 36, kInfantLengthZTolerance,
              kInfantLengthValueTolerance},
    ChartFile{"wtageinf.csv", &GrowthCalculator::WtZ, &GrowthCalculator::WtPercentile, &GrowthCalculator::WtFromZ,
              &GrowthCalculator::WtModZ, 0, 36},
    // Up to 36 months the infant chart serves weight-for-age, so the child file is checked above it.
    ChartFile{"wtage.csv", &GrowthCalculator::WtZ, &GrowthCalculator::WtPercentile, &GrowthCalculator::WtFromZ,
              &GrowthCalculator::WtModZ, 36.5, 240},
    ChartFile{"hcageinf.csv", &GrowthCalculator::OFCZ, &GrowthCalculator::OFCPercentile,
              &GrowthCalculator::OFCFromZ, &GrowthCalculator::OFCModZ, 0, 36},
    ChartFile{"statage.csv", &GrowthCalculator::HtZ, &GrowthCalculator::HtPercentile, &GrowthCalculator::HtFromZ,
              &GrowthCalculator::HtModZ, 24, 240},
    // The file's last row, 240.5 months, lies past the chart's end.
    ChartFile{"bmiagerev.csv", &GrowthCalculator::BmiZ, &GrowthCalculator::BmiPercentile,
              &GrowthCalculator::BmiFromZ, &GrowthCalculator::BmiModZ, 24, 240},
    ChartFile{"wtleninf.csv", &GrowthCalculator::WtLenZ, &GrowthCalculator::WtLenPercentile, nullptr,
              &GrowthCalculator::WtLenModZ, 45, 103.5},
    ChartFile{"wtstat.csv", &GrowthCalculator::WtHtZ, &GrowthCalculator::WtHtPercentile, nullptr,
              &GrowthCalculator::WtHtModZ, 77, 121.5}),
    [](const testing::TestParamInfo<ChartFile>& info) {
        std::string name = info.param.file;
        return name.substr(0, name.find('.'));
    });

// Up to the 95th percentile the extended BMI is the 2000 chart's: the curves P3 ... P95 score to their
// Z-scores and to their exact percentiles, unrounded.
TEST(PublishedCurves, ExtendedBmiUpToP95IsTheBmiChartWithTheExactNormal) {
    const GrowthCalculator calculator;
    for (const PublishedRow& row : ReadPublishedLmsFile("bmiagerev.csv")) {
        if (row.key > 240) continue;
        const HostBool isMale = row.isMale ? 1 : 0;
        for (const PublishedCurve& curve : row.curves) {
            if (curve.percentile > 95) continue;
            const std::string where = (row.isMale ? "male " : "female ") + std::to_string(row.key) + " P" +
                                      std::to_string(curve.percentile);
            EXPECT_NEAR(calculator.BmiExtZ(isMale, row.key, curve.value), ZOfPercentile(curve.percentile),
                        kZTolerance) << where;
            EXPECT_NEAR(calculator.BmiExtPercentile(isMale, row.key, curve.value), curve.percentile, 1e-6) << where;
            if (curve.percentile == 95) {
                EXPECT_NEAR(calculator.BmiPct95(isMale, row.key, curve.value), 100, 100 * kValueRelativeTolerance) << where;
            }
        }
    }
}

}  // namespace
}  // namespace somatrix
