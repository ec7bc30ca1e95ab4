// score_vs_eval_test.cpp - every cell of `somatrix score` is the text `somatrix eval` prints for the same call.
#include "temp_directory.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One child as the CSV has it and as a formula takes it.
struct Child {
    const char* sexCode;  // in the CSV
    const char* isMale;   // in the formula
    const char* age;      // months
    const char* height;
    const char* weight;
    const char* head;
    const char* length;
    const char* sbp;
    const char* dbp;
    const char* hr;
    const char* rr;
};

// The edges of the charts and the references: 0, 24, 36, 48 and 240 months, either side.
const Child kChildren[] = {
    {"M", "TRUE", "0", "49", "3.530203168", "34.5", "49.98888408", "70", "40", "140", "40"},
    {"female", "FALSE", "0", "48", "3.2", "34.7115617", "49", "68", "38", "150", "45"},
    {"1", "TRUE", "12", "75", "9.6", "46", "76", "90", "50", "120", "35"},
    {"2", "FALSE", "23.999", "85", "11.5", "47.5", "86", "95", "55", "110", "30"},
    {"boy", "TRUE", "24", "86.45220101", "12", "48.5", "87", "100", "60", "105", "28"},
    {"Girl", "FALSE", "35.9", "95", "13.9", "49", "96", "100", "62", "100", "30"},
    {"TRUE", "TRUE", "36", "95", "13.51", "49.5", "96", "100", "62", "100", "25"},
    {"false", "FALSE", "36.0001", "94", "13.51", "48.9", "95", "99", "61", "100", "25"},
    {"m", "TRUE", "47.9", "102", "16", "50", "103", "102", "63", "100", "25"},
    {"F", "FALSE", "48", "102", "16", "50", "103", "102", "63", "100", "25"},
    {"M", "TRUE", "60", "110", "19.6", "51", "111", "105", "65", "110", "22"},
    {"F", "FALSE", "72", "115", "20.5", "51.5", "116", "104", "65", "95", "21"},
    {"M", "TRUE", "120", "138.61884085", "32", "53", "139", "112.91048", "61.01217", "100", "18"},
    {"F", "FALSE", "150", "150", "40", "54", "151", "120", "70", "85", "18"},
    {"M", "TRUE", "240", "176", "70", "56", "177", "120", "75", "70", "15"},
    {"M", "TRUE", "300", "176", "72", "56", "177", "120", "75", "70", "15"},
    {"F", "FALSE", "1000", "165", "60", "55", "166", "118", "72", "72", "14"},
    {"M", "TRUE", "60", "5", "200", "50", "100", "300", "200", "300", "100"},
};

// Values no person has: measurements of 0 or below, an age below 0, a heart rate of 400. They are
// missing values for the scores: every score that needs one is empty, even with --sentinels.
const Child kImplausibleChildren[] = {
    {"M", "TRUE", "60", "-1", "-2", "-3", "-4", "0", "-5", "0", "-3"},
    {"F", "FALSE", "-0.01", "100", "15", "50", "100", "100", "60", "100", "30"},
    {"M", "TRUE", "60", "5", "200", "50", "100", "300", "200", "400", "100"},
};

const char* const kHeader = "sex,age,height,weight,head,length,sbp,dbp,hr,rr";
const char* const kScoreHeader = "BmiCompute,BmiZ,BmiPercentile,BmiExtZ,BmiExtPercentile,BmiPct95,BmiModZ,BmiBiv,"
                                 "HtZ,HtPercentile,HtModZ,HtBiv,LenZ,LenPercentile,LenModZ,LenBiv,"
                                 "WtZ,WtPercentile,WtModZ,WtBiv,WtLenZ,WtLenPercentile,WtLenModZ,WtLenBiv,"
                                 "WtHtZ,WtHtPercentile,WtHtModZ,WtHtBiv,OFCZ,OFCPercentile,OFCModZ,OFCBiv,"
                                 "BPZ_systolic,BPZ_diastolic,BPI,BP2017Z_systolic,BP2017Z_diastolic,"
                                 "BP2017Percentile_systolic,BP2017Percentile_diastolic,BP2017Stage,HRZ,RRZ";

// The 2017 AAP tables hold 1 to 17 years and no other age, which --extrapolate leaves empty too.
bool Outside2017Tables(const char* ageMonths) {
    const double age = std::strtod(ageMonths, nullptr);
    return !(age >= 12 && age < 216);
}

