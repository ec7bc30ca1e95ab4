// gestation_test.cpp - score with a gestational age: a neonatal follow-up file (birth and visit dates,
// gestations, weights, lengths, head circumferences) scored at each visit's corrected age, before
// term-equivalent age on the postnatal preterm standard, at birth for size; the rule's edges (36+6 against
// 37+0, 23.99 against 24 months), --no-correction, --correct-until, --gestation-unit and bad gestations.
#include "age_months.h"
#include "growth_calculator.h"
#include "intergrowth.h"
#include "iso_date.h"
#include "score_command_run.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace somatrix {
namespace {

// The follow-up of a girl born at 28+0 from birth to past 24 months, a boy born at 36+6 (corrected) and one
// at 37+0 (not), each at birth and at six months.
constexpr const char* kFollowUp =
    "id,sex,birth_date,visit_date,ga,weight,length,head\n"
    "1,F,2024-01-10,2024-01-10,28+0,0.785,35.0,25.0\n"
    "1,F,2024-01-10,2024-03-06,28+0,1.90,41.5,30.5\n"
    "1,F,2024-01-10,2024-04-17,28+0,2.90,46.0,33.0\n"
    "1,F,2024-01-10,2024-10-17,28+0,6.10,61.0,40.5\n"
    "1,F,2024-01-10,2026-01-09,28+0,10.9,83.0,46.0\n"
    "1,F,2024-01-10,2026-01-10,28+0,10.9,83.0,46.0\n"
    "2,M,2024-02-01,2024-02-01,36+6,2.60,46.0,32.5\n"
    "2,M,2024-02-01,2024-08-01,36+6,7.20,65.0,42.5\n"
    "3,M,2024-02-01,2024-02-01,37+0,3.00,48.0,33.5\n"
    "3,M,2024-02-01,2024-08-01,37+0,7.60,67.0,43.5\n";

using Record = std::map<std::string, std::string>;

std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> fields;
    std::stringstream stream(line);
    std::string field;
    while (std::getline(stream, field, ',')) fields.push_back(field);
    if (!line.empty() && line.back() == ',') fields.emplace_back();
    return fields;
}

std::vector<Record> Records(const std::string& csv) {
    std::stringstream stream(csv);
    std::string line;
    std::getline(stream, line);
    const std::vector<std::string> header = Split(line);
    std::vector<Record> records;
    while (std::getline(stream, line)) {
        const std::vector<std::string> fields = Split(line);
        Record record;
        for (std::size_t i = 0; i < header.size(); ++i) record[header[i]] = i < fields.size() ? fields[i] : "";
        records.push_back(record);
    }
    return records;
}

double AgeOf(const Record& r) {
    std::int64_t birth = 0;
    std::int64_t visit = 0;
    EXPECT_TRUE(ReadIsoDate(r.at("birth_date"), birth) && ReadIsoDate(r.at("visit_date"), visit));
    return AgeMonthsBetween(birth, visit);
}

int GestationDayOf(const Record& r) {
    const std::string& ga = r.at("ga");
    const std::size_t plus = ga.find('+');
    return std::stoi(ga.substr(0, plus)) * 7 + std::stoi(ga.substr(plus + 1));
}

class Gestation : public ScoreCommand {};

