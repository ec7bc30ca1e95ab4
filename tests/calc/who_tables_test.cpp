// who_tables_test.cpp - the WHO tables: every published figure reads back as the double nearest its text,
// the telling rows, the length/height change at day 731.
#include "growth_calculator.h"
#include "tables/who_tables.h"
#include "who_standards.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace somatrix {
namespace {

struct WhoFile {
    const char* name;
    WhoChart chart;
    bool byAge;
    int rowsPerSex;
};

constexpr WhoFile kWhoFiles[] = {
    {"lenanthro.txt", WhoChart::LengthHeightForAge, true, 1857},
    {"weianthro.txt", WhoChart::WeightForAge, true, 1857},
    {"hcanthro.txt", WhoChart::HeadCircumferenceForAge, true, 1857},
    {"bmianthro.txt", WhoChart::BmiForAge, true, 1857},
    {"wflanthro.txt", WhoChart::WeightForLength, false, 651},
    {"wfhanthro.txt", WhoChart::WeightForHeight, false, 551},
};

std::vector<std::string> Fields(std::string line) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
    return fields;
}

// The WHO's own files, read with strtod: each row's L, M and S at its day (as an age in months) or its
// length must come back as exactly the doubles strtod gives for the published text.
TEST(WhoTables, EveryPublishedFigureReadsBackAsTheDoubleNearestItsText) {
    const GrowthCalculator calculator;
    for (const WhoFile& file : kWhoFiles) {
        std::ifstream in(std::string(SOMATRIX_WHO_DATA_DIR) + "/" + file.name);
        ASSERT_TRUE(in) << file.name;
        std::string line;
        std::getline(in, line);
        int rows = 0;
        int mismatches = 0;
        std::string firstMismatch;
        while (std::getline(in, line)) {
            const std::vector<std::string> f = Fields(line);
            ASSERT_GE(f.size(), 5u) << file.name << ": " << line;
            const HostBool isMale = f[0] == "1" ? 1 : 0;
            const double key = file.byAge ? std::atoi(f[1].c_str()) / kWhoDaysPerMonth : std::strtod(f[1].c_str(), nullptr);
            Lms lms;
            const bool found = calculator.WhoLms(file.chart, isMale, key, lms);
            if (!found || lms.L != std::strtod(f[2].c_str(), nullptr) || lms.M != std::strtod(f[3].c_str(), nullptr) ||
                lms.S != std::strtod(f[4].c_str(), nullptr)) {
                if (mismatches++ == 0) firstMismatch = line;
            }
            ++rows;
        }
        EXPECT_EQ(rows, 2 * file.rowsPerSex) << file.name;
        EXPECT_EQ(mismatches, 0) << file.name << ", first at: " << firstMismatch;
    }
}

TEST(WhoTables, CarryTheirRowCountsInEightBytesARow) {
    EXPECT_EQ(kWhoAgeTableRows, kWhoLastDay + 1);
    EXPECT_EQ(kWhoWeightForLengthRows, 651);
    EXPECT_EQ(kWhoWeightForHeightRows, 551);
    EXPECT_EQ(sizeof(WhoLmsRow), 8u);
    EXPECT_EQ(sizeof(WhoWeightForAgeTable), 2u * 1857 * 8);
}

struct TellingRow {
    WhoChart chart;
    HostBool isMale;
    double key;  // months or cm
    double L, M, S;
};

class WhoTellingRow : public testing::TestWithParam<TellingRow> {};

TEST_P(WhoTellingRow, HoldsThePublishedLMS) {
    const TellingRow& t = GetParam();
    Lms lms;
    ASSERT_TRUE(GrowthCalculator{}.WhoLms(t.chart, t.isMale, t.key, lms));
    EXPECT_EQ(lms.L, t.L);
    EXPECT_EQ(lms.M, t.M);
    EXPECT_EQ(lms.S, t.S);
}

// Day 730 is 23.98 months, day 731 is 24 months (730.5 days, rounded up), day 1856 is 60.98 months.
constexpr double kDay730 = 23.98;
constexpr double kDay1856 = 60.98;

INSTANTIATE_TEST_SUITE_P(ByAge, WhoTellingRow, testing::Values(
    TellingRow{WhoChart::LengthHeightForAge, 1, 0, 1, 49.8842, 0.03795},
    TellingRow{WhoChart::LengthHeightForAge, 1, kDay730, 1, 87.8018, 0.03479},
    TellingRow{WhoChart::LengthHeightForAge, 1, 24, 1, 87.1303, 0.03508},
    TellingRow{WhoChart::LengthHeightForAge, 1, kDay1856, 1, 110.4969, 0.04226},
    TellingRow{WhoChart::LengthHeightForAge, 0, 0, 1, 49.1477, 0.0379},
    TellingRow{WhoChart::LengthHeightForAge, 0, kDay730, 1, 86.4008, 0.03733},
    TellingRow{WhoChart::LengthHeightForAge, 0, 24, 1, 85.7299, 0.03764},
    TellingRow{WhoChart::LengthHeightForAge, 0, kDay1856, 1, 109.9352, 0.04358},
    TellingRow{WhoChart::WeightForAge, 1, 0, 0.3487, 3.3464, 0.14602},
    TellingRow{WhoChart::WeightForAge, 1, kDay1856, -0.1534, 18.4968, 0.1358},
    TellingRow{WhoChart::WeightForAge, 0, 0, 0.3809, 3.2322, 0.14171},
    TellingRow{WhoChart::WeightForAge, 0, kDay1856, -0.3531, 18.389, 0.14892},
    TellingRow{WhoChart::HeadCircumferenceForAge, 1, 0, 1, 34.4618, 0.03686},
    TellingRow{WhoChart::HeadCircumferenceForAge, 0, kDay1856, 1, 49.9652, 0.02848},
    TellingRow{WhoChart::BmiForAge, 1, 0, -0.3053, 13.4069, 0.0956},
    TellingRow{WhoChart::BmiForAge, 1, kDay730, -0.6473, 15.7356, 0.07771},
    TellingRow{WhoChart::BmiForAge, 1, 24, -0.6187, 16.0189, 0.07785},
    TellingRow{WhoChart::BmiForAge, 0, kDay1856, -0.5684, 15.2798, 0.09825}));

INSTANTIATE_TEST_SUITE_P(ByLength, WhoTellingRow, testing::Values(
    TellingRow{WhoChart::WeightForLength, 1, 45, -0.3521, 2.441, 0.09182},
    TellingRow{WhoChart::WeightForLength, 1, 45.1, -0.3521, 2.4577, 0.09176},
    TellingRow{WhoChart::WeightForLength, 1, 45.3, -0.3521, 2.4911, 0.09164},
    TellingRow{WhoChart::WeightForLength, 1, 110, -0.3521, 18.2689, 0.08755},
    TellingRow{WhoChart::WeightForLength, 0, 45, -0.3833, 2.4607, 0.09029},
    TellingRow{WhoChart::WeightForLength, 0, 110, -0.3833, 18.3324, 0.09401},
    TellingRow{WhoChart::WeightForHeight, 1, 65, -0.3521, 7.4327, 0.08217},
    TellingRow{WhoChart::WeightForHeight, 1, 120, -0.3521, 22.353, 0.09424},
    TellingRow{WhoChart::WeightForHeight, 0, 65, -0.3833, 7.2402, 0.09113},
    TellingRow{WhoChart::WeightForHeight, 0, 120, -0.3833, 22.8173, 0.09828}));

}  // namespace
}  // namespace somatrix
