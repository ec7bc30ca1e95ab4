// survey_reference_test.cpp - prevalence tables of somatrix score against those of R's survey package on the
// same samples (tests/prevalence/data, made by generate_expected.R): every estimate, standard error, limit,
// weighted and unweighted N and degrees of freedom within 1e-9 relative, one thread and many.
#include "csv_table.h"
#include "score_command.h"
#include "score_options.h"
#include "interval_t.h"
#include "temp_directory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace somatrix {
namespace {

constexpr double kRelativeTolerance = 1e-9;
const std::string kData = SOMATRIX_PREVALENCE_DATA;

struct ReferenceCase {
    const char* sample;
    const char* expected;
    std::vector<std::string> options;
};

const ReferenceCase kCases[] = {
    {"who_designed_sample.csv", "who_designed_expected.csv",
     {"--reference", "who", "--sample-weight", "weight_factor", "--cluster", "cluster", "--strata", "stratum", "--by",
      "region"}},
    {"who_plain_sample.csv", "who_plain_expected.csv", {"--reference", "who", "--by", "region"}},
    {"who_plain_sample.csv", "who_plain_strata_expected.csv",
     {"--reference", "who", "--strata", "stratum", "--by", "region"}},
    {"nhanes_sample.csv", "nhanes_expected.csv",
     {"--sample-weight", "WTMEC2YR", "--cluster", "SDMVPSU", "--strata", "SDMVSTRA"}},
};

const char* const kNumbers[] = {"estimate", "standard_error", "lower",     "upper",
                                "weighted_n", "unweighted_n",  "degrees_of_freedom"};

class SurveyReference : public TempDirectoryTest {
protected:
    // The prevalence table of a sample; partBytes small makes many parts, each summed on its own and merged.
    std::string Table(const ReferenceCase& c, std::size_t threads, std::size_t partBytes) {
        std::vector<std::string> arguments = {"score", kData + "/" + c.sample, "-o", Path("out.csv"), "--prevalence",
                                              Path("prevalence.csv")};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        std::vector<char*> argv;
        for (std::string& argument : arguments) argv.push_back(argument.data());
        ScoreOptions options;
        EXPECT_EQ(ParseScoreOptions(static_cast<int>(argv.size()), argv.data(), options), "");
        options.threads = threads;
        options.partInputBytes = partBytes;
        testing::internal::CaptureStderr();
        const int status = RunScore(options);
        testing::internal::GetCapturedStderr();
        EXPECT_LE(status, 1);
        return ReadFile(Path("prevalence.csv"));
    }
};

void ExpectClose(const std::string& expected, const std::string& actual, const std::string& what) {
    if (expected.empty() || actual.empty()) {
        EXPECT_EQ(expected, actual) << what;
        return;
    }
    const double e = std::strtod(expected.c_str(), nullptr);
    const double a = std::strtod(actual.c_str(), nullptr);
    const double scale = std::fabs(e) > 1e-12 ? std::fabs(e) : 1.0;
    EXPECT_LE(std::fabs(a - e) / scale, kRelativeTolerance) << what << ": R " << expected << ", somatrix " << actual;
}

void ExpectTablesMatch(const std::string& expectedText, const std::string& actualText) {
    const std::vector<CsvRow> expected = ReadCsvTable(expectedText);
    const std::vector<CsvRow> actual = ReadCsvTable(actualText);
    ASSERT_GT(expected.size(), 100u);
    std::map<std::string, const CsvRow*> byKey;
    for (const CsvRow& row : actual) byKey[row.at("grouping") + "|" + row.at("group") + "|" + row.at("indicator")] = &row;
    for (const CsvRow& row : expected) {
        const std::string key = row.at("grouping") + "|" + row.at("group") + "|" + row.at("indicator");
        const auto found = byKey.find(key);
        ASSERT_NE(found, byKey.end()) << key;
        for (const char* number : kNumbers) ExpectClose(row.at(number), found->second->at(number), key + " " + number);
    }
}

TEST_F(SurveyReference, EveryEstimateErrorAndLimitIsThePackagesOnOneThreadAndMany) {
    for (const ReferenceCase& c : kCases) {
        SCOPED_TRACE(c.expected);
        const std::string expected = ReadFile(kData + "/" + c.expected);
        ExpectTablesMatch(expected, Table(c, 1, 256 * 1024));
        const std::string parallel = Table(c, 4, 2048);
        ExpectTablesMatch(expected, parallel);
        // Parts are summed and merged in an order that does not depend on which thread took which.
        EXPECT_EQ(Table(c, 4, 2048), parallel);
    }
}

// The WHO Reference 2007 adds scores from 61 months; under five years its rows are scored by the WHO's
// standards as with --reference who, and the prevalence tables are those of the standards: the same doubles on
// one thread. On many, a record's wider output makes parts of fewer records, whose sums are added in other
// groupings: the same numbers to rounding.
TEST_F(SurveyReference, TheWho2007ReferenceGivesTheWhoTablesOnTheSameRows) {
    std::size_t compared = 0;
    for (const ReferenceCase& c : kCases) {
        if (c.options.size() < 2 || c.options[1] != "who") continue;
        SCOPED_TRACE(c.expected);
        ReferenceCase with2007 = c;
        with2007.options[1] = "who-2007";
        const std::string table = Table(c, 1, 256 * 1024);
        EXPECT_EQ(Table(with2007, 1, 256 * 1024), table);
        ExpectTablesMatch(table, Table(with2007, 4, 2048));
        ExpectTablesMatch(ReadFile(kData + "/" + c.expected), table);
        ++compared;
    }
    EXPECT_EQ(compared, 3u);
}

TEST(StudentT, QuantilesAreRs) {
    const std::vector<CsvRow> rows =
        ReadCsvTable(TempDirectoryTest::ReadFileText(kData + "/student_t_expected.csv"));
    ASSERT_FALSE(rows.empty());
    for (const CsvRow& row : rows) {
        const double df = std::strtod(row.at("df").c_str(), nullptr);
        const double expected = std::strtod(row.at("t").c_str(), nullptr);
        EXPECT_NEAR(StudentTUpperQuantile(0.025, df), expected, 1e-13 * expected) << "df " << row.at("df");
    }
    EXPECT_TRUE(std::isnan(StudentTUpperQuantile(0.025, 0.0)));
    EXPECT_TRUE(std::isnan(StudentTUpperQuantile(0.0, 10.0)));
    EXPECT_EQ(StudentTUpperQuantile(0.5, 10.0), 0.0);
}

}  // namespace
}  // namespace somatrix