// Each visit at the age the rule gives: the charts at the corrected age, the preterm standard before term at
// the postmenstrual age, the newborn's size at birth; the other columns empty where they do not apply.
TEST_F(Gestation, ScoresEachVisitOfAFollowUpAtTheRulesAge) {
    const CommandRun run = Run(kFollowUp);
    ASSERT_EQ(run.status, 0) << run.errors;
    const GrowthCalculator c;
    const std::vector<Record> records = Records(run.output);
    ASSERT_EQ(records.size(), 10u);
    int corrected = 0;
    int preterm = 0;
    for (const Record& r : records) {
        const HostBool male = r.at("sex") == "M";
        const double age = AgeOf(r);
        const int day = GestationDayOf(r);
        const double weight = std::stod(r.at("weight"));
        const double length = std::stod(r.at("length"));
        const double head = std::stod(r.at("head"));
        const double rule = c.CorrectedAgeMonths(age, day / 7, day % 7);
        SCOPED_TRACE(r.at("id") + " at " + std::to_string(age) + " months");
        EXPECT_EQ(r.at("CorrectedAgeMonths"), Text(rule));
        corrected += rule != age;
        if (rule < 0) {
            ++preterm;
            const double pma = (day + age * 30.4375) / 7;
            EXPECT_EQ(r.at("IgPretermWtZ"), Text(c.IgPretermWtZ(male, pma, weight)));
            EXPECT_EQ(r.at("IgPretermLenPercentile"), Text(c.IgPretermLenPercentile(male, pma, length)));
            EXPECT_EQ(r.at("IgPretermHCZ"), Text(c.IgPretermHCZ(male, pma, head)));
            EXPECT_EQ(r.at("WtZ"), "");
        } else {
            EXPECT_EQ(r.at("WtZ"), Text(c.WtZ(male, rule, weight)));
            EXPECT_EQ(r.at("OFCZ"), Text(c.OFCZ(male, rule, head)));
            EXPECT_EQ(r.at("LenZ"), rule < 36 ? Text(c.LenZ(male, rule, length)) : "");
            EXPECT_EQ(r.at("IgPretermWtZ"), "");
        }
        if (age == 0) {
            EXPECT_EQ(r.at("IgBirthWtZ"), Text(c.IgBirthWtZ(male, day / 7, day % 7, weight)));
            EXPECT_EQ(r.at("IgBirthWtPercentile"), Text(c.IgBirthWtPercentile(male, day / 7, day % 7, weight)));
            EXPECT_EQ(r.at("IgSizeForGA"), Text(c.IgSizeForGA(male, day / 7, day % 7, weight)));
            EXPECT_EQ(r.at("IgBirthLenZ"), Text(c.IgBirthLenZ(male, day / 7, day % 7, length)));
            EXPECT_EQ(r.at("IgBirthHCPercentile"), Text(c.IgBirthHCPercentile(male, day / 7, day % 7, head)));
        } else {
            EXPECT_EQ(r.at("IgBirthWtZ"), "");
        }
    }
    // The edges: the girl's visit the day before 24 months is corrected and the one at 24 is not; the boy
    // born at 36+6 is corrected at six months, the one born at 37+0 is not.
    EXPECT_LT(AgeOf(records[4]), 24.0);
    EXPECT_NE(records[4].at("CorrectedAgeMonths"), Text(AgeOf(records[4])));
    EXPECT_GE(AgeOf(records[5]), 24.0);
    EXPECT_EQ(records[5].at("CorrectedAgeMonths"), Text(AgeOf(records[5])));
    EXPECT_NE(records[7].at("CorrectedAgeMonths"), Text(AgeOf(records[7])));
    EXPECT_EQ(records[9].at("CorrectedAgeMonths"), Text(AgeOf(records[9])));
    EXPECT_EQ(corrected, 7);
    EXPECT_EQ(preterm, 3);
    EXPECT_NE(run.errors.find("7 rows were scored at the age corrected for preterm birth"), std::string::npos)
        << run.errors;
    EXPECT_NE(run.errors.find("3 rows are before term-equivalent age: scored on the INTERGROWTH-21st"),
              std::string::npos)
        << run.errors;
}

