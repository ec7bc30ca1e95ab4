// who_surveys_test.cpp - the WHO Reference 2007's example survey (933 children of 5 to 19 years, height,
// weight and BMI for age) scored by the operations: every Z-score to the WHO's two decimals and every flag.
// (The standards' survey, arm circumference and skinfolds among its scores, is scored by somatrix score in
// tests/score/who_survey_test.cpp.)
#include "growth_calculator.h"
#include "who_standards.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace somatrix {
namespace {

// A comma-separated survey without commas inside its fields; quotes around a field are dropped.
class Survey {
public:
    explicit Survey(const std::string& path) {
        std::ifstream in(path);
        EXPECT_TRUE(in) << path;
        std::string line;
        std::getline(in, line);
        const std::vector<std::string> names = Split(line);
        for (std::size_t i = 0; i < names.size(); ++i) columns_[names[i]] = i;
        while (std::getline(in, line)) rows_.push_back(Split(line));
    }

    std::size_t Rows() const { return rows_.size(); }
    const std::string& Cell(std::size_t row, const std::string& column) const {
        return rows_.at(row).at(columns_.at(column));
    }
    double Number(std::size_t row, const std::string& column) const {
        return std::strtod(Cell(row, column).c_str(), nullptr);
    }

private:
    static std::vector<std::string> Split(std::string line) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> fields;
        std::istringstream in(line);
        for (std::string field; std::getline(in, field, ',');) {
            if (field.size() >= 2 && field.front() == '"' && field.back() == '"') field = field.substr(1, field.size() - 2);
            fields.push_back(field);
        }
        if (!line.empty() && line.back() == ',') fields.emplace_back();
        return fields;
    }

    std::map<std::string, std::size_t> columns_;
    std::vector<std::vector<std::string>> rows_;
};

// The WHO's rounding of a score to two decimals: hundredths, halves up.
long long Hundredths(double z) { return static_cast<long long>(std::floor(z * 100.0 + 0.5)); }
long long PrintedHundredths(const std::string& text) { return std::llround(std::strtod(text.c_str(), nullptr) * 100.0); }

using Operation = double (GrowthCalculator::*)(HostBool, double, double) const noexcept;

// One indicator of a survey: the WHO's Z-score and flag columns, the measurement, and the operation.
struct Indicator {
    const char* whoZ;
    const char* whoFlag;
    const char* measurement;
    WhoChart chart;
    Operation z;
    Operation percentile;
    std::size_t compared;  // the WHO's scores the operation reproduces
    std::size_t pastLastRow;  // the WHO's scores past the operation's last month, which it rejects
};

struct Tally {
    std::size_t compared = 0;
    std::size_t pastLastRow = 0;
};

// Scores one survey row against the WHO's: the same hundredths and flag where the WHO scores, and a
// rejection where it leaves the score empty for want of a table (not for oedema, which the operations do
// not see).
void ExpectRow(const Survey& survey, std::size_t r, const Indicator& indicator, HostBool isMale, double ageMonths,
               bool oedema, Tally& tally) {
    const GrowthCalculator calculator;
    const std::string& measurementText = survey.Cell(r, indicator.measurement);
    if (measurementText.empty()) return;
    const double measurement = std::strtod(measurementText.c_str(), nullptr);
    const double z = (calculator.*indicator.z)(isMale, ageMonths, measurement);
    const double percentile = (calculator.*indicator.percentile)(isMale, ageMonths, measurement);
    const std::string& expected = survey.Cell(r, indicator.whoZ);
    const std::string where = std::string(indicator.whoZ) + " of row " + std::to_string(r + 1);
    if (expected.empty()) {
        if (!oedema) {
            EXPECT_EQ(z, InvalidZ) << where;
        }
        return;
    }
    if (z == InvalidZ) {
        ++tally.pastLastRow;
        return;
    }
    ++tally.compared;
    EXPECT_EQ(Hundredths(z), PrintedHundredths(expected)) << where << ": " << z << ", the WHO " << expected;
    EXPECT_EQ(IsWhoFlagged(indicator.chart, z), survey.Cell(r, indicator.whoFlag) == "1") << where << ": " << z;
    EXPECT_NEAR(percentile, 100.0 * 0.5 * std::erfc(-z / std::sqrt(2.0)), 1e-12) << where;
}

// The 2007 reference's survey, with BMI as the WHO computed it (cbmi). The file also scores 12 values a
// fraction of a month past the last row (228.01 to 228.59 months for height and BMI, 120.16 to 120.66 for
// weight) on the repeated last row; the WHO's current software, as the operations, gives them no score.
TEST(WhoSurvey2007, EveryScoreToTheWhosTwoDecimals) {
    const Survey survey(std::string(SOMATRIX_WHO_DATA_DIR) + "/../who2007/survey_who2007_z.csv");
    ASSERT_EQ(survey.Rows(), 933u);
    const Indicator indicators[] = {
        {"zhfa", "fhfa", "height", WhoChart::HeightForAge2007, &GrowthCalculator::Who2007HtZ,
         &GrowthCalculator::Who2007HtPercentile, 920, 4},
        {"zwfa", "fwfa", "weight", WhoChart::WeightForAge2007, &GrowthCalculator::Who2007WtZ,
         &GrowthCalculator::Who2007WtPercentile, 254, 4},
        {"zbfa", "fbfa", "cbmi", WhoChart::BmiForAge2007, &GrowthCalculator::Who2007BmiZ,
         &GrowthCalculator::Who2007BmiPercentile, 915, 4},
    };
    for (const Indicator& indicator : indicators) {
        Tally tally;
        for (std::size_t r = 0; r < survey.Rows(); ++r) {
            const HostBool isMale = survey.Cell(r, "sex") == "1" ? 1 : 0;
            ExpectRow(survey, r, indicator, isMale, survey.Number(r, "agemons"), survey.Cell(r, "oedema") == "y", tally);
        }
        EXPECT_EQ(tally.compared, indicator.compared) << indicator.whoZ;
        EXPECT_EQ(tally.pastLastRow, indicator.pastLastRow) << indicator.whoZ;
    }
}

}  // namespace
}  // namespace somatrix
