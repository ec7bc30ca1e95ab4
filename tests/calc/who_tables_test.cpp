// who_tables_test.cpp - the WHO tables (the 2006 standards and the 2007 reference): every published figure
// reads back as the double nearest its text, the telling rows, the length/height change at day 731.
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

// How a file's key column reads as the key WhoLms takes.
enum class FileKey { Day, Cm, Month };

// One table to check: its file, relative to SOMATRIX_WHO_DATA_DIR, the chart WhoLms is asked for,
// and how to turn the file's key column into that chart's key.
struct WhoFile {
    const char* name;
    WhoChart chart;
    FileKey key;
    // Rows of one sex. The file must hold the sexes as two consecutive blocks of this length,
    // since the test finds each block's last row by counting.
    int rowsPerSex;
};

// The row counts follow from the keys: days 0 to 1856 give 1857 rows, and starting at day 91
// leaves 1766; 45 to 110 cm by 0.1 gives 651, 65 to 120 cm gives 551; months 60 to 229 give 170
// and 60 to 121 give 62.
constexpr WhoFile kWhoFiles[] = {
    {"lenanthro.txt", WhoChart::LengthHeightForAge, FileKey::Day, 1857},
    {"weianthro.txt", WhoChart::WeightForAge, FileKey::Day, 1857},
    {"hcanthro.txt", WhoChart::HeadCircumferenceForAge, FileKey::Day, 1857},
    {"bmianthro.txt", WhoChart::BmiForAge, FileKey::Day, 1857},
    {"wflanthro.txt", WhoChart::WeightForLength, FileKey::Cm, 651},
    {"wfhanthro.txt", WhoChart::WeightForHeight, FileKey::Cm, 551},
    {"acanthro.txt", WhoChart::ArmCircumferenceForAge, FileKey::Day, 1766},
    {"tsanthro.txt", WhoChart::TricepsSkinfoldForAge, FileKey::Day, 1766},
    {"ssanthro.txt", WhoChart::SubscapularSkinfoldForAge, FileKey::Day, 1766},
    {"../who2007/hfawho2007.txt", WhoChart::HeightForAge2007, FileKey::Month, 170},
    {"../who2007/wfawho2007.txt", WhoChart::WeightForAge2007, FileKey::Month, 62},
    {"../who2007/bfawho2007.txt", WhoChart::BmiForAge2007, FileKey::Month, 170},
};

double KeyOf(const WhoFile& file, const std::string& text) {
    switch (file.key) {
    // Dividing gives an age that may miss the exact day by a floating-point error; WhoLms rounds
    // ages to whole days, so it still reaches the row meant.
    case FileKey::Day: return std::atoi(text.c_str()) / kWhoDaysPerMonth;
    case FileKey::Cm: return std::strtod(text.c_str(), nullptr);
    case FileKey::Month: return std::atoi(text.c_str());
    }
    // Reached only by a value outside the enumerators, as each case above returns.
    return 0;
}

// Splits at tabs, so an empty line yields no fields and is caught by the caller's size check. The
// carriage return goes first, as it would otherwise stay on the last field of a file with CRLF
// line ends.
std::vector<std::string> Fields(std::string line) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
    return fields;
}

