// prevalence_rows_test.cpp - what a row adds to the prevalence sums (oedema, flags, ages), the groups, and
// the command's prevalence options and their errors.
#include "csv_table.h"
#include "prevalence_indicators.h"
#include "prevalence_groups.h"
#include "csv_scanner.h"
#include "row_scorer.h"
#include "score_command_run.h"
#include "score_options.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <utility>
#include <string>
#include <vector>

namespace somatrix {
namespace {

// The row tests do not score anything with this scorer. They use its list of output columns:
// IndicatorSet is built from it, and Column finds the positions at which the tests then place
// Z-scores and flags by hand.
RowScorer WhoScorer() {
    ColumnMapping mapping;
    ColumnRequest request;
    request.ageUnit = AgeUnit::Months;
    EXPECT_EQ(MapColumns({"sex", "age", "height", "weight"}, request, mapping), "");
    CellStyle style;
    style.reference = GrowthReference::Who;
    return RowScorer(mapping, style);
}

// The position is looked up by name, so the tests do not depend on the order of the scorer's
// columns. A name that is absent fails the test and gives 0, not -1, because SetCell shifts by the
// result and a negative shift is undefined.
int Column(const RowScorer& scorer, std::string_view name) {
    for (std::size_t i = 0; i < scorer.Columns().size(); ++i) {
        if (name == scorer.Columns()[i].entry->name) return static_cast<int>(i);
    }
    ADD_FAILURE() << name;
    return 0;
}

// Sets a value together with its bit in filled, the mask that tells which columns hold one.
// Callers set filled to 0 first, so that no stray bit presents a value nobody placed.
void SetCell(RowResults& results, int column, double value) {
    // The 1 has 64 bits before the shift; a plain int would overflow for columns from 31 on.
    // Column must stay below 64.
    results.filled |= std::uint64_t{1} << column;
    results.value[column] = value;
}

// The values of family f, by numerator; a family entered has a weight and count of 1 before them.
std::vector<double> Family(const FamilyValues& values, const SumLayout& layout, std::size_t f) {
    // A family's values lie in one flat array from this offset: the weight, the count, then its
    // numerators.
    const std::size_t offset = layout.ValueOffset(f);
    // An absent family must hold 0 as weight and count, so each call also checks that the presence
    // bit and the stored values agree. The 1.0 assumes a row of weight 1; the test that passes a
    // weight of 2.5 therefore reads the array itself.
    const double entered = (values.present & (std::uint64_t{1} << f)) != 0 ? 1.0 : 0.0;
    EXPECT_EQ(values.values[offset], entered) << f;
    EXPECT_EQ(values.values[offset + 1], entered) << f;
    const std::size_t first = offset + SumLayout::kValuesBeforeNumerators;
    // Copies exactly as many numerators as the layout gives the family: six for shares, two for a
    // mean and one for stunting with wasting.
    return std::vector<double>(values.values.begin() + static_cast<std::ptrdiff_t>(first),
                               values.values.begin() + static_cast<std::ptrdiff_t>(first + layout.numerators[f]));
}

// Bit f of present tells whether the row entered family f at all, which differs from entering with
// zeros: a Z-score in the middle band is present with six zero shares.
bool Present(const FamilyValues& values, std::size_t f) { return (values.present & (std::uint64_t{1} << f)) != 0; }

// WHO families: each variable's shares (2v) and mean (2v + 1): length/height, weight, weight for
// length/height, BMI; then stunting and wasting together (8). A row's shares are its band between the
// cut-offs: below -3, -3 to -2, -2 to -1, +1 to +2, +2 to +3, above +3.
TEST(PrevalenceRows, OedemaCountsBelowMinusThreeInTheWeightSharesAndLeavesTheMeans) {
    // The same row is evaluated without and then with oedema, so the differences come from that
    // argument alone.
    const RowScorer scorer = WhoScorer();
    const IndicatorSet set(scorer);
    ASSERT_TRUE(set.Applies());
    ASSERT_EQ(set.Reference(), PrevalenceReference::Who);
    RowResults results;
    results.filled = 0;
    SetCell(results, Column(scorer, "WhoLenHtZ"), -2.5);
    SetCell(results, Column(scorer, "WhoLenHtBiv"), 0);
    SetCell(results, Column(scorer, "WhoWtZ"), 0.4);  // measured as if there were no oedema
    SetCell(results, Column(scorer, "WhoWtBiv"), 0);
    ScoreRow row;
    // Both calls write into the same values and z, so the second must clear what the first left:
    // family 3, the mean of weight, is present after the first call and must be absent after the
    // second.
    FamilyValues values;
    std::vector<double> z;

    set.RowValues(row, results, false, values, z);
    // -2.5 lies from -3 to -2, the second band, so numerator 1 is set.
    EXPECT_EQ(Family(values, set.Layout(), 0), (std::vector<double>{0, 1, 0, 0, 0, 0}));
    // 0.4 is in the middle band, which has no numerator. Family still checks that the row entered
    // with its weight and count.
    EXPECT_EQ(Family(values, set.Layout(), 2), (std::vector<double>{0, 0, 0, 0, 0, 0}));
    // A mean family keeps the value and its square.
    EXPECT_EQ(Family(values, set.Layout(), 3), (std::vector<double>{0.4, 0.4 * 0.4}));
    EXPECT_FALSE(Present(values, 4));  // no weight for length/height
    EXPECT_FALSE(Present(values, 8));

    set.RowValues(row, results, true, values, z);
    // Oedema affects weight, so the shares of length/height stay as they were.
    EXPECT_EQ(Family(values, set.Layout(), 0), (std::vector<double>{0, 1, 0, 0, 0, 0}));
    EXPECT_TRUE(Present(values, 1));
    // The shares of weight, weight for length/height and BMI. The last two had no Z-score at all,
    // yet oedema alone puts the row in their lowest band. The mean in f + 1 gets nothing, as there
    // is no true weight score to average.
    for (std::size_t f : {2u, 4u, 6u}) {
        EXPECT_TRUE(Present(values, f)) << f;
        EXPECT_EQ(Family(values, set.Layout(), f), (std::vector<double>{1, 0, 0, 0, 0, 0})) << f;
        EXPECT_FALSE(Present(values, f + 1)) << f;
    }
    // The child is stunted by its -2.5 and counts as wasted by the oedema, so the combined family
    // is now known and its one numerator is set.
    ASSERT_TRUE(Present(values, 8));
    EXPECT_EQ(Family(values, set.Layout(), 8), (std::vector<double>{1}));
    // z is indexed by variable, not by family: 0 is length/height and 1 is weight. The measured
    // 0.4 is withdrawn here as well, while the length score beside it stays.
    EXPECT_TRUE(std::isnan(z[1]));
    EXPECT_EQ(z[0], -2.5);
}

// Two rules in one row: a nonzero flag drops its score from both families of the variable, and a
// WhoWtHtZ cell feeds the variable of weight for length/height.
TEST(PrevalenceRows, FlaggedScoresAreLeftOutAndWeightForHeightStandsInForLength) {
    const RowScorer scorer = WhoScorer();
    const IndicatorSet set(scorer);
    RowResults results;
    results.filled = 0;
    SetCell(results, Column(scorer, "WhoLenHtZ"), -7.0);
    // -1 marks the -7.0 as flagged, whereas the 0 given with the other score lets it count.
    SetCell(results, Column(scorer, "WhoLenHtBiv"), -1);
    SetCell(results, Column(scorer, "WhoWtHtZ"), -2.25);
    SetCell(results, Column(scorer, "WhoWtHtBiv"), 0);
    ScoreRow row;
    FamilyValues values;
    std::vector<double> z;
    set.RowValues(row, results, false, values, z);
    EXPECT_FALSE(Present(values, 0));
    EXPECT_FALSE(Present(values, 1));
    // Variable 2 has its shares in family 4, and -2.25 falls from -3 to -2, numerator 1.
    EXPECT_EQ(Family(values, set.Layout(), 4), (std::vector<double>{0, 1, 0, 0, 0, 0}));
    EXPECT_EQ(z[2], -2.25);
    EXPECT_FALSE(Present(values, 8));  // stunting unknown
}

// Below -3, -2, -1 and above +1, +2, +3: a Z-score on a cut-off is in the band nearer 0.
TEST(PrevalenceRows, AZScoreOnACutOffIsInTheBandNearerZero) {
    const RowScorer scorer = WhoScorer();
    const IndicatorSet set(scorer);
    struct Case {
        double z;
        // Indexes the six numerators, which leave out the band from -1 to +1.
        int band;  // its numerator, -1 for the middle band
    };
    // Each cut-off is paired with a value on its far side: -2.0 gives band 2 and -2.0001 band 1,
    // while 1.0 stays in the middle and 1.0001 goes to band 3. This fixes which comparisons are
    // strict.
    for (const Case& c : {Case{-3.5, 0}, Case{-3.0, 1}, Case{-2.0001, 1}, Case{-2.0, 2}, Case{-1.0, -1}, Case{0.0, -1},
                          Case{1.0, -1}, Case{1.0001, 3}, Case{2.0, 3}, Case{2.5, 4}, Case{3.0, 4}, Case{3.1, 5}}) {
        RowResults results;
        results.filled = 0;
        SetCell(results, Column(scorer, "WhoLenHtZ"), c.z);
        ScoreRow row;
        FamilyValues values;
        std::vector<double> z;
        // The last argument is the row's sample weight. No WhoLenHtBiv cell is set, so this also
        // shows that a score without a flag counts.
        set.RowValues(row, results, false, values, z, 2.5);
        std::vector<double> expected(6, 0.0);
        // The numerator carries the weight, so band 1 is expected as {0, 2.5, 0, 0, 0, 0}. For the
        // middle band all six stay 0.
        if (c.band >= 0) expected[static_cast<std::size_t>(c.band)] = 2.5;
        const std::size_t offset = set.Layout().ValueOffset(0);
        EXPECT_EQ(values.values[offset], 2.5) << c.z;  // the weight: the values are weighted
        EXPECT_EQ(values.values[offset + 1], 1.0) << c.z;  // the count is not
        EXPECT_EQ(std::vector<double>(values.values.begin() + static_cast<std::ptrdiff_t>(offset + 2),
                                      values.values.begin() + static_cast<std::ptrdiff_t>(offset + 8)),
                  expected)
            << c.z;
    }
}

// The cases come in pairs on either side of a boundary, given in days because a rounding slip in
// the conversion to months would move a child to the next group: day 182 is in the first group and
// day 183 in the second.
TEST(PrevalenceRows, WhoAgesEndOnDay1826AndGroupByCompletedMonths) {
    const RowScorer scorer = WhoScorer();
    const IndicatorSet set(scorer);
    const AgeGroups groups = DefaultAgeGroups(PrevalenceReference::Who);
    struct Case {
        double days;
        bool in;
        int group;
    };
    for (const Case& c : {Case{0, true, 0}, Case{182, true, 0}, Case{183, true, 1}, Case{365, true, 1},
                          Case{366, true, 2}, Case{730, true, 2}, Case{731, true, 3}, Case{1826, true, 5}, Case{1827, false, -1}}) {
        ScoreRow row;
        // The row holds its age in months, so the day is converted with the constant the program
        // itself uses.
        row.Set(Quantity::Age, c.days / kWhoDaysPerMonth);
        double months = -1;
        EXPECT_EQ(set.InAges(row, months), c.in) << c.days;
        // The group is checked just for ages inside the range. The -1 beside day 1827 is a filler
        // and is not compared.
        if (c.in) {
            EXPECT_EQ(groups.GroupOf(months), c.group) << c.days;
        }
    }
    EXPECT_EQ(groups.labels, (std::vector<std::string>{"0-5 months", "6-11 months", "12-23 months", "24-35 months",
                                                       "36-47 months", "48-59 months"}));
    EXPECT_EQ(DefaultAgeGroups(PrevalenceReference::Cdc).labels,
              (std::vector<std::string>{"2-5 years", "6-11 years", "12-19 years"}));
}

// Bounds are consecutive edges, so three of them make two groups. Each group takes its lower edge
// and stops short of its upper one.
TEST(PrevalenceRows, AgeGroupBoundsAreRead) {
    // Reused for each reading, so a reading has to replace the earlier bounds: after "0,24,60",
    // the text "6,11.5" must give a single group.
    std::vector<double> bounds;
    EXPECT_EQ(ReadAgeGroupBounds("0,24,60", bounds), "");
    // A whole upper edge is shown as the last completed month, 24 as 23. An edge such as 11.5 has
    // no such month and is worded "under" instead.
    EXPECT_EQ(AgeGroupsFromBounds(bounds).labels, (std::vector<std::string>{"0-23 months", "24-59 months"}));
    EXPECT_EQ(ReadAgeGroupBounds("6,11.5", bounds), "");
    EXPECT_EQ(AgeGroupsFromBounds(bounds).labels, (std::vector<std::string>{"6 to under 11.5 months"}));
    // Refused are fewer than two ages, an empty item, descending order, text that is no number, a
    // negative age and an infinite one.
    for (const char* bad : {"", "12", "0,,6", "6,3", "0,6,x", "-1,6", "0,inf"}) {
        EXPECT_NE(ReadAgeGroupBounds(bad, bounds), "") << bad;
    }
}

// Gives these tests a suite name of their own; everything they use of the fixture comes from
// ScoreCommand.
class PrevalenceCommand : public ScoreCommand {};

// Three rows are special and the counts below depend on them: the third has no weight, the sixth
// no cluster, and the last is 70 months old, past the WHO ages, though its design values are
// complete. Changing a row here changes the expected numbers of several tests.
constexpr const char* kSmallSample =
    "sex,age_months,height,weight,w,psu,stratum,region\n"
    "M,10,72,8.9,1.5,1,a,x\n"
    "F,14,74,8.1,2,1,a,y\n"
    "M,30,86,11.5,,2,a,x\n"
    "F,40,92,13,1,2,b,y\n"
    "M,50,100,15.1,0.5,3,b,x\n"
    "F,20,80,10,1,,b,y\n"
    "M,70,110,18,1,3,b,x\n";

// A row that lacks a design value leaves the sample with a message, and the run still succeeds.
TEST_F(PrevalenceCommand, RowsWithoutWeightOrClusterAreLeftOutAndCounted) {
    const CommandRun run =
        Run(kSmallSample, {"--reference", "who", "--prevalence", Path("p.csv"), "--sample-weight", "w", "--cluster",
                           "psu", "--strata", "stratum", "--age-groups", "0,24,60", "--by", "region"});
    EXPECT_EQ(run.status, 0) << run.errors;
    // Columns are named by position from 1 and by header: w is fifth and psu sixth.
    EXPECT_NE(run.errors.find("prevalence: 2 rows are left out of the sample (1 without a weight of 0 or more in #5 "
                              "'w', 1 without a cluster in #6 'psu')"),
              std::string::npos)
        << run.errors;
    const std::vector<CsvRow> table = ReadCsvTable(ReadFile(Path("p.csv")));
    bool sawAll = false;
    for (const CsvRow& row : table) {
        if (row.at("grouping") != "all" || row.at("indicator") != "WhoLenHtZ mean") continue;
        sawAll = true;
        EXPECT_EQ(row.at("unweighted_n"), "4");  // the 70-month child is past day 1826
        // Seven rows less the two left out and the oldest child make 4, with weights 1.5 + 2 + 1 +
        // 0.5 = 5.
        EXPECT_EQ(row.at("weighted_n"), "5");
    }
    // Without this the test would pass if the loop had found no matching line and compared
    // nothing.
    EXPECT_TRUE(sawAll);
    bool sawGroup = false;
    for (const CsvRow& row : table) sawGroup = sawGroup || (row.at("grouping") == "age" && row.at("group") == "24-59 months");
    EXPECT_TRUE(sawGroup);
    EXPECT_EQ(ReadCsvTable(ReadFile(Path("p.csv"))).front().at("reference"), "WHO");
}

// One column may be both the strata and a grouping; taking it for one purpose must not use it up
// for the other.
TEST_F(PrevalenceCommand, OneColumnServesAsStrataAndAsAGrouping) {
    const CommandRun run = Run(kSmallSample, {"--reference", "who", "--prevalence", Path("p.csv"), "--cluster", "psu",
                                              "--strata", "region", "--by", "region"});
    EXPECT_EQ(run.status, 0) << run.errors;
    // No sample weight is asked for, so the row with an empty w stays in and just the one without
    // a cluster is left out.
    EXPECT_NE(run.errors.find("prevalence: 1 row is left out of the sample (1 without a cluster in #6 'psu')"),
              std::string::npos)
        << run.errors;
    std::size_t regionLines = 0;
    for (const CsvRow& row : ReadCsvTable(ReadFile(Path("p.csv")))) {
        if (row.at("grouping") != "region" || row.at("indicator") != "WhoWtZ mean") continue;
        ++regionLines;
        // Region x has rows 1, 3 and 5, its fourth being too old. Region y has rows 2 and 4, since
        // row 6 has no cluster.
        EXPECT_EQ(row.at("unweighted_n"), row.at("group") == "x" ? "3" : "2") << row.at("group");
    }
    EXPECT_EQ(regionLines, 2u);
}

// Each of these must be found before anything is written, so the checks cover the scores, the
// table and the exit status as well as the message.
TEST_F(PrevalenceCommand, OptionsThatCannotWorkAreUsageErrors) {
    struct Case {
        std::vector<std::string> options;
        const char* error;
    };
    // "P" stands for the path of the table, which the loop fills in. Given to --report too, it
    // makes both options name one file.
    const std::vector<Case> cases = {
        {{"--sample-weight", "w"}, "are for a prevalence table"},
        {{"--prevalence", "P", "--cluster", "cluster_id"}, "--cluster: no column named 'cluster_id'"},
        {{"--prevalence", "P", "--strata", "#9"}, "the header has 8 columns"},
        {{"--prevalence", "P", "--by", "weight"}, "is read as an input of the scores"},
        {{"--prevalence", "P", "--by", "region,"}, "none of them empty"},
        {{"--prevalence", "P", "--age-groups", "5"}, "two ages at least"},
        {{"--prevalence", "-"}, "not to standard output"},
        {{"--prevalence", "P", "--report", "P"}, "name the same file"},
    };
    // Taken by value, since the loop rewrites and extends the options while the list is const.
    for (Case c : cases) {
        for (std::string& option : c.options) {
            if (option == "P") option = Path("p.csv");
        }
        c.options.insert(c.options.end(), {"--reference", "who"});
        const CommandRun run = Run(kSmallSample, c.options);
        EXPECT_FALSE(run.outputWritten) << c.error;
        EXPECT_EQ(run.status, 2) << c.error;
        EXPECT_NE(run.errors.find(c.error), std::string::npos) << run.errors;
        EXPECT_FALSE(std::filesystem::exists(Path("p.csv"))) << c.error;
    }
    // An output from an earlier run must survive a usage error, so the unknown column x has to be
    // noticed before the output is opened for writing.
    WriteFile(Path("kept.csv"), "an earlier output\n");
    const CommandRun kept = Run(kSmallSample, {"-o", Path("kept.csv"), "--prevalence", Path("p.csv"), "--cluster", "x"});
    EXPECT_EQ(kept.status, 2);
    EXPECT_EQ(ReadFile(Path("kept.csv")), "an earlier output\n");

    // Age and heart rate give no growth score, so a table of prevalence would have nothing to
    // count.
    const CommandRun noScore = Run("age_months,hr\n100,80\n", {"--prevalence", Path("p.csv")});
    EXPECT_EQ(noScore.status, 2);
    EXPECT_NE(noScore.errors.find("needs a growth Z-score"), std::string::npos) << noScore.errors;
}

TEST_F(PrevalenceCommand, AGroupingColumnOfTooManyValuesWritesNoTable) {
    std::string csv = "sex,age_months,height,weight,id\n";
    // 1001 distinct ids are one more than the limit. The measurements are all alike, so the number
    // of groups is the one thing that can fail.
    for (int i = 0; i < 1001; ++i) csv += "M,30,88,12.5," + std::to_string(i) + "\n";
    const CommandRun run = Run(csv, {"--reference", "who", "--prevalence", Path("p.csv"), "--by", "id"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.errors.find("has more than 1000 values"), std::string::npos) << run.errors;
    EXPECT_FALSE(std::filesystem::exists(Path("p.csv")));
}

// Two values that begin with the same 256 bytes would be one group if they were cut there: no table.
TEST_F(PrevalenceCommand, ADesignOrGroupingValueLongerThanTheScannerKeepsWritesNoTable) {
    // Exactly as long as the scanner keeps, so two values made by adding "1" or "2" differ first
    // in the byte after the cut.
    const std::string shared(CapturedField::kMaxCapturedBytes, 'a');
    struct Case {
        const char* option;
        const char* column;
        // The column as messages show it: its position counted from 1, then its name.
        const char* label;
    };
    const Case cases[] = {{"--by", "region", "#8 'region'"}, {"--cluster", "psu", "#6 'psu'"},
                          {"--strata", "stratum", "#7 'stratum'"}};
    for (const Case& c : cases) {
        std::string csv = "sex,age_months,height,weight,w,psu,stratum,region\n";
        for (int i = 0; i < 6; ++i) {
            // psu, stratum, region: the case's column long from the third row on, two values alternating.
            std::string fields[] = {"1", "s", "x"};
            // The place of the tested column within fields: psu 0, stratum 1, region 2.
            const std::size_t at = std::string(c.column) == "psu" ? 0 : std::string(c.column) == "stratum" ? 1 : 2;
            if (i >= 2) fields[at] = shared + (i % 2 == 0 ? "1" : "2");
            csv += std::string(i % 2 == 0 ? "M" : "F") + ",30,88,12.5,1," + fields[0] + "," + fields[1] + "," +
                   fields[2] + "\n";
        }
        std::vector<std::string> options = {"--reference", "who", "--prevalence", Path("p.csv"), c.option, c.column};
        // The grouping and strata cases get psu as their cluster; the cluster case already names
        // it and must not give the option twice.
        if (std::string(c.option) != "--cluster") options.insert(options.end(), {"--cluster", "psu"});
        const CommandRun run = Run(csv, options);
        EXPECT_EQ(run.status, 2) << c.option;
        EXPECT_NE(run.errors.find(std::string(c.option) + " column " + c.label +
                                  " has a value longer than 256 bytes on line 4"),
                  std::string::npos)
            << run.errors;
        EXPECT_TRUE(run.outputWritten) << c.option;  // the scores are written all the same
        EXPECT_FALSE(std::filesystem::exists(Path("p.csv"))) << c.option;
    }
    // A weight cut short would read as another number: the row is left out, as one without a weight.
    const std::string longWeight = "1." + std::string(300, '0');
    // The long weight is "1." and 300 zeros, 302 characters whose value is simply 1, so its length
    // alone makes the row drop out. The second row remains in the sample, and the run succeeds.
    const CommandRun weight = Run("sex,age_months,height,weight,w\nM,30,88,12.5," + longWeight + "\nF,30,88,12.5,1\n",
                                  {"--reference", "who", "--prevalence", Path("p.csv"), "--sample-weight", "w"});
    EXPECT_EQ(weight.status, 0) << weight.errors;
    EXPECT_NE(weight.errors.find("prevalence: 1 row is left out of the sample (1 without a weight of 0 or more"),
              std::string::npos)
        << weight.errors;
}

// Parts of a file are summed on their own: the line named is the first in the file, whichever part is merged
// first.
TEST_F(PrevalenceCommand, TheFirstLongValueIsNamedOnManyThreads) {
    std::string csv = "sex,age_months,height,weight,region\n";
    for (int i = 0; i < 3000; ++i) {
        const bool longValue = i == 1500 || i == 2500;
        csv += std::string("M,30,88,12.5,") + (longValue ? std::string(300, 'r') : "north") + "\n";
    }
    WriteFile(Path("in.csv"), csv);
    // The options are parsed here and not through Run, because the threads and the part size are
    // then set on them directly.
    std::vector<std::string> arguments = {"score", Path("in.csv"), "-o", Path("out.csv"), "--reference", "who",
                                          "--prevalence", Path("p.csv"), "--by", "region"};
    std::vector<char*> argv;
    // argv points into the strings of arguments, so that vector must stay unchanged and alive for
    // as long as argv is used.
    for (std::string& argument : arguments) argv.push_back(argument.data());
    ScoreOptions options;
    ASSERT_EQ(ParseScoreOptions(static_cast<int>(argv.size()), argv.data(), options), "");
    options.threads = 4;
    // A usual row is 19 bytes, so 3000 rows make many parts of this size. The two long values are
    // about 19000 bytes apart and so fall in different parts.
    options.partInputBytes = 2048;
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunScore(options), 2);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("has a value longer than 256 bytes on line 1502"), std::string::npos) << errors;
}

// A unit's sums of a grouping value are made of its cells while all its rows have that value: rows of another
// value or of none, coming first, last or between, and parts merged, must give the same table as the rows in
// any other order, and each group the weight of its rows.
TEST_F(PrevalenceCommand, GroupSumsDoNotDependOnTheOrderOfAClustersRows) {
    struct Line {
        int cluster;
        std::string text;
    };
    std::vector<Line> lines;
    // Weight per region, 0 for north and 1 for south, summed here without the program's help as a
    // check on its totals.
    double regionWeight[2] = {0, 0};
    for (int cluster = 0; cluster < 8; ++cluster) {
        for (int i = 0; i < 40; ++i) {
            // Clusters 0-3 of one region; 4 changes region halfway; 5 has rows of no region among its first, 6
            // at its end; 7 alternates. The wealth column changes within every cluster.
            int region = cluster % 2;
            if ((cluster == 4 && i >= 20) || (cluster == 7 && i % 2 == 1)) region = 1 - region;
            // In cluster 5 these are rows 2, 15 and 28, and in cluster 6 the last three, 37 to 39.
            const bool none = (cluster == 5 && i % 13 == 2) || (cluster == 6 && i >= 37);
            // From 0.5 to 2.5 in steps of 0.25, so two decimals write each weight exactly and
            // regionWeight adds the very numbers the program reads.
            const double weight = 0.5 + 0.25 * ((cluster * 7 + i) % 9);
            // Days run from 40 to at most 1739, which is before day 1826, so no row is lost for
            // its age.
            const int day = 40 + (cluster * 131 + i * 47) % 1700;
            // A curve of growth with up to 3 cm added or taken away. Heights have to stay
            // plausible, because a flagged score would drop out and the region's total would fall
            // short of regionWeight.
            const double height = 50 + 25.8 * (1 - std::exp(-day / 200.0)) + 0.0195 * day + ((i * 13) % 7 - 3);
            const double weightKg = 3.3 + 6.0 * (1 - std::exp(-day / 170.0)) + 0.0048 * day + 0.2 * ((i * 5) % 5 - 2);
            // Rows without a region belong to neither group, so they must not enter the expected
            // weights.
            if (!none) regionWeight[region] += weight;
            char text[160];
            std::snprintf(text, sizeof text, "%s,%d,%.1f,%.2f,%.2f,%d,%d,%s,q%d\n", i % 2 == 0 ? "M" : "F", day, height,
                          weightKg, weight, cluster, cluster % 3, none ? "" : region == 0 ? "north" : "south", i % 3);
            lines.push_back({cluster, text});
        }
    }
    const std::string header = "sex,age_days,height,weight,w,psu,stratum,region,wealth\n";
    // Writes the rows in the given order, runs the command and returns its table. Each call
    // overwrites the same input and table, so the rows are read back before the next one.
    const auto table = [&](const std::vector<Line>& ordered, std::size_t threads) {
        std::string csv = header;
        for (const Line& line : ordered) csv += line.text;
        WriteFile(Path("in.csv"), csv);
        std::vector<std::string> arguments = {"score", Path("in.csv"), "-o", Path("out.csv"), "--reference", "who",
                                              "--prevalence", Path("p.csv"), "--sample-weight", "w", "--cluster",
                                              "psu", "--strata", "stratum", "--by", "region,wealth"};
        std::vector<char*> argv;
        for (std::string& argument : arguments) argv.push_back(argument.data());
        ScoreOptions options;
        EXPECT_EQ(ParseScoreOptions(static_cast<int>(argv.size()), argv.data(), options), "");
        options.threads = threads;
        // With one thread the whole input fits in one part: 320 lines of fewer than 160 bytes are
        // well below 256 KB, so nothing is merged. With more threads, parts of 1024 bytes split
        // the clusters' rows and force merging.
        options.partInputBytes = threads == 1 ? 256 * 1024 : 1024;
        testing::internal::CaptureStderr();
        EXPECT_EQ(RunScore(options), 0);
        // The text is dropped, but the call is needed to end the capture, since a second capture
        // cannot start while one is active.
        testing::internal::GetCapturedStderr();
        return ReadCsvTable(ReadFile(Path("p.csv")));
    };
    std::vector<Line> interleaved;
    for (int i = 0; i < 40; ++i) {
        // Row i of a cluster is at cluster * 40 + i because the rows were added cluster by
        // cluster, 40 for each. Here neighbouring rows belong to different clusters.
        for (int cluster = 0; cluster < 8; ++cluster) interleaved.push_back(lines[cluster * 40 + i]);
    }
    // In reverse, the rows of cluster 6 without a region come before those with one, the opposite
    // of the first order.
    std::vector<Line> reversed(lines.rbegin(), lines.rend());
    // The reference for the comparisons below: clusters in sequence, one thread, one part.
    const std::vector<CsvRow> expected = table(lines, 1);
    ASSERT_GT(expected.size(), 100u);
    std::size_t regionLines = 0;
    for (const CsvRow& row : expected) {
        if (row.at("grouping") != "region" || row.at("indicator") != "WhoLenHtZ < -2") continue;
        ++regionLines;
        const double weight = regionWeight[row.at("group") == "north" ? 0 : 1];
        // weighted_n is the whole weight of the group, not just that of the children below -2, so
        // it must match the sum for the region. The tolerance is relative and leaves room for
        // rounding alone.
        EXPECT_NEAR(std::strtod(row.at("weighted_n").c_str(), nullptr), weight, 1e-12 * weight) << row.at("group");
    }
    EXPECT_EQ(regionLines, 2u);
    // The first pair changes just the division into parts, the second and the last just the order
    // of rows, and the third changes both.
    for (const auto& [ordered, threads] : {std::pair{&lines, 4}, std::pair{&interleaved, 1}, std::pair{&interleaved, 4},
                                           std::pair{&reversed, 1}}) {
        // Groups are listed as their values come; each line is found by its group and indicator.
        std::map<std::string, const CsvRow*> byKey;
        const std::vector<CsvRow> actual = table(*ordered, static_cast<std::size_t>(threads));
        // The map points into actual, which lives to the end of this pass and is not changed after
        // this.
        for (const CsvRow& row : actual) byKey[row.at("grouping") + "|" + row.at("group") + "|" + row.at("indicator")] = &row;
        // A repeated key would make the map smaller. Equal sizes, with each expected key found
        // below, mean that the two tables have the same lines.
        ASSERT_EQ(byKey.size(), expected.size());
        for (const CsvRow& row : expected) {
            const std::string key = row.at("grouping") + "|" + row.at("group") + "|" + row.at("indicator");
            ASSERT_EQ(byKey.count(key), 1u) << key;
            for (const char* number : {"estimate", "standard_error", "lower", "upper", "weighted_n", "unweighted_n"}) {
                const std::string& e = row.at(number);
                const std::string& a = byKey[key]->at(number);
                const std::string what = key + " " + number + ", threads " + std::to_string(threads);
                // strtod reads an empty cell as 0, so a missing number could pass for a zero. If
                // either cell is empty, both must be.
                if (e.empty() || a.empty()) {
                    EXPECT_EQ(e, a) << what;
                    continue;
                }
                const double ev = std::strtod(e.c_str(), nullptr);
                // Adding in another order changes the last digits, so equality is not asked for.
                // The tolerance is absolute up to 1 and relative above it: 1e-12 for a share,
                // 2e-10 for a weight of 200.
                EXPECT_NEAR(std::strtod(a.c_str(), nullptr), ev, 1e-12 * std::max(1.0, std::fabs(ev))) << what;
            }
        }
    }
}

}  // namespace
}  // namespace somatrix