TEST_F(Gestation, NoCorrectionAndCorrectUntilChangeTheRule) {
    const GrowthCalculator c;
    const CommandRun plain = Run(kFollowUp, {"--no-correction"});
    ASSERT_EQ(plain.status, 0) << plain.errors;
    for (const Record& r : Records(plain.output)) {
        EXPECT_EQ(r.at("CorrectedAgeMonths"), Text(AgeOf(r)));
        EXPECT_EQ(r.at("WtZ"), Text(c.WtZ(r.at("sex") == "M", AgeOf(r), std::stod(r.at("weight")))));
        EXPECT_EQ(r.at("IgPretermWtZ"), "");
    }
    // Corrected until 36 months, the girl's visit at 24 months is corrected too.
    const std::vector<Record> longer = Records(Run(kFollowUp, {"--correct-until", "36"}).output);
    EXPECT_EQ(longer[5].at("CorrectedAgeMonths"), Text(CorrectedAge(AgeOf(longer[5]), 196, 36)));
    EXPECT_EQ(Run(kFollowUp, {"--correct-until", "x"}).status, 2);
    // The WHO's charts are read at the corrected age too.
    for (const Record& r : Records(Run(kFollowUp, {"--reference", "who"}).output)) {
        const int day = GestationDayOf(r);
        const double rule = c.CorrectedAgeMonths(AgeOf(r), day / 7, day % 7);
        EXPECT_EQ(r.at("WhoWtZ"), rule < 0 ? "" : Text(c.WhoWtZ(r.at("sex") == "M", rule, std::stod(r.at("weight")))));
    }
    // --scores intergrowth: the corrected age and the INTERGROWTH-21st columns alone.
    const std::string chosen = Run(kFollowUp, {"--scores", "intergrowth"}).output;
    EXPECT_EQ(chosen.substr(0, chosen.find('\n')),
              "id,sex,birth_date,visit_date,ga,weight,length,head,CorrectedAgeMonths,IgBirthWtZ,IgBirthWtPercentile,"
              "IgSizeForGA,IgBirthLenZ,IgBirthLenPercentile,IgBirthHCZ,IgBirthHCPercentile,IgPretermWtZ,"
              "IgPretermWtPercentile,IgPretermLenZ,IgPretermLenPercentile,IgPretermHCZ,IgPretermHCPercentile");
    EXPECT_EQ(Run(kFollowUp, {"--correct-until", "24", "--no-correction"}).status, 2);
}

// A gestation in days, in decimal weeks, and as weeks+days; texts that are none of them, or outside 24+0 to
// 42+6, are field errors and leave the gestation's columns empty.
TEST_F(Gestation, ReadsDaysDecimalWeeksAndWeeksPlusDays) {
    const GrowthCalculator c;
    const std::string days = "sex,age_months,ga_days,weight\nM,0,240,2.4\n";
    const std::vector<Record> byDays = Records(Run(days).output);
    EXPECT_EQ(byDays[0].at("IgBirthWtZ"), Text(c.IgBirthWtZ(1, 34, 2, 2.4)));
    const std::string weeks = "sex,age_months,gestation_weeks,weight\nM,0,34.3,2.4\nM,0,34+2,2.4\nM,0,240,2.4\n";
    const CommandRun run = Run(weeks, {"--gestation-unit", "weeks"});
    const std::vector<Record> byWeeks = Records(run.output);
    EXPECT_EQ(byWeeks[0].at("IgBirthWtZ"), Text(c.IgBirthWtZ(1, 34, 2, 2.4)));  // 240.1 days: 34+2
    EXPECT_EQ(byWeeks[1].at("IgBirthWtZ"), Text(c.IgBirthWtZ(1, 34, 2, 2.4)));
    EXPECT_EQ(byWeeks[2].at("IgBirthWtZ"), "");  // 240 weeks
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find("a gestational age outside 24+0 to 42+6"), std::string::npos) << run.errors;
    const CommandRun bad = Run("sex,age_months,ga,weight\nM,0,34+7,2.4\nF,0,thirty,2.4\n");
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.errors.find("not a gestational age"), std::string::npos) << bad.errors;
    // A file of births without an age: the newborn's size.
    const std::vector<Record> births = Records(Run("sex,ga,weight\nF,28+0,0.785\n").output);
    EXPECT_EQ(births[0].at("IgSizeForGA"), "1");
    EXPECT_EQ(Run("sex,age_months,weight\nM,1,4\n", {"--gestation-unit", "days"}).status, 2);
}

}  // namespace
}  // namespace somatrix