// The WHO's own files, read with strtod: each row's L, M and S at its day (as an age in months), its month or
// its length must come back as exactly the doubles strtod gives for the published text. The 2007 files' last
// month (229, 121) repeats the one before it and is read only by the interpolation within that month: it
// must repeat it, and no age reaches it; nor the 60-month row.
TEST(WhoTables, EveryPublishedFigureReadsBackAsTheDoubleNearestItsText) {
    const GrowthCalculator calculator;
    for (const WhoFile& file : kWhoFiles) {
        std::ifstream in(std::string(SOMATRIX_WHO_DATA_DIR) + "/" + file.name);
        ASSERT_TRUE(in) << file.name;
        std::string line;
        // The header line is dropped and not counted in rows.
        std::getline(in, line);
        int rows = 0;
        int mismatches = 0;
        std::string firstMismatch;
        // Text of the last row compared with the table, kept across iterations so that the
        // repeated row can be held against it.
        std::vector<std::string> previous;
        while (std::getline(in, line)) {
            const std::vector<std::string> f = Fields(line);
            // Must stop the test here, as f[4] and the iterator range up to f.begin() + 5 are used
            // below.
            ASSERT_GE(f.size(), 5u) << file.name << ": " << line;
            const HostBool isMale = f[0] == "1" ? 1 : 0;
            const double key = KeyOf(file, f[1]);
            // rows counts the lines before this one, so with 170 rows per sex the lines at rows
            // 169 and 339 are the repeated ones. Every path through the loop must therefore
            // increment rows.
            const bool repeatedLast = file.key == FileKey::Month && (rows + 1) % file.rowsPerSex == 0;
            const std::vector<std::string> figures(f.begin() + 2, f.begin() + 5);
            // The 60-month row is the reference's own; at 60 months the 2006 standard scores.
            const bool before61 = file.key == FileKey::Month && key < kWho2007FirstAgeMonths;
            if (repeatedLast || before61) {
                if (repeatedLast) {
                    // Compared as text, so even a different spelling of the same number would
                    // show.
                    EXPECT_EQ(figures, previous) << file.name << ": " << line;
                }
                Lms beyond;
                // The file has figures for this key, but the lookup must refuse it.
                EXPECT_FALSE(calculator.WhoLms(file.chart, isMale, key, beyond)) << file.name << ": " << line;
                ++rows;
                continue;
            }
            previous = figures;
            Lms lms;
            const bool found = calculator.WhoLms(file.chart, isMale, key, lms);
            // Compared without a tolerance: a difference in the last bit is a mismatch. The test
            // of found comes first, so lms is read only after a successful lookup.
            if (!found || lms.L != std::strtod(f[2].c_str(), nullptr) || lms.M != std::strtod(f[3].c_str(), nullptr) ||
                lms.S != std::strtod(f[4].c_str(), nullptr)) {
                // Only the first differing line is kept, so a wrong table gives one message
                // instead of thousands.
                if (mismatches++ == 0) firstMismatch = line;
            }
            ++rows;
        }
        // Catches a truncated file, and also a wrong rowsPerSex, which would misplace the repeated
        // rows.
        EXPECT_EQ(rows, 2 * file.rowsPerSex) << file.name;
        EXPECT_EQ(mismatches, 0) << file.name << ", first at: " << firstMismatch;
    }
}

// Both end keys have a row, hence the + 1. The 2007 counts run to 229 and 121 because the repeated
// month is stored for the interpolation.
TEST(WhoTables, CarryTheirRowCountsInEightBytesARow) {
    EXPECT_EQ(kWhoAgeTableRows, kWhoLastDay + 1);
    EXPECT_EQ(kWhoSkinfoldAgeTableRows, kWhoLastDay + 1 - kWhoFirstSkinfoldDay);
    EXPECT_EQ(kWho2007HeightTableRows, 229 - kWho2007FirstMonth + 1);
    EXPECT_EQ(kWho2007WeightTableRows, 121 - kWho2007FirstMonth + 1);
    EXPECT_EQ(kWhoWeightForLengthRows, 651);
    EXPECT_EQ(kWhoWeightForHeightRows, 551);
    EXPECT_EQ(sizeof(WhoLmsRow), 8u);
    // Two sexes of 1857 rows at 8 bytes, 29712 bytes in all, leaves no room for padding or a
    // stored key.
    EXPECT_EQ(sizeof(WhoWeightForAgeTable), 2u * 1857 * 8);
}

// Expected figures written out here, so these checks need no data file.
struct TellingRow {
    WhoChart chart;
    HostBool isMale;
    double key;  // months or cm
    double L, M, S;
};

class WhoTellingRow : public testing::TestWithParam<TellingRow> {};

// Exact equality holds because the compiler, like strtod, turns each decimal literal into its
// nearest double.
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
// 60.98 months of 30.4375 days are 1856.08 days, which round to 1856.
constexpr double kDay1856 = 60.98;

// The rows at day 730 and at 24 months straddle the change from length to height: the boys' median
// falls from 87.8018 to 87.1303 cm, while their BMI median rises from 15.7356 to 16.0189.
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

// Both ends of each range, and steps that binary cannot hold exactly: 45.3 - 45 comes out just
// under 0.3, so a lookup that truncated instead of rounding would return the row for 45.2.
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
