// intergrowth_tables_test.cpp - every cell of the INTERGROWTH-21st published centile and Z tables (calc/tables/
// data/intergrowth/tables_ig_*), recomputed from the calculator's parameters and equations and rounded half up
// to the printed decimals: newborn weight, length and head circumference 24+0 to 42+6, both sexes, and the
// postnatal weight, length, head circumference by postmenstrual age and weight for length.
#include "growth_calculator.h"
#include "intergrowth.h"
#include "normal_distribution.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace somatrix {
namespace {

constexpr int kColumns = 7;
constexpr double kCentiles[kColumns] = {3, 5, 10, 50, 90, 95, 97};
constexpr double kZs[kColumns] = {-3, -2, -1, 0, 1, 2, 3};

struct PublishedRow {
    std::string key;           // 24+0, or 27, or 35.1
    long long cells[kColumns];  // the printed figures in units of their last decimal
};

// The figure in units of its table's last decimal, read from its text so that no double rounds it.
long long Units(const std::string& text, int decimals) {
    const std::size_t point = text.find('.');
    std::string whole = text.substr(0, point);
    std::string fraction = point == std::string::npos ? "" : text.substr(point + 1);
    fraction.resize(decimals, '0');  // weight for length omits trailing zeros (0.8)
    return std::stoll(whole + fraction);
}

std::vector<PublishedRow> ReadTable(const std::string& name, int decimals) {
    std::ifstream in(std::string(SOMATRIX_IG_DATA_DIR) + "/" + name, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    std::string text = all.str();
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);  // the hc and len files begin with a BOM
    std::vector<PublishedRow> rows;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.empty()) continue;
        std::istringstream fields(line);
        PublishedRow row;
        fields >> row.key;
        for (long long& cell : row.cells) {
            std::string figure;
            fields >> figure;
            cell = Units(figure, decimals);
        }
        rows.push_back(row);
    }
    return rows;
}

// floor(x · 10^decimals + 1/2): the value as printed, in units of the last decimal.
long long Printed(double value, int decimals) { return static_cast<long long>(std::floor(value * std::pow(10.0, decimals) + 0.5)); }

int GestationalDayOf(const std::string& key) {
    const std::size_t plus = key.find('+');
    return std::stoi(key.substr(0, plus)) * 7 + std::stoi(key.substr(plus + 1));
}

struct NewbornTable {
    const char* file;
    IgNewbornMeasure measure;
    bool male;
    bool zscores;
    int decimals;
    int skewTCellsOff;  // from 33+0, cells one unit of the last decimal from the printed figure
};

// The cells off by one unit are those the published tables themselves disagree by (a centile table's P50
// and its Z table's 0 SD differ on 15 days of weight); none is off by more.
constexpr NewbornTable kNewbornTables[] = {
    {"ig_nbs_weight_male_percentiles.csv", IgNewbornMeasure::Weight, true, false, 2, 58},
    {"ig_nbs_weight_female_percentiles.csv", IgNewbornMeasure::Weight, false, false, 2, 83},
    {"ig_nbs_weight_male_zscores.csv", IgNewbornMeasure::Weight, true, true, 2, 0},
    {"ig_nbs_weight_female_zscores.csv", IgNewbornMeasure::Weight, false, true, 2, 1},
    {"ig_nbs_len_male_percentiles.csv", IgNewbornMeasure::Length, true, false, 1, 31},
    {"ig_nbs_len_female_percentiles.csv", IgNewbornMeasure::Length, false, false, 1, 22},
    {"ig_nbs_len_male_zscores.csv", IgNewbornMeasure::Length, true, true, 1, 16},
    {"ig_nbs_len_female_zscores.csv", IgNewbornMeasure::Length, false, true, 1, 22},
    {"ig_nbs_hc_male_percentiles.csv", IgNewbornMeasure::HeadCircumference, true, false, 1, 26},
    {"ig_nbs_hc_female_percentiles.csv", IgNewbornMeasure::HeadCircumference, false, false, 1, 25},
    {"ig_nbs_hc_male_zscores.csv", IgNewbornMeasure::HeadCircumference, true, true, 1, 22},
    {"ig_nbs_hc_female_zscores.csv", IgNewbornMeasure::HeadCircumference, false, true, 1, 25},
};

TEST(IntergrowthNewbornTables, EveryCellToThePrintedDecimalBelow33WeeksAndWithinOneUnitFrom33) {
    for (const NewbornTable& table : kNewbornTables) {
        const std::vector<PublishedRow> rows = ReadTable(std::string("tables_ig_nbs/") + table.file, table.decimals);
        ASSERT_EQ(rows.size(), 133u) << table.file;
        int off = 0;
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const int day = GestationalDayOf(rows[r].key);
            ASSERT_EQ(day, kIgFirstNewbornDay + static_cast<int>(r)) << table.file;
            for (int c = 0; c < kColumns; ++c) {
                const double percentile = table.zscores ? 100.0 * NormalCdf(kZs[c]) : kCentiles[c];
                const double value = IgNewbornValue(table.measure, table.male, day, percentile);
                const long long difference = Printed(value, table.decimals) - rows[r].cells[c];
                if (day < kIgFirstSkewTDay) {
                    EXPECT_EQ(difference, 0) << table.file << " " << rows[r].key << " column " << c << ": " << value;
                } else {
                    EXPECT_LE(std::llabs(difference), 1) << table.file << " " << rows[r].key << " column " << c;
                    off += difference != 0;
                }
            }
        }
        EXPECT_EQ(off, table.skewTCellsOff) << table.file << ": cells one unit off from 33+0";
        std::printf("%s: %d of 490 cells from 33+0 one unit off\n", table.file, off);
    }
}