// The CDC's cut-offs for a biologically implausible value, on the modified Z-score of each measure.
struct CutOffs {
    double low, high;
};
constexpr CutOffs kWeightCutOffs{-5, 8};
constexpr CutOffs kHeightCutOffs{-5, 4};
constexpr CutOffs kWeightForLengthCutOffs{-4, 8};
constexpr CutOffs kBmiCutOffs{-4, 8};
constexpr CutOffs kHeadCutOffs{-5, 5};

// A flag cell after its modified Z-score's: -1 below the low cut-off, 1 above the high one, else 0; where
// the modified Z-score is rejected, so is the flag.
std::string FlagText(const std::string& modifiedZ, CutOffs cutOffs) {
    const double z = std::strtod(modifiedZ.c_str(), nullptr);
    if (z <= -10000.0) return modifiedZ;
    return z < cutOffs.low ? "-1" : z > cutOffs.high ? "1" : "0";
}

class ScoreVersusEval : public somatrix::TempDirectoryTest {
protected:
    // Runs `somatrix ARGUMENTS`; returns its exit status.
    int Somatrix(const std::string& arguments) const {
        const std::string command = "'" + std::string(SOMATRIX_COMMAND) + "' " + arguments + " 2>" + Path("stderr.txt");
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::vector<std::string> Eval(const std::vector<std::string>& formulas) const {
        std::string text;
        for (const std::string& formula : formulas) text += formula + "\n";
        WriteFile(Path("formulas.txt"), text);
        EXPECT_EQ(Somatrix("eval " + Path("formulas.txt") + " >" + Path("results.txt")), 0);
        return Lines(ReadFile(Path("results.txt")));
    }

    static std::vector<std::string> Lines(const std::string& text) {
        std::vector<std::string> lines;
        std::istringstream stream(text);
        for (std::string line; std::getline(stream, line);) lines.push_back(line);
        return lines;
    }

    static std::vector<std::string> Cells(const std::string& line) {
        std::vector<std::string> cells;
        std::size_t start = 0;
        for (std::size_t comma; (comma = line.find(',', start)) != std::string::npos; start = comma + 1) {
            cells.push_back(line.substr(start, comma - start));
        }
        cells.push_back(line.substr(start));
        return cells;
    }
};

std::string Call(const char* name, std::initializer_list<std::string> arguments) {
    std::string call = std::string(name) + "(";
    for (const std::string& argument : arguments) call += (call.back() == '(' ? "" : ", ") + argument;
    return call + ")";
}

// A rejection value of the worksheet functions: InvalidZ or below for a Z-score, InvalidPct, BmiCompute's 0.
// A flag is rejected with its modified Z-score.
bool IsRejected(std::size_t scoreColumn, const std::string& text, bool flag) {
    if (scoreColumn == 0) return text == "0";
    if (flag) return std::strtod(text.c_str(), nullptr) <= -10000.0;
    return text == "-1" || std::strtod(text.c_str(), nullptr) <= -10000.0;
}

TEST_F(ScoreVersusEval, EveryCellIsWhatEvalPrints) {
    std::string csv = std::string(kHeader) + "\n";
    std::vector<std::string> bmiCalls;
    for (const Child& c : kChildren) {
        csv += std::string(c.sexCode) + "," + c.age + "," + c.height + "," + c.weight + "," + c.head + "," +
               c.length + "," + c.sbp + "," + c.dbp + "," + c.hr + "," + c.rr + "\n";
        bmiCalls.push_back(Call("BmiCompute", {c.height, c.weight}));
    }
    WriteFile(Path("in.csv"), csv);
    const std::vector<std::string> bmis = Eval(bmiCalls);
    ASSERT_EQ(bmis.size(), std::size(kChildren));

    // Each score column's call, or for a flag column an empty call and its cut-offs: the flag is read from
    // the modified Z-score just before it.
    constexpr std::size_t kScores = 42;
    constexpr std::size_t kInputs = 10;
    std::vector<std::string> calls;
    std::vector<const CutOffs*> flags;
    std::vector<bool> alwaysEmpty;
    for (std::size_t i = 0; i < std::size(kChildren); ++i) {
        const Child& c = kChildren[i];
        const std::string bmi = bmis[i];
        auto chart = [&](const char* z, const char* percentile, const char* modifiedZ, std::string first,
                         std::string value, const CutOffs& cutOffs) {
            for (const char* name : {z, percentile, modifiedZ}) {
                calls.push_back(Call(name, {c.isMale, first, value}));
                flags.push_back(nullptr);
            }
            calls.push_back("");
            flags.push_back(&cutOffs);
        };
        calls.push_back(Call("BmiCompute", {c.height, c.weight}));
        flags.push_back(nullptr);
        for (const char* name : {"BmiZ", "BmiPercentile", "BmiExtZ", "BmiExtPercentile", "BmiPct95"}) {
            calls.push_back(Call(name, {c.isMale, c.age, bmi}));
            flags.push_back(nullptr);
        }
        calls.push_back(Call("BmiModZ", {c.isMale, c.age, bmi}));
        flags.push_back(nullptr);
        calls.push_back("");
        flags.push_back(&kBmiCutOffs);
        // With a length column the height is a stature.
        chart("HtZ", "HtPercentile", "HtModZ", c.age, c.height, kHeightCutOffs);
        chart("LenZ", "LenPercentile", "LenModZ", c.age, c.length, kHeightCutOffs);
        chart("WtZ", "WtPercentile", "WtModZ", c.age, c.weight, kWeightCutOffs);
        chart("WtLenZ", "WtLenPercentile", "WtLenModZ", c.length, c.weight, kWeightForLengthCutOffs);
        chart("WtHtZ", "WtHtPercentile", "WtHtModZ", c.height, c.weight, kWeightForLengthCutOffs);
        chart("OFCZ", "OFCPercentile", "OFCModZ", c.age, c.head, kHeadCutOffs);
        for (const std::string& call : {Call("BPZ", {c.isMale, c.age, c.height, "TRUE", c.sbp}),
                                        Call("BPZ", {c.isMale, c.age, c.height, "FALSE", c.dbp}),
                                        Call("BPI", {c.isMale, c.age, c.height, c.sbp})}) {
            calls.push_back(call);
            flags.push_back(nullptr);
        }
        alwaysEmpty.resize(calls.size());
        for (const std::string& call : {Call("BP2017Z", {c.isMale, c.age, c.height, "TRUE", c.sbp}),
                                        Call("BP2017Z", {c.isMale, c.age, c.height, "FALSE", c.dbp}),
                                        Call("BP2017Percentile", {c.isMale, c.age, c.height, "TRUE", c.sbp}),
                                        Call("BP2017Percentile", {c.isMale, c.age, c.height, "FALSE", c.dbp}),
                                        Call("BP2017Stage", {c.isMale, c.age, c.height, c.sbp, c.dbp})}) {
            calls.push_back(call);
            flags.push_back(nullptr);
            alwaysEmpty.push_back(Outside2017Tables(c.age));
        }
        for (const std::string& call : {Call("HRZ", {c.age, c.hr}), Call("RRZ", {c.age, c.rr})}) {
            calls.push_back(call);
            flags.push_back(nullptr);
        }
    }
    alwaysEmpty.resize(calls.size());
    ASSERT_EQ(calls.size(), std::size(kChildren) * kScores);
    std::vector<std::string> formulas;
    for (const std::string& call : calls) {
        if (!call.empty()) formulas.push_back(call);
    }
    const std::vector<std::string> printed = Eval(formulas);
    ASSERT_EQ(printed.size(), formulas.size());
    std::vector<std::string> expected;
    for (std::size_t i = 0, next = 0; i < calls.size(); ++i) {
        expected.push_back(flags[i] != nullptr ? FlagText(expected.back(), *flags[i]) : printed[next++]);
    }

    for (const bool keepSentinels : {true, false}) {
        // --exact: eval's text; --extrapolate: every age, as the functions take it.
        ASSERT_EQ(Somatrix("score " + Path("in.csv") + " -o " + Path("out.csv") +
                           " --age-unit months --exact --extrapolate" + (keepSentinels ? " --sentinels" : "")),
                  0)
            << ReadFile(Path("stderr.txt"));
        const std::vector<std::string> lines = Lines(ReadFile(Path("out.csv")));
        ASSERT_EQ(lines.size(), std::size(kChildren) + 1);
        EXPECT_EQ(lines[0], std::string(kHeader) + "," + kScoreHeader);
        for (std::size_t row = 0; row < std::size(kChildren); ++row) {
            const std::vector<std::string> cells = Cells(lines[row + 1]);
            ASSERT_EQ(cells.size(), kInputs + kScores) << lines[row + 1];
            for (std::size_t s = 0; s < kScores; ++s) {
                const std::string& want = expected[row * kScores + s];
                const bool empty = alwaysEmpty[row * kScores + s] ||
                                   (!keepSentinels && IsRejected(s, want, flags[row * kScores + s] != nullptr));
                EXPECT_EQ(cells[kInputs + s], empty ? "" : want)
                    << (flags[row * kScores + s] ? "flag after " + calls[row * kScores + s - 1] : calls[row * kScores + s])
                    << (keepSentinels ? " with --sentinels" : "");
            }
        }
    }
}

TEST_F(ScoreVersusEval, ImplausibleValuesAreMissingForTheScores) {
    std::string csv = std::string(kHeader) + "\n";
    for (const Child& c : kImplausibleChildren) {
        csv += std::string(c.sexCode) + "," + c.age + "," + c.height + "," + c.weight + "," + c.head + "," +
               c.length + "," + c.sbp + "," + c.dbp + "," + c.hr + "," + c.rr + "\n";
    }
    WriteFile(Path("in.csv"), csv);
    ASSERT_EQ(Somatrix("score " + Path("in.csv") + " -o " + Path("out.csv") +
                       " --age-unit months --exact --extrapolate --sentinels"),
              0);
    EXPECT_NE(ReadFile(Path("stderr.txt")).find("3 rows hold a value no person has"), std::string::npos)
        << ReadFile(Path("stderr.txt"));
    const std::vector<std::string> lines = Lines(ReadFile(Path("out.csv")));
    ASSERT_EQ(lines.size(), 4u);
    const std::string inputs1 = "M,60,-1,-2,-3,-4,0,-5,0,-3";
    EXPECT_EQ(lines[1], inputs1 + std::string(42, ','));
    const std::vector<std::string> bmi = Eval({"BmiCompute(100, 15)", "BmiCompute(5, 200)"});
    ASSERT_EQ(bmi.size(), 2u);
    EXPECT_EQ(lines[2], "F,-0.01,100,15,50,100,100,60,100,30," + bmi[0] + std::string(41, ','));
    const std::string b = bmi[1];
    const std::vector<std::string> third = Eval({
        "BmiZ(TRUE, 60, " + b + ")", "BmiPercentile(TRUE, 60, " + b + ")", "BmiExtZ(TRUE, 60, " + b + ")",
        "BmiExtPercentile(TRUE, 60, " + b + ")", "BmiPct95(TRUE, 60, " + b + ")", "BmiModZ(TRUE, 60, " + b + ")",
        "HtZ(TRUE, 60, 5)", "HtPercentile(TRUE, 60, 5)", "HtModZ(TRUE, 60, 5)",
        "LenZ(TRUE, 60, 100)", "LenPercentile(TRUE, 60, 100)", "LenModZ(TRUE, 60, 100)",
        "WtZ(TRUE, 60, 200)", "WtPercentile(TRUE, 60, 200)", "WtModZ(TRUE, 60, 200)",
        "WtLenZ(TRUE, 100, 200)", "WtLenPercentile(TRUE, 100, 200)", "WtLenModZ(TRUE, 100, 200)",
        "WtHtZ(TRUE, 5, 200)", "WtHtPercentile(TRUE, 5, 200)", "WtHtModZ(TRUE, 5, 200)",
        "OFCZ(TRUE, 60, 50)", "OFCPercentile(TRUE, 60, 50)", "OFCModZ(TRUE, 60, 50)",
        "BPZ(TRUE, 60, 5, TRUE, 300)", "BPZ(TRUE, 60, 5, FALSE, 200)", "BPI(TRUE, 60, 5, 300)",
        "BP2017Z(TRUE, 60, 5, TRUE, 300)", "BP2017Z(TRUE, 60, 5, FALSE, 200)", "BP2017Percentile(TRUE, 60, 5, TRUE, 300)",
        "BP2017Percentile(TRUE, 60, 5, FALSE, 200)", "BP2017Stage(TRUE, 60, 5, 300, 200)", "RRZ(60, 100)",
    });
    ASSERT_EQ(third.size(), 33u);
    std::string expected = "M,60,5,200,50,100,300,200,400,100," + b;
    for (std::size_t i = 0; i < 6; ++i) expected += "," + third[i];
    expected += "," + FlagText(third[5], kBmiCutOffs);
    const CutOffs* chartCutOffs[] = {&kHeightCutOffs, &kHeightCutOffs, &kWeightCutOffs, &kWeightForLengthCutOffs,
                                     &kWeightForLengthCutOffs, &kHeadCutOffs};
    for (std::size_t chart = 0; chart < 6; ++chart) {
        for (std::size_t i = 6 + 3 * chart; i < 9 + 3 * chart; ++i) expected += "," + third[i];
        expected += "," + FlagText(third[8 + 3 * chart], *chartCutOffs[chart]);
    }
    for (std::size_t i = 24; i < 32; ++i) expected += "," + third[i];
    expected += ",," + third[32];  // HRZ: a heart rate of 400 is no measurement
    EXPECT_EQ(lines[3], expected);
}

TEST_F(ScoreVersusEval, DatesGiveTheAgeInMonths) {
    // 2016-03-01 to 2020-03-01 is 1461 days, exactly 48 months; 2019-01-01 to 2020-01-01 is 365 days.
    WriteFile(Path("in.csv"), "Gender,DOB,Visit Date,Stature,Pulse,RR\n"
                              "boy,2016-03-01,2020-03-01,102,100,25\n"
                              "girl,2019-01-01,2020-01-01,74,120,35\n");
    ASSERT_EQ(Somatrix("score " + Path("in.csv") + " -o " + Path("out.csv") +
                       " --sentinels --exact --height-is-stature"),
              0)
        << ReadFile(Path("stderr.txt"));
    const std::vector<std::string> lines = Lines(ReadFile(Path("out.csv")));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Gender,DOB,Visit Date,Stature,Pulse,RR,HtZ,HtPercentile,HtModZ,HtBiv,HRZ,RRZ");
    const std::string age365 = "11.991786447638603";  // the double nearest to 365 / 30.4375
    const std::vector<std::string> want = Eval({
        "HtZ(TRUE, 48, 102)", "HtPercentile(TRUE, 48, 102)", "HtModZ(TRUE, 48, 102)", "HRZ(48, 100)", "RRZ(48, 25)",
        "HtZ(FALSE, " + age365 + ", 74)", "HtPercentile(FALSE, " + age365 + ", 74)",
        "HtModZ(FALSE, " + age365 + ", 74)", "HRZ(" + age365 + ", 120)", "RRZ(" + age365 + ", 35)",
    });
    ASSERT_EQ(want.size(), 10u);
    EXPECT_EQ(lines[1], "boy,2016-03-01,2020-03-01,102,100,25," + want[0] + "," + want[1] + "," + want[2] + "," +
                            FlagText(want[2], kHeightCutOffs) + "," + want[3] + "," + want[4]);
    EXPECT_EQ(lines[2], "girl,2019-01-01,2020-01-01,74,120,35," + want[5] + "," + want[6] + "," + want[7] + "," +
                            FlagText(want[7], kHeightCutOffs) + "," + want[8] + "," + want[9]);
}

TEST_F(ScoreVersusEval, StandardInputToStandardOutput) {
    const std::string csv = "age,hr\r\n60,100\r\n";
    WriteFile(Path("in.csv"), csv);
    ASSERT_EQ(Somatrix("score --age-unit months <" + Path("in.csv") + " >" + Path("piped.csv")), 0);
    ASSERT_EQ(Somatrix("score - -o - --age-unit months <" + Path("in.csv") + " >" + Path("dashes.csv")), 0);
    const std::vector<std::string> hrz = Eval({"HRZ(60, 100)"});
    ASSERT_EQ(hrz.size(), 1u);
    EXPECT_EQ(ReadFile(Path("piped.csv")), "age,hr,HRZ\r\n60,100," + hrz[0] + "\r\n");
    EXPECT_EQ(ReadFile(Path("dashes.csv")), ReadFile(Path("piped.csv")));
    // Standard input that is the output file is refused too.
    EXPECT_EQ(Somatrix("score -o " + Path("in.csv") + " <" + Path("in.csv")), 2);
    EXPECT_EQ(ReadFile(Path("in.csv")), csv);
}

}  // namespace
