// who_survey_test.cpp - the WHO's example survey (igrowup), with position and oedema, scored as the WHO's
// software scores it: every Z-score to its two decimals and every flag, for the charts Somatrix has.
#include "score_command_run.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace somatrix {
namespace {

// One WHO indicator: its Z-score and flag columns in the survey, and the columns Somatrix writes them in
// (weight-for-length/height in two, one of which is empty on each row).
struct Indicator {
    const char* whoZ;
    const char* whoFlag;
    std::vector<std::string> ourZ;
    std::vector<std::string> ourFlag;
    std::size_t scores;  // the rows the WHO scored
};

const Indicator kIndicators[] = {
    {"zwei", "fwei", {"WhoWtZ"}, {"WhoWtBiv"}, 489},
    {"zlen", "flen", {"WhoLenHtZ"}, {"WhoLenHtBiv"}, 475},
    {"zbmi", "fbmi", {"WhoBmiZ"}, {"WhoBmiBiv"}, 468},
    {"zwfl", "fwfl", {"WhoWtLenZ", "WhoWtHtZ"}, {"WhoWtLenBiv", "WhoWtHtBiv"}, 467},
    {"zhc", "fhc", {"WhoOFCZ"}, {"WhoOFCBiv"}, 94},
    {"zac", "fac", {"WhoArmZ"}, {"WhoArmBiv"}, 446},
    {"zts", "fts", {"WhoTricepsZ"}, {"WhoTricepsBiv"}, 443},
    {"zss", "fss", {"WhoSubscapularZ"}, {"WhoSubscapularBiv"}, 436},
};

// The one non-empty cell of the columns, or "".
std::string Cell(const ScoredTable& table, std::size_t r, const std::vector<std::string>& names) {
    std::string found;
    for (const std::string& name : names) {
        const std::string cell = table.Cell(r, name);
        if (!cell.empty()) {
            EXPECT_TRUE(found.empty()) << "row " << r << ": two of " << names[0] << "...";
            found = cell;
        }
    }
    return found;
}

// Stata's round(z, 0.01): hundredths, halves up.
long long Hundredths(double z) { return static_cast<long long>(std::floor(z * 100.0 + 0.5)); }

class WhoSurvey : public ScoreCommand {
protected:
    static std::string SurveyPath() { return std::string(SOMATRIX_SCORE_DATA_DIR) + "/who_igrowup_survey_z.csv"; }

    // Scores the survey and compares each indicator's scores and flags with the WHO's, row by row.
    void ExpectTheWhosScores(std::vector<std::string> options) {
        std::vector<std::string> arguments = {"score", SurveyPath(), "-o", Path("out.csv"), "--reference", "who"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        const CommandRun run = RunArguments(arguments);
        ASSERT_EQ(run.status, 0) << run.errors;
        const ScoredTable out(run.output);
        ASSERT_EQ(out.Records(), 498u);
        // The WHO leaves weight-for-age, weight-for-length/height and BMI-for-age empty for its six
        // oedematous children, and the summary counts them.
        EXPECT_NE(run.errors.find("6 rows have oedema"), std::string::npos) << run.errors;
        for (const Indicator& indicator : kIndicators) {
            std::size_t compared = 0;
            for (std::size_t r = 0; r < out.Records(); ++r) {
                const std::string id = out.Cell(r, "id");
                const std::string whoZ = out.Cell(r, indicator.whoZ);
                const std::string whoFlag = out.Cell(r, indicator.whoFlag);
                const std::string ourZ = Cell(out, r, indicator.ourZ);
                const std::string ourFlag = Cell(out, r, indicator.ourFlag);
                ASSERT_EQ(ourZ.empty(), whoZ.empty()) << indicator.whoZ << " of id " << id << ": " << ourZ;
                ASSERT_EQ(ourFlag.empty(), whoFlag.empty()) << indicator.whoFlag << " of id " << id;
                if (whoZ.empty()) continue;
                ++compared;
                EXPECT_EQ(Hundredths(std::strtod(ourZ.c_str(), nullptr)), std::llround(std::strtod(whoZ.c_str(), nullptr) * 100.0))
                    << indicator.whoZ << " of id " << id << ": " << ourZ << ", the WHO's " << whoZ;
                // The WHO's flag is 1 beyond its limits either way; ours says which way.
                EXPECT_EQ(ourFlag == "0" ? "0" : "1", whoFlag) << indicator.whoFlag << " of id " << id;
            }
            EXPECT_EQ(compared, indicator.scores) << indicator.whoZ;
        }
    }
};

TEST_F(WhoSurvey, ScoresAsTheWhosSoftwareFromTheAgeInDays) { ExpectTheWhosScores({}); }

TEST_F(WhoSurvey, ScoresAsTheWhosSoftwareFromTheAgeInMonths) {
    ExpectTheWhosScores({"--age", "agemons", "--age-unit", "months"});
}

// The position's 0.7 cm is what the WHO's clenhei holds: scoring clenhei without the position (the height
// column read as a length under 24 months and as a height from 24) gives the same scores, to clenhei's
// single precision; 0.7 cm would move a score by 0.1 or more.
TEST_F(WhoSurvey, ThePositionMovesTheHeightAsTheWhosClenhei) {
    const CommandRun withPosition =
        RunArguments({"score", SurveyPath(), "-o", Path("out.csv"), "--reference", "who"});
    ASSERT_EQ(withPosition.status, 0) << withPosition.errors;
    const ScoredTable scored(withPosition.output);
    std::string moved = "id,gender,agedays,height,weight\n";
    std::size_t differing = 0;
    for (std::size_t r = 0; r < scored.Records(); ++r) {
        moved += scored.Cell(r, "id") + "," + scored.Cell(r, "gender") + "," + scored.Cell(r, "agedays") + "," +
                 scored.Cell(r, "clenhei") + "," + scored.Cell(r, "weight") + "\n";
        if (scored.Cell(r, "clenhei") != scored.Cell(r, "height")) ++differing;
    }
    EXPECT_EQ(differing, 47u);  // 2 standing heights before day 731, 45 lying lengths from day 731
    const ScoredTable unmoved(Run(moved, {"--reference", "who"}).output);
    for (std::size_t r = 0; r < scored.Records(); ++r) {
        for (const char* column : {"WhoLenHtZ", "WhoBmiZ", "WhoWtLenZ", "WhoWtHtZ"}) {
            // The oedematous rows keep their BMI and weight-for-length/height here, and have none there.
            if (scored.Cell(r, "oedema") == "y" && std::string(column) != "WhoLenHtZ") continue;
            const std::string ours = scored.Cell(r, column);
            const std::string theirs = unmoved.Cell(r, column);
            ASSERT_EQ(ours.empty(), theirs.empty()) << column << " of id " << scored.Cell(r, "id");
            // clenhei is a single-precision number: its last digits are not the double's ± 0.7.
            if (!ours.empty()) {
                EXPECT_NEAR(std::stod(ours), std::stod(theirs), 1e-5) << column << " of id " << scored.Cell(r, "id");
            }
        }
    }
}

}  // namespace
}  // namespace somatrix
