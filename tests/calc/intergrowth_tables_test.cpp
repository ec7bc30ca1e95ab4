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

}  // namespace
}  // namespace somatrix