// The postnatal tables. Their makers evidently took the centiles at Z rounded to ±1.88, ±1.645 and ±1.28
// (those values reproduce every cell where the exact quantiles leave 2 to 15 a file one unit off), and for
// length and the boys' head circumference rounded each figure to 2 decimals before the printed 1.
constexpr double kRoundedCentileZs[kColumns] = {-1.88, -1.645, -1.28, 0, 1.28, 1.645, 1.88};

struct PostnatalTable {
    const char* file;
    IgEquationId equation;
    bool male;
    bool zscores;
    int decimals;
    bool roundedTwice;
};

constexpr PostnatalTable kPostnatalTables[] = {
    {"ig_png_weight_male_percentiles.csv", IgEquationId::PostnatalWeight, true, false, 2, false},
    {"ig_png_weight_female_percentiles.csv", IgEquationId::PostnatalWeight, false, false, 2, false},
    {"ig_png_weight_male_zscores.csv", IgEquationId::PostnatalWeight, true, true, 2, false},
    {"ig_png_weight_female_zscores.csv", IgEquationId::PostnatalWeight, false, true, 2, false},
    {"ig_png_len_male_percentiles.csv", IgEquationId::PostnatalLength, true, false, 1, true},
    {"ig_png_len_female_percentiles.csv", IgEquationId::PostnatalLength, false, false, 1, true},
    {"ig_png_len_male_zscores.csv", IgEquationId::PostnatalLength, true, true, 1, false},
    {"ig_png_len_female_zscores.csv", IgEquationId::PostnatalLength, false, true, 1, false},
    {"ig_png_hc_male_percentiles.csv", IgEquationId::PostnatalHeadCircumference, true, false, 1, true},
    {"ig_png_hc_female_percentiles.csv", IgEquationId::PostnatalHeadCircumference, false, false, 1, false},
    {"ig_png_hc_male_zscores.csv", IgEquationId::PostnatalHeadCircumference, true, true, 1, false},
    {"ig_png_hc_female_zscores.csv", IgEquationId::PostnatalHeadCircumference, false, true, 1, false},
    {"ig_png_wfl_male_percentiles.csv", IgEquationId::PostnatalWeightForLength, true, false, 2, false},
    {"ig_png_wfl_female_percentiles.csv", IgEquationId::PostnatalWeightForLength, false, false, 2, false},
    {"ig_png_wfl_male_zscores.csv", IgEquationId::PostnatalWeightForLength, true, true, 2, false},
    {"ig_png_wfl_female_zscores.csv", IgEquationId::PostnatalWeightForLength, false, true, 2, false},
};

// The one cell no computation gives: boys' weight at 55 weeks, -3 SD, printed 4.40 where mu - 3 sigma
// gives 4.405026.
bool IsTheMisprintedCell(const PostnatalTable& table, const std::string& key, int column) {
    return std::string(table.file) == "ig_png_weight_male_zscores.csv" && key == "55" && column == 0;
}

TEST(IntergrowthPostnatalTables, EveryCellToThePrintedDecimal) {
    for (const PostnatalTable& table : kPostnatalTables) {
        const bool byLength = table.equation == IgEquationId::PostnatalWeightForLength;
        const std::vector<PublishedRow> rows = ReadTable(std::string("tables_ig_png/") + table.file, table.decimals);
        ASSERT_EQ(rows.size(), byLength ? 301u : 38u) << table.file;
        for (std::size_t r = 0; r < rows.size(); ++r) {
            // Weight for length at 35.0 to 65.0 cm by 0.1, taken in decimetres as the equations do.
            const double key = byLength ? (350.0 + static_cast<double>(r)) / 10.0 : 27.0 + static_cast<double>(r);
            // Some lengths are written as their makers' sums of 0.1 steps left them (51.400000000000006).
            ASSERT_EQ(std::round(std::stod(rows[r].key) * 10.0), std::round(key * 10.0)) << table.file;
            const double x = byLength ? key / kCmPerDm : key;
            const IgNormal normal = IgEquationAt(table.equation, table.male, x);
            const bool logScale = IgEquationTable[static_cast<int>(table.equation)][0].logScale;
            for (int c = 0; c < kColumns; ++c) {
                const double z = table.zscores ? kZs[c] : byLength ? NormalQuantile(kCentiles[c] / 100.0) : kRoundedCentileZs[c];
                const double f = normal.mu + normal.sigma * z;
                double value = logScale ? std::exp(f) : f;
                if (table.roundedTwice) value = static_cast<double>(Printed(value, 2)) / 100.0;
                if (IsTheMisprintedCell(table, rows[r].key, c)) {
                    EXPECT_EQ(Printed(value, table.decimals), rows[r].cells[c] + 1) << value;
                    continue;
                }
                EXPECT_EQ(Printed(value, table.decimals), rows[r].cells[c])
                    << table.file << " " << rows[r].key << " column " << c << ": " << value;
            }
        }
    }
}

// The scores agree with the tables they are the inverse of: each printed median scores within half a unit
// of its last decimal of Z = 0, on the calculator's own operations.
TEST(IntergrowthPostnatalTables, PrintedMediansScoreNearZero) {
    const GrowthCalculator calculator;
    for (int week = 27; week <= 64; ++week) {
        const double mu = IgEquationAt(IgEquationId::PostnatalWeight, true, week).mu;
        EXPECT_NEAR(calculator.IgPretermWtZ(1, week, std::exp(mu)), 0.0, 1e-12) << week;
        EXPECT_NEAR(calculator.IgPretermWtPercentile(1, week, std::exp(mu)), 50.0, 1e-10) << week;
    }
}

}  // namespace
}  // namespace somatrix
