// score_vs_eval_test.cpp - every cell of `somatrix score` is the text `somatrix eval` prints for the same call.
#include "score_columns.h"
#include "temp_directory.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <map>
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

std::string CsvLine(const Child& c) {
    return std::string(c.sexCode) + "," + c.age + "," + c.height + "," + c.weight + "," + c.head + "," + c.length +
           "," + c.sbp + "," + c.dbp + "," + c.hr + "," + c.rr;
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

CutOffs CdcCutOffs(somatrix::BivMeasure measure) {
    using somatrix::BivMeasure;
    switch (measure) {
    case BivMeasure::Height:
    case BivMeasure::Length:
        return kHeightCutOffs;
    case BivMeasure::Weight:
        return kWeightCutOffs;
    case BivMeasure::OFC:
        return kHeadCutOffs;
    case BivMeasure::Bmi:
        return kBmiCutOffs;
    case BivMeasure::WeightForLength:
    case BivMeasure::WeightForStature:
        return kWeightForLengthCutOffs;
    default:
        ADD_FAILURE() << "not a CDC measure";
        return {0, 0};
    }
}

// A flag cell after its modified Z-score's: -1 below the low cut-off, 1 above the high one, else 0; where
// the modified Z-score is rejected, so is the flag.
std::string FlagText(const std::string& modifiedZ, CutOffs cutOffs) {
    const double z = std::strtod(modifiedZ.c_str(), nullptr);
    if (z <= -10000.0) return modifiedZ;
    return z < cutOffs.low ? "-1" : z > cutOffs.high ? "1" : "0";
}

// A result that `score` leaves empty without --sentinels: at or below its function's sentinel (InvalidZ,
// InvalidPct, BmiCompute's 0), or no finite number. A flag has its modified Z-score's sentinel.
bool IsRejected(const somatrix::ScoreColumn& column, const std::string& text) {
    const double value = std::strtod(text.c_str(), nullptr);
    return !std::isfinite(value) || (somatrix::HasSentinel(*column.function) && value <= column.function->sentinel);
}

// One row as the formulas take it: the text of each quantity it has (sex as TRUE or FALSE).
using RowText = std::map<somatrix::Quantity, std::string>;

// A file with a length column scores its height as a stature.
RowText Quantities(const Child& c, const std::string& bmi) {
    using somatrix::Quantity;
    return {{Quantity::Sex, c.isMale}, {Quantity::Age, c.age},     {Quantity::Height, c.height},
            {Quantity::Stature, c.height}, {Quantity::Length, c.length}, {Quantity::Weight, c.weight},
            {Quantity::Head, c.head},    {Quantity::Bmi, bmi},       {Quantity::Sbp, c.sbp},
            {Quantity::Dbp, c.dbp},      {Quantity::Hr, c.hr},       {Quantity::Rr, c.rr}};
}

bool HasAll(const RowText& row, unsigned quantities) {
    for (unsigned q = 0; q < somatrix::kQuantityCount; ++q) {
        if ((quantities >> q & 1u) != 0 && row.count(static_cast<somatrix::Quantity>(q)) == 0) return false;
    }
    return true;
}

// The columns `score` adds to a file that gives every input of these rows, in output order.
std::vector<const somatrix::ScoreColumn*> ColumnsOf(const RowText& given) {
    std::vector<const somatrix::ScoreColumn*> columns;
    for (const somatrix::ScoreColumn& column : somatrix::ScoreColumns()) {
        if (HasAll(given, column.Needs() | somatrix::Bit(column.beside))) columns.push_back(&column);
    }
    return columns;
}

std::string Header(const std::vector<const somatrix::ScoreColumn*>& columns) {
    std::string header = kHeader;
    for (const somatrix::ScoreColumn* column : columns) {
        header += ',';
        header += column->name;
    }
    return header;
}

// The call of a column on a row, as a formula: its function and each argument's text.
std::string Formula(const somatrix::ScoreColumn& column, const RowText& row) {
    std::string formula = std::string(column.function->name) + "(";
    for (int i = 0; i < column.reads.count; ++i) {
        const somatrix::CallArgument& a = column.reads.argument[i];
        if (i > 0) formula += ", ";
        if (!a.fixed) {
            formula += row.at(a.quantity);
        } else if (somatrix::ArgumentKindOf(*column.function, i) == somatrix::ArgumentKind::Boolean) {
            formula += a.value != 0 ? "TRUE" : "FALSE";
        } else {
            formula += std::to_string(a.value);
        }
    }
    return formula + ")";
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

    // What `score --exact --extrapolate --sentinels` writes in each column of each row: eval's text of the
    // column's call, a flag from its modified Z-score's text, and an empty cell where the row lacks an input
    // the column needs.
    std::vector<std::vector<std::string>> Expected(const std::vector<const somatrix::ScoreColumn*>& columns,
                                                   const std::vector<RowText>& rows) const {
        std::vector<std::string> formulas;
        for (const RowText& row : rows) {
            for (const somatrix::ScoreColumn* column : columns) {
                if (!column->IsFlag() && HasAll(row, column->Needs())) formulas.push_back(Formula(*column, row));
            }
        }
        const std::vector<std::string> printed = Eval(formulas);
        EXPECT_EQ(printed.size(), formulas.size());
        std::vector<std::vector<std::string>> cells;
        std::size_t next = 0;
        for (const RowText& row : rows) {
            std::vector<std::string>& line = cells.emplace_back();
            for (const somatrix::ScoreColumn* column : columns) {
                if (!HasAll(row, column->Needs())) {
                    line.emplace_back();
                } else if (column->IsFlag()) {
                    std::string source;
                    for (std::size_t k = 0; k < line.size(); ++k) {
                        if (columns[k]->chart == column->chart && columns[k]->part == FlagSource(*column->chart)) {
                            source = line[k];
                        }
                    }
                    line.push_back(FlagText(source, CdcCutOffs(column->chart->flagMeasure)));
                } else {
                    line.push_back(next < printed.size() ? printed[next++] : "(no result)");
                }
            }
        }
        return cells;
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

TEST_F(ScoreVersusEval, EveryCellIsWhatEvalPrints) {
    std::string csv = std::string(kHeader) + "\n";
    std::vector<std::string> bmiCalls;
    for (const Child& c : kChildren) {
        csv += CsvLine(c) + "\n";
        bmiCalls.push_back(Call("BmiCompute", {c.height, c.weight}));
    }
    WriteFile(Path("in.csv"), csv);
    const std::vector<std::string> bmis = Eval(bmiCalls);
    ASSERT_EQ(bmis.size(), std::size(kChildren));
    std::vector<RowText> rows;
    for (std::size_t i = 0; i < std::size(kChildren); ++i) rows.push_back(Quantities(kChildren[i], bmis[i]));
    const std::vector<const somatrix::ScoreColumn*> columns = ColumnsOf(rows.front());
    const std::vector<std::vector<std::string>> expected = Expected(columns, rows);
    const std::size_t inputs = Cells(kHeader).size();

    for (const bool keepSentinels : {true, false}) {
        // --exact: eval's text; --extrapolate: every age, as the functions take it.
        ASSERT_EQ(Somatrix("score " + Path("in.csv") + " -o " + Path("out.csv") +
                           " --age-unit months --exact --extrapolate" + (keepSentinels ? " --sentinels" : "")),
                  0)
            << ReadFile(Path("stderr.txt"));
        const std::vector<std::string> lines = Lines(ReadFile(Path("out.csv")));
        ASSERT_EQ(lines.size(), std::size(kChildren) + 1);
        EXPECT_EQ(lines[0], Header(columns));
        for (std::size_t row = 0; row < std::size(kChildren); ++row) {
            const std::vector<std::string> cells = Cells(lines[row + 1]);
            ASSERT_EQ(cells.size(), inputs + columns.size()) << lines[row + 1];
            for (std::size_t s = 0; s < columns.size(); ++s) {
                const std::string& want = expected[row][s];
                // A reference with no value outside its ages (the 2017 blood-pressure tables) stays empty
                // there, --extrapolate or not.
                const bool outside = columns[s]->agesFixed &&
                                     !columns[s]->population.Contains(std::strtod(kChildren[row].age, nullptr));
                const bool empty = outside || (!keepSentinels && IsRejected(*columns[s], want));
                EXPECT_EQ(cells[inputs + s], empty ? "" : want)
                    << columns[s]->name << " of " << CsvLine(kChildren[row])
                    << (keepSentinels ? " with --sentinels" : "");
            }
        }
    }
}

TEST_F(ScoreVersusEval, ImplausibleValuesAreMissingForTheScores) {
    std::string csv = std::string(kHeader) + "\n";
    for (const Child& c : kImplausibleChildren) csv += CsvLine(c) + "\n";
    WriteFile(Path("in.csv"), csv);
    ASSERT_EQ(Somatrix("score " + Path("in.csv") + " -o " + Path("out.csv") +
                       " --age-unit months --exact --extrapolate --sentinels"),
              0);
    EXPECT_NE(ReadFile(Path("stderr.txt")).find("3 rows hold a value no person has"), std::string::npos)
        << ReadFile(Path("stderr.txt"));
    const std::vector<std::string> lines = Lines(ReadFile(Path("out.csv")));
    ASSERT_EQ(lines.size(), std::size(kImplausibleChildren) + 1);
    const std::vector<std::string> bmi = Eval({"BmiCompute(100, 15)", "BmiCompute(5, 200)"});
    ASSERT_EQ(bmi.size(), 2u);
    // What each row has: the first no measurement at all (each 0 or below), the second no age (below 0), the
    // third no heart rate (400).
    using somatrix::Quantity;
    RowText first = Quantities(kImplausibleChildren[0], "");
    for (Quantity q : {Quantity::Height, Quantity::Stature, Quantity::Length, Quantity::Weight, Quantity::Head,
                       Quantity::Bmi, Quantity::Sbp, Quantity::Dbp, Quantity::Hr, Quantity::Rr}) {
        first.erase(q);
    }
    RowText second = Quantities(kImplausibleChildren[1], bmi[0]);
    second.erase(Quantity::Age);
    RowText third = Quantities(kImplausibleChildren[2], bmi[1]);
    third.erase(Quantity::Hr);
    const std::vector<const somatrix::ScoreColumn*> columns =
        ColumnsOf(Quantities(kImplausibleChildren[0], ""));
    EXPECT_EQ(lines[0], Header(columns));
    const std::vector<std::vector<std::string>> expected = Expected(columns, {first, second, third});
    for (std::size_t row = 0; row < std::size(kImplausibleChildren); ++row) {
        std::string line = CsvLine(kImplausibleChildren[row]);
        for (const std::string& cell : expected[row]) line += "," + cell;
        EXPECT_EQ(lines[row + 1], line);
    }
}

TEST_F(ScoreVersusEval, DatesGiveTheAgeInMonths) {
    // 2016-03-01 to 2020-03-01 is 1461 days, exactly 48 months; 2019-01-01 to 2020-01-01 is 365 days.
    const std::string header = "Gender,DOB,Visit Date,Stature,Pulse,RR";
    const std::string records[] = {"boy,2016-03-01,2020-03-01,102,100,25", "girl,2019-01-01,2020-01-01,74,120,35"};
    WriteFile(Path("in.csv"), header + "\n" + records[0] + "\n" + records[1] + "\n");
    ASSERT_EQ(Somatrix("score " + Path("in.csv") + " -o " + Path("out.csv") +
                       " --sentinels --exact --height-is-stature"),
              0)
        << ReadFile(Path("stderr.txt"));
    const std::vector<std::string> lines = Lines(ReadFile(Path("out.csv")));
    ASSERT_EQ(lines.size(), 3u);
    const std::string age365 = "11.991786447638603";  // the double nearest to 365 / 30.4375
    using somatrix::Quantity;
    const std::vector<RowText> rows = {
        {{Quantity::Sex, "TRUE"}, {Quantity::Age, "48"}, {Quantity::Height, "102"}, {Quantity::Stature, "102"},
         {Quantity::Hr, "100"}, {Quantity::Rr, "25"}},
        {{Quantity::Sex, "FALSE"}, {Quantity::Age, age365}, {Quantity::Height, "74"}, {Quantity::Stature, "74"},
         {Quantity::Hr, "120"}, {Quantity::Rr, "35"}}};
    const std::vector<const somatrix::ScoreColumn*> columns = ColumnsOf(rows.front());
    EXPECT_EQ(lines[0], header + Header(columns).substr(std::string_view(kHeader).size()));
    const std::vector<std::vector<std::string>> expected = Expected(columns, rows);
    for (std::size_t row = 0; row < rows.size(); ++row) {
        std::string line = records[row];
        for (const std::string& cell : expected[row]) line += "," + cell;
        EXPECT_EQ(lines[row + 1], line);
    }
}

TEST_F(ScoreVersusEval, StandardInputToStandardOutput) {
    const std::string csv = "age,hr\r\n60,100\r\n";
    WriteFile(Path("in.csv"), csv);
    const std::string options = " --age-unit months --exact --sentinels";
    ASSERT_EQ(Somatrix("score" + options + " <" + Path("in.csv") + " >" + Path("piped.csv")), 0);
    ASSERT_EQ(Somatrix("score - -o -" + options + " <" + Path("in.csv") + " >" + Path("dashes.csv")), 0);
    using somatrix::Quantity;
    const RowText row = {{Quantity::Age, "60"}, {Quantity::Hr, "100"}};
    const std::vector<const somatrix::ScoreColumn*> columns = ColumnsOf(row);
    std::string header = "age,hr";
    std::string line = "60,100";
    const std::vector<std::vector<std::string>> expected = Expected(columns, {row});
    for (std::size_t s = 0; s < columns.size(); ++s) {
        header += ',';
        header += columns[s]->name;
        line += "," + expected[0][s];
    }
    EXPECT_EQ(ReadFile(Path("piped.csv")), header + "\r\n" + line + "\r\n");
    EXPECT_EQ(ReadFile(Path("dashes.csv")), ReadFile(Path("piped.csv")));
    // Standard input that is the output file is refused too.
    EXPECT_EQ(Somatrix("score -o " + Path("in.csv") + " <" + Path("in.csv")), 2);
    EXPECT_EQ(ReadFile(Path("in.csv")), csv);
}

}  // namespace
