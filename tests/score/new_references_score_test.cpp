// new_references_score_test.cpp - `somatrix score` with the WHO Reference 2007 (--reference who-2007, from 61
// months where the 2006 standard's columns end), the WHO's arm circumference and skinfolds (found by their
// header names, with every reference), the CDC's BMI forms and the mid-parental height.
#include "growth_calculator.h"
#include "score_command_run.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace somatrix {
namespace {

const GrowthCalculator kCalculator;

std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, ',');) fields.push_back(field);
    if (!line.empty() && line.back() == ',') fields.emplace_back();
    return fields;
}

// A comma-separated output without quotes: the cell of a column by its header name, "(none)" without one.
struct Table {
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> records;

    explicit Table(const std::string& csv) {
        std::istringstream in(csv);
        std::string line;
        std::getline(in, line);
        header = Fields(line);
        while (std::getline(in, line)) records.push_back(Fields(line));
    }
    std::string Cell(std::size_t r, const std::string& name) const {
        for (std::size_t c = 0; c < header.size(); ++c) {
            if (header[c] == name) return c < records.at(r).size() ? records.at(r)[c] : "";
        }
        return "(none)";
    }
};

// Rows at 60.99 months (the 2006 standard's last day), 61 (the 2007 reference's first), 150 (no 2007 weight),
// 228 and 228.01 months.
TEST_F(ScoreCommand, Who2007ScoresFrom61MonthsBesideThe2006Standard) {
    const CommandRun run = Run("sex,agemos,height,weight\nM,60.99,110.2,18.5\nM,61,110.2647,18.5\nF,150,150,40\n"
                               "F,228,163,56\nF,228.01,163,56\n",
                               {"--reference", "who-2007"});
    ASSERT_EQ(run.status, 0) << run.errors;
    const Table table(run.output);
    EXPECT_EQ(table.Cell(0, "WhoLenHtZ"), Text(kCalculator.WhoLenHtZ(1, 60.99, 110.2)));
    EXPECT_EQ(table.Cell(0, "Who2007HtZ"), "");
    EXPECT_EQ(table.Cell(1, "WhoLenHtZ"), "");
    EXPECT_EQ(table.Cell(1, "Who2007HtZ"), "0");
    EXPECT_EQ(table.Cell(1, "Who2007HtPercentile"), "50");
    EXPECT_EQ(table.Cell(1, "Who2007WtZ"), Text(kCalculator.Who2007WtZ(1, 61, 18.5)));
    EXPECT_EQ(table.Cell(1, "Who2007BmiZ"), Text(kCalculator.Who2007BmiZ(1, 61, kCalculator.BmiCompute(110.2647, 18.5))));
    EXPECT_EQ(table.Cell(2, "Who2007HtZ"), Text(kCalculator.Who2007HtZ(0, 150, 150)));
    EXPECT_EQ(table.Cell(2, "Who2007HtBiv"), "0");
    EXPECT_EQ(table.Cell(2, "Who2007WtZ"), "");  // no weight-for-age past 120 months
    EXPECT_EQ(table.Cell(2, "Who2007BmiPercentile"), Text(kCalculator.Who2007BmiPercentile(0, 150, 40 / 2.25)));
    EXPECT_EQ(table.Cell(3, "Who2007HtZ"), Text(kCalculator.Who2007HtZ(0, 228, 163)));
    EXPECT_EQ(table.Cell(4, "Who2007HtZ"), "");
    EXPECT_NE(run.errors.find("Who2007WtZ: 4 rows are outside the ages of its reference, 61 to 120 months"),
              std::string::npos)
        << run.errors;
    // Only where asked for.
    EXPECT_EQ(Table(Run("sex,agemos,height\nM,61,110\n", {"--reference", "who"}).output).Cell(0, "Who2007HtZ"),
              "(none)");
}

// Arm circumference and skinfolds under any of their names, with the CDC's charts and the WHO's alike; a
// Z-score beyond 5 flagged.
TEST_F(ScoreCommand, ArmAndSkinfoldsAreFoundByTheirNames) {
    const std::vector<std::vector<std::string>> names = {
        {"muac", "triceps", "subscapular"}, {"armc", "tsf", "ssf"}, {"MUAC (cm)", "tri", "sub"}};
    for (const std::vector<std::string>& n : names) {
        for (const char* reference : {"cdc", "who", "cdc-who"}) {
            const CommandRun run = Run("sex,agemos," + n[0] + "," + n[1] + "," + n[2] + "\nF,56.39,22.6,24.8,18.2\n"
                                       "M,8.84,14,9,3.8\nM,30,40,9,6\nM,2.9,14,9,7\n",
                                       {"--reference", reference});
            ASSERT_EQ(run.status, 0) << run.errors;
            const Table table(run.output);
            EXPECT_EQ(table.Cell(0, "WhoArmZ"), Text(kCalculator.WhoArmZ(0, 56.39, 22.6))) << n[0] << reference;
            EXPECT_EQ(table.Cell(0, "WhoTricepsPercentile"), Text(kCalculator.WhoTricepsPercentile(0, 56.39, 24.8)));
            EXPECT_EQ(table.Cell(1, "WhoSubscapularZ"), Text(kCalculator.WhoSubscapularZ(1, 8.84, 3.8)));
            EXPECT_EQ(table.Cell(1, "WhoSubscapularBiv"), "0");
            EXPECT_EQ(table.Cell(2, "WhoArmBiv"), "1");  // 40 cm at 30 months
            EXPECT_EQ(table.Cell(3, "WhoArmZ"), "");     // day 88, before the tables
        }
    }
}

TEST_F(ScoreCommand, BmiFormsOfTheCdcBesideTheExtendedBmi) {
    const CommandRun run = Run("sex,agemos,bmi\nM,24,16.57502768\nM,24,23.3\nF,18,16\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    const Table table(run.output);
    EXPECT_EQ(table.Cell(0, "BmiPctMedian"), "100");
    EXPECT_EQ(table.Cell(0, "BmiDistMedian"), "0");
    EXPECT_EQ(table.Cell(0, "BmiCategory"), "2");
    EXPECT_EQ(table.Cell(1, "BmiPctMedian"), Text(kCalculator.BmiPctMedian(1, 24, 23.3)));
    EXPECT_EQ(table.Cell(1, "BmiDistMedian"), Text(kCalculator.BmiDistMedian(1, 24, 23.3)));
    EXPECT_EQ(table.Cell(1, "BmiCategory"), "5");
    EXPECT_EQ(table.Cell(2, "BmiCategory"), "");  // under 2 years
}

TEST_F(ScoreCommand, MidParentalHeightFromTheParentsColumns) {
    const CommandRun run = Run("sex,father_height,mother\nM,70,165\nF,70.87,65\nF,,160\n", {"--father-unit", "in"});
    ASSERT_EQ(run.status, 0) << run.errors;
    const Table table(run.output);
    EXPECT_EQ(table.Cell(0, "MidParentalHeight"), Text(kCalculator.MidParentalHeight(1, 70 * 2.54, 165)));
    EXPECT_EQ(table.Cell(0, "MidParentalHtZ"), Text(kCalculator.MidParentalHtZ(1, 70 * 2.54, 165)));
    EXPECT_EQ(table.Cell(1, "MidParentalHeight"), Text(kCalculator.MidParentalHeight(0, 70.87 * 2.54, 65)));
    EXPECT_EQ(table.Cell(2, "MidParentalHeight"), "");
}

}  // namespace
}  // namespace somatrix
