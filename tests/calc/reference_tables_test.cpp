// reference_tables_test.cpp - the constant tables: sizes, telling entries and rows, and the facts they satisfy.
#include "growth_calculator.h"
#include "operation_inputs.h"
#include "tables/reference_tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace somatrix {
namespace {

// The counts follow from the layout. The infant chart has 36 half-month rows plus the ends 0 and
// 36, so 38; the child chart has 216 plus 24 and 240, so 218. The 19 columns are the age and six
// groups of L, M, S (1 + 6 × 3). Tests below use last indices such as 37, 217, 18 and 409 as
// literals, so a changed count means changing them too.
TEST(ReferenceTables, CarryTheirRowCounts) {
    EXPECT_EQ(kNormalAreaTableRows, 410);
    EXPECT_EQ(kInfantChartTableRows, 38);
    EXPECT_EQ(kChildChartTableRows, 218);
    EXPECT_EQ(kChartTableColumns, 19);
    EXPECT_EQ(kBpCoefficientTableRows, 4);
    EXPECT_EQ(kBpCoefficientTableColumns, 10);
}

// The index is z in hundredths and the area is the one under the normal curve between 0 and z:
// entry 196 holds 0.475, so Φ(1.96) = 0.5 + 0.475 = 0.975.
struct AreaEntry {
    int index;
    double area;
};

// Entries are compared exactly because a unit in the fifth decimal can move a percentile.
// Interpolating linearly at z = 1.35633 gives 0.41149 + 0.633 × 0.00159 = 0.412496, a probability
// that rounds to 0.912; with 0.41309 in entry 136 it would be 0.412503 and round to 0.913.
TEST(NormalAreaTable, HoldsTheTellingEntries) {
    const AreaEntry entries[] = {{0, 0},        {1, 0.00399},   {2, 0.00798},   {50, 0.19146},
                                 {100, 0.34134}, {135, 0.41149}, {136, 0.41308}, {137, 0.41466},
                                 {196, 0.475},   {329, 0.4995},  {406, 0.49998}, {407, 0.49998},
                                 {408, 0.49998}, {409, 0.49998}};
    for (const AreaEntry& e : entries) EXPECT_EQ(NormalAreaTable[e.index], e.area) << "entry " << e.index;
}

// Equal neighbours must pass, since entries 406 to 409 all hold 0.49998. A single falling entry
// would let a percentile drop while z rises.
TEST(NormalAreaTable, NeverDecreases) {
    for (int i = 1; i < kNormalAreaTableRows; ++i) EXPECT_LE(NormalAreaTable[i - 1], NormalAreaTable[i]) << i;
}

// All forty coefficients are spelled out, as no relation between them would show up a mistyped
// one. The loop bounds 4 and 10 repeat the counts checked in CarryTheirRowCounts and have to
// change with them.
TEST(BpCoefficientTable, HoldsTheFourRegressions) {
    const double expected[4][10] = {
        {102.19768, 1.82416, 0.12776, 0.00249, -0.00135, 2.73157, -0.19618, -0.04659, 0.00947, 10.7128},
        {102.01027, 1.94397, 0.00598, -0.00789, -0.00059, 2.03526, 0.02534, -0.01884, 0.00121, 10.4855},
        {61.01217, 0.68314, -0.09835, 0.01711, 0.00045, 1.46993, -0.07849, -0.03144, 0.00967, 11.6032},
        {60.5051, 1.01301, 0.01157, 0.00424, -0.00137, 1.16641, 0.12795, -0.03869, -0.00079, 10.9573}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 10; ++c) EXPECT_EQ(BpCoefficientTable[r][c], expected[r][c]) << r << ", " << c;
}

// Both chart tables sit at half months between whole-month ends: 0, 0.5, ..., 35.5, 36 and 24, 24.5, ..., 240.
TEST(ChartTables, RowsSitAtHalfMonthsBetweenWholeMonthEnds) {
    const GrowthCalculator calculator;
    // The end rows are checked apart because they break the half-month pattern: k - 0.5 would give
    // -0.5 at row 0 and 36.5 at row 37. Halves are exact in binary, so equality is fair.
    EXPECT_EQ(calculator.ChartEntry(true, 0, 0), 0);
    EXPECT_EQ(calculator.ChartEntry(true, 37, 0), 36);
    for (int k = 1; k <= 36; ++k) EXPECT_EQ(calculator.ChartEntry(true, k, 0), k - 0.5) << k;
    EXPECT_EQ(calculator.ChartEntry(false, 0, 0), 24);
    EXPECT_EQ(calculator.ChartEntry(false, 217, 0), 240);
    for (int k = 1; k <= 216; ++k) EXPECT_EQ(calculator.ChartEntry(false, k, 0), 23.5 + k) << k;
}

// One stored L, M, S triple. Codes 0 to 5 belong to the infant table and 8 to 13 to the child
// table; in each pair the even code is boys and the odd one girls.
struct TellingRow {
    bool infant;
    int row;
    int code;
    double L, M, S;
};

class ChartTellingRow : public testing::TestWithParam<TellingRow> {};

TEST_P(ChartTellingRow, HoldsThePublishedLMS) {
    const TellingRow& t = GetParam();
    // Column 0 is the age, so group g starts at 3g + 1: child code 13 is group 5, with L, M, S in
    // columns 16, 17 and 18, the last ones. The sum is done here without ChartLColumn, so an error
    // in that helper cannot hide a misplaced column.
    const int column = 3 * (t.infant ? t.code : t.code - 8) + 1;
    const GrowthCalculator calculator;
    EXPECT_EQ(calculator.ChartEntry(t.infant, t.row, column), t.L);
    EXPECT_EQ(calculator.ChartEntry(t.infant, t.row, column + 1), t.M);
    EXPECT_EQ(calculator.ChartEntry(t.infant, t.row, column + 2), t.S);
}

// Rows 0, 1, 36 and 37 are the two at each end (0, 0.5, 35.5 and 36 months), for all six codes, so
// a row lost or added in between shows up as a shift at the far end.
INSTANTIATE_TEST_SUITE_P(Infant, ChartTellingRow, testing::Values(
    TellingRow{true, 0, 0, 1.267004226, 49.98888408, 0.053112191},
    TellingRow{true, 0, 1, -1.295960857, 49.28639612, 0.05008556},
    TellingRow{true, 0, 2, 1.815151075, 3.530203168, 0.152385273},
    TellingRow{true, 0, 3, 1.509187507, 3.39918645, 0.142106724},
    TellingRow{true, 0, 4, 4.427825037, 35.81366835, 0.052172542},
    TellingRow{true, 0, 5, -1.298749689, 34.7115617, 0.046905108},
    TellingRow{true, 1, 0, 0.511237696, 52.6959753, 0.048692684},
    TellingRow{true, 1, 1, -0.809249882, 51.68358057, 0.046818545},
    TellingRow{true, 1, 2, 1.547523128, 4.003106424, 0.146025021},
    TellingRow{true, 1, 3, 1.357944315, 3.79752846, 0.138075916},
    TellingRow{true, 1, 4, 4.310927464, 37.19361054, 0.047259148},
    TellingRow{true, 1, 5, -1.440271514, 36.03453876, 0.042999604},
    TellingRow{true, 36, 0, -0.30385434, 95.44636981, 0.040654312},
    TellingRow{true, 36, 1, 0.57955631, 94.43382278, 0.041971514},
    TellingRow{true, 36, 2, -0.5850701, 14.25779618, 0.111374787},
    TellingRow{true, 36, 3, -1.00864074, 13.78936547, 0.118386847},
    TellingRow{true, 36, 4, 2.857728375, 49.65422952, 0.032494231},
    TellingRow{true, 36, 5, 2.333589434, 48.59782828, 0.031830942},
    TellingRow{true, 37, 0, -0.347386355, 95.35998044, 0.040594216},
    TellingRow{true, 37, 1, 0.560768625, 94.32358993, 0.041994512},
    TellingRow{true, 37, 2, -0.60333785, 14.32994444, 0.111620652},
    TellingRow{true, 37, 3, -1.01665314, 13.86507382, 0.118939087},
    TellingRow{true, 37, 4, 2.910932095, 49.68393611, 0.032653934},
    TellingRow{true, 37, 5, 2.350847202, 48.63342328, 0.031948378}));

// The same choice for the child table: rows 0, 1, 216 and 217 are 24, 24.5, 239.5 and 240 months.
INSTANTIATE_TEST_SUITE_P(Child, ChartTellingRow, testing::Values(
    TellingRow{false, 0, 8, 0.941523967, 86.45220101, 0.040321528},
    TellingRow{false, 0, 9, 1.07244896, 84.97555512, 0.040791394},
    TellingRow{false, 0, 10, -0.20615245, 12.6707633, 0.108125811},
    TellingRow{false, 0, 11, -0.73533951, 12.05503983, 0.107399495},
    TellingRow{false, 0, 12, -2.01118107, 16.57502768, 0.080592465},
    TellingRow{false, 0, 13, -0.98660853, 16.42339664, 0.085451785},
    TellingRow{false, 1, 8, 1.00720807, 86.86160934, 0.040395626},
    TellingRow{false, 1, 9, 1.051272912, 85.3973169, 0.040859727},
    TellingRow{false, 1, 10, -0.216501213, 12.74154396, 0.108166006},
    TellingRow{false, 1, 11, -0.75220657, 12.13455523, 0.107740345},
    TellingRow{false, 1, 12, -1.982373595, 16.54777487, 0.080127429},
    TellingRow{false, 1, 13, -1.024496827, 16.38804056, 0.085025838},
    TellingRow{false, 216, 8, 1.16863827, 176.8414914, 0.04036818},
    TellingRow{false, 216, 9, 1.107132561, 163.3354491, 0.039637105},
    TellingRow{false, 216, 10, -0.919718461, 70.55252127, 0.161229617},
    TellingRow{false, 216, 11, -1.518754013, 58.1987714, 0.16652037},
    TellingRow{false, 216, 12, -1.841146139, 22.99908062, 0.134408381},
    TellingRow{false, 216, 13, -2.346962247, 21.71189225, 0.152716206},
    TellingRow{false, 217, 8, 1.167279219, 176.8492322, 0.040369574},
    TellingRow{false, 217, 9, 1.108046193, 163.338251, 0.039636316},
    TellingRow{false, 217, 10, -0.91648762, 70.59761453, 0.161476792},
    TellingRow{false, 217, 11, -1.51336185, 58.21897289, 0.166644749},
    TellingRow{false, 217, 12, -1.84233016, 23.02029424, 0.134539365},
    TellingRow{false, 217, 13, -2.34495843, 21.71699934, 0.152974718}));

// At 24.5 to 35.5 months both tables hold rows: stature has the length chart's L and S, and M 0.8 cm lower.
TEST(ChartTables, StatureIsLengthLessEightMillimetresWhereTheyOverlap) {
    const GrowthCalculator calculator;
    // Infant row 25 and child row 1 are both 24.5 months, and rows 36 and 12 both 35.5. The whole
    // months 24 and 36 are left out because each is a row in only one of the tables.
    for (int infantRow = 25; infantRow <= 36; ++infantRow) {
        const int childRow = infantRow - 24;
        // Asserted rather than expected: if the ages differ, comparing the rows means nothing.
        ASSERT_EQ(calculator.ChartEntry(true, infantRow, 0), calculator.ChartEntry(false, childRow, 0));
        for (int group = 0; group <= 1; ++group) {
            const int column = ChartLColumn(group);
            EXPECT_EQ(calculator.ChartEntry(true, infantRow, column), calculator.ChartEntry(false, childRow, column));
            // The difference of two decimals held in binary need not be exactly the double 0.8,
            // hence the tolerance; L and S are plain copies and must match exactly.
            EXPECT_NEAR(calculator.ChartEntry(true, infantRow, column + 1) -
                            calculator.ChartEntry(false, childRow, column + 1), 0.8, 1e-12);
            EXPECT_EQ(calculator.ChartEntry(true, infantRow, column + 2),
                      calculator.ChartEntry(false, childRow, column + 2));
        }
    }
    // The loop sees only differences and would pass if both tables were shifted alike, so one pair
    // of medians is pinned by value.
    EXPECT_EQ(calculator.ChartEntry(true, 25, 2), 87.66160934);
    EXPECT_EQ(calculator.ChartEntry(false, 1, 2), 86.86160934);
}

// The defaulted comparison lets whole vectors be compared, with age and L matched exactly.
struct BandL {
    int code;
    double ageMonths;
    double L;
    bool operator==(const BandL&) const = default;
};

// The log form of the LMS transform applies at exactly these four stored rows.
TEST(ChartTables, FourStoredLValuesLieInsideTheLogBand) {
    const GrowthCalculator calculator;
    std::vector<BandL> found;
    for (int code = kFirstInfantCode; code <= kLastChildCode; ++code) {
        const bool infant = code <= kLastInfantCode;
        if (!infant && code < kFirstChildCode) continue;  // the codes between name no chart
        const int rows = infant ? kInfantChartTableRows : kChildChartTableRows;
        // ChartLColumn takes the group within a table, not the chart code, so child codes are
        // first reduced by their base.
        const int column = ChartLColumn(infant ? code : code - kChildChartCodeBase);
        for (int row = 0; row < rows; ++row) {
            const double L = calculator.ChartEntry(infant, row, column);
            // L may be negative, so its size is what counts. A NaN from a cell outside the table
            // would compare false and be passed over silently.
            if (std::fabs(L) < kLogFormBand) found.push_back({code, calculator.ChartEntry(infant, row, 0), L});
        }
    }
    // Listed in the order of the scan, by code and then by age; a missing, extra or reordered row
    // fails the comparison.
    const std::vector<BandL> expected = {
        {3, 10.5, -0.00968493}, {8, 39.5, -0.00316735}, {9, 57.5, 0.005853853}, {9, 102.5, 0.002744306}};
    EXPECT_EQ(found, expected);
}

// Column 2 is M of group 0, column 14 = 3 × 4 + 2 is M of group 4 (code 12), and column 18 is S of
// group 5, the last column.
TEST(ChartEntry, ReadsTheNamedCell) {
    const GrowthCalculator calculator;
    EXPECT_EQ(calculator.ChartEntry(true, 0, 2), 49.98888408);
    EXPECT_EQ(calculator.ChartEntry(false, 217, 14), 23.02029424);
    EXPECT_EQ(calculator.ChartEntry(true, 0, 18), 0.046905108);
}

// Outside the table there is nothing to read: the accessor answers NaN instead of reading past the array.
TEST(ChartEntry, OutsideTheTableGivesNaN) {
    const GrowthCalculator calculator;
    constexpr int kMinInt = std::numeric_limits<int>::min();
    constexpr int kMaxInt = std::numeric_limits<int>::max();
    // Row and column need separate bounds, and the row bound depends on the table. Infant row 0,
    // column 19 would land on row 1, column 0 in a flat index, and row 38 is valid for children
    // but not for infants. The extreme integers would overflow an index computed before the check.
    const int cells[][3] = {{1, -1, 0},  {1, 38, 0},  {1, 0, -1},       {1, 0, 19},      {0, 218, 0},
                            {0, -1, 5},  {0, 217, 19}, {0, kMinInt, 0}, {1, kMaxInt, 0}, {0, 0, kMaxInt}};
    for (const auto& cell : cells) {
        // NaN equals nothing, itself included, so isnan is needed here instead of EXPECT_EQ.
        EXPECT_TRUE(std::isnan(calculator.ChartEntry(cell[0] != 0, cell[1], cell[2])))
            << cell[0] << " " << cell[1] << " " << cell[2];
    }
}

}  // namespace
}  // namespace somatrix
