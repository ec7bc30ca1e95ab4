// score_command_run.h - running `somatrix score` in the process on a small file, and the text of its cells.
#pragma once

#include "biv_flags.h"
#include "growth_calculator.h"
#include "number_text.h"
#include "score_columns.h"
#include "score_command.h"
#include "temp_directory.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace somatrix {

struct CommandRun {
    int status = -1;
    std::string output;  // the output file, or standard output with --help and --columns
    std::string errors;
    bool outputWritten = false;
};

class ScoreCommand : public TempDirectoryTest {
protected:
    // Runs `somatrix score in.csv -o out.csv OPTIONS...` on csv.
    CommandRun Run(const std::string& csv, std::vector<std::string> options = {}) {
        WriteFile(Path("in.csv"), csv);
        std::vector<std::string> arguments = {"score", Path("in.csv"), "-o", Path("out.csv")};
        arguments.insert(arguments.end(), options.begin(), options.end());
        return RunArguments(arguments);
    }

    CommandRun RunArguments(std::vector<std::string> arguments) {
        std::filesystem::remove(Path("out.csv"));
        std::vector<char*> argv;
        for (std::string& argument : arguments) argv.push_back(argument.data());
        CommandRun run;
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        run.status = RunScoreCommand(static_cast<int>(argv.size()), argv.data());
        const std::string printed = testing::internal::GetCapturedStdout();
        run.errors = testing::internal::GetCapturedStderr();
        run.outputWritten = std::filesystem::exists(Path("out.csv"));
        run.output = run.outputWritten ? ReadFile(Path("out.csv")) : printed;
        return run;
    }
};

// The text a worksheet function's result prints as.
inline std::string Text(double value) {
    char text[kMaxNumberText + 1];
    return std::string(text, FormatNumber(value, text));
}

// A percentile cell: the value with its one decimal.
inline std::string Pct(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// The cells of a record by score column name: what a test expects of the cells it names. It leaves the
// others alone, so that a column added to the table changes no test.
using NamedCells = std::vector<std::pair<std::string, std::string>>;

inline NamedCells operator+(NamedCells cells, const NamedCells& more) {
    cells.insert(cells.end(), more.begin(), more.end());
    return cells;
}

// A chart's cells for input every one of them accepts: the Z-score, the percentile with its one decimal,
// the modified Z-score and its flag, under the chart's column names.
inline NamedCells ChartCells(const ScoreChart& chart, double z, double percentile, double modifiedZ) {
    return {{ChartColumn(chart, ChartPart::Z).name, Text(z)},
            {ChartColumn(chart, ChartPart::Percentile).name, Pct(percentile)},
            {ChartColumn(chart, ChartPart::ModifiedZ).name, Text(modifiedZ)},
            {ChartColumn(chart, ChartPart::Flag).name, Text(BivFlag(chart.flagMeasure, modifiedZ))}};
}

// The BMI-for-age cells: BmiZ, BmiPercentile, BmiModZ and BmiBiv, and the extended BMI (BmiExtZ,
// BmiExtPercentile unrounded, BmiPct95).
inline NamedCells BmiCells(const GrowthCalculator& c, HostBool isMale, double ageMonths, double bmi) {
    return ChartCells(kCdcBmiForAge, c.BmiZ(isMale, ageMonths, bmi), c.BmiPercentile(isMale, ageMonths, bmi),
                      c.BmiModZ(isMale, ageMonths, bmi)) +
           NamedCells{{"BmiExtZ", Text(c.BmiExtZ(isMale, ageMonths, bmi))},
                      {"BmiExtPercentile", Text(c.BmiExtPercentile(isMale, ageMonths, bmi))},
                      {"BmiPct95", Text(c.BmiPct95(isMale, ageMonths, bmi))}};
}

inline NamedCells HtCells(const GrowthCalculator& c, HostBool isMale, double ageMonths, double heightCm) {
    return ChartCells(kCdcStatureForAge, c.HtZ(isMale, ageMonths, heightCm), c.HtPercentile(isMale, ageMonths, heightCm),
                      c.HtModZ(isMale, ageMonths, heightCm));
}

inline NamedCells LenCells(const GrowthCalculator& c, HostBool isMale, double ageMonths, double lengthCm) {
    return ChartCells(kCdcLengthForAge, c.LenZ(isMale, ageMonths, lengthCm),
                      c.LenPercentile(isMale, ageMonths, lengthCm), c.LenModZ(isMale, ageMonths, lengthCm));
}

inline NamedCells WtCells(const GrowthCalculator& c, HostBool isMale, double ageMonths, double weightKg) {
    return ChartCells(kCdcWeightForAge, c.WtZ(isMale, ageMonths, weightKg), c.WtPercentile(isMale, ageMonths, weightKg),
                      c.WtModZ(isMale, ageMonths, weightKg));
}

inline NamedCells WtLenCells(const GrowthCalculator& c, HostBool isMale, double lengthCm, double weightKg) {
    return ChartCells(kCdcWeightForLength, c.WtLenZ(isMale, lengthCm, weightKg),
                      c.WtLenPercentile(isMale, lengthCm, weightKg), c.WtLenModZ(isMale, lengthCm, weightKg));
}

inline NamedCells WtHtCells(const GrowthCalculator& c, HostBool isMale, double heightCm, double weightKg) {
    return ChartCells(kCdcWeightForStature, c.WtHtZ(isMale, heightCm, weightKg),
                      c.WtHtPercentile(isMale, heightCm, weightKg), c.WtHtModZ(isMale, heightCm, weightKg));
}

inline NamedCells OfcCells(const GrowthCalculator& c, HostBool isMale, double ageMonths, double ofcCm) {
    return ChartCells(kCdcHeadForAge, c.OFCZ(isMale, ageMonths, ofcCm), c.OFCPercentile(isMale, ageMonths, ofcCm),
                      c.OFCModZ(isMale, ageMonths, ofcCm));
}

// The columns of a chart, or of the BMI (its chart's and the extended BMI's), in output order.
inline std::vector<std::string> ChartNames(const ScoreChart& chart) {
    std::vector<std::string> names;
    for (const ScoreColumn& column : ScoreColumns()) {
        const bool extendedBmi = &chart == &kCdcBmiForAge && column.family == ReferenceFamily::CdcExtendedBmi;
        if (column.chart == &chart || extendedBmi) names.emplace_back(column.name);
    }
    return names;
}

// Empty cells, under the names given.
inline NamedCells EmptyCells(const std::vector<std::string>& names) {
    NamedCells cells;
    for (const std::string& name : names) cells.emplace_back(name, "");
    return cells;
}
inline NamedCells EmptyCells(const ScoreChart& chart) { return EmptyCells(ChartNames(chart)); }

// An output of score read back by name. Records end at a line end outside quotes; the score cells hold no
// quote and no delimiter and come last, so that a cell is found by its header name counted from the end of
// the record, whatever quoted fields the input has before it.
class ScoredTable {
public:
    explicit ScoredTable(const std::string& output, char delimiter = ',') : delimiter_(delimiter) {
        // A quote opens a field only at its start, and closes at a quote not doubled, as the scanner reads it.
        std::string record;
        bool quoted = false;
        bool fieldStart = true;
        for (std::size_t i = 0; i < output.size(); ++i) {
            const char ch = output[i];
            const bool lineEnd = ch == '\r' || ch == '\n';
            if (!quoted && lineEnd) {
                if (ch == '\r' && i + 1 < output.size() && output[i + 1] == '\n') ++i;
                records_.push_back(record);
                record.clear();
                fieldStart = true;
                continue;
            }
            record.push_back(ch);
            if (ch == '"' && quoted && i + 1 < output.size() && output[i + 1] == '"') {
                record.push_back(output[++i]);
            } else if (ch == '"' && (quoted || fieldStart)) {
                quoted = !quoted;
            }
            fieldStart = !quoted && ch == delimiter;
        }
        if (!record.empty()) records_.push_back(record);
        if (!records_.empty()) header_ = Fields(records_.front());
    }

    const std::vector<std::string>& Header() const noexcept { return header_; }
    std::size_t Records() const noexcept { return records_.empty() ? 0 : records_.size() - 1; }
    const std::string& Record(std::size_t r) const { return records_.at(r + 1); }
    bool Has(const std::string& name) const { return Column(name) >= 0; }

    // The cell of the named column in record r; "(none)" where the header has no such column.
    std::string Cell(std::size_t r, const std::string& name) const {
        const int column = Column(name);
        if (column < 0) return "(none)";
        const std::vector<std::string> fields = Fields(Record(r));
        const std::size_t fromEnd = header_.size() - static_cast<std::size_t>(column);
        return fromEnd <= fields.size() ? fields[fields.size() - fromEnd] : "(short record)";
    }

    // The header's names after the named column (the input's last), in order.
    std::vector<std::string> ColumnsAfter(const std::string& lastInput) const {
        const int last = Column(lastInput);
        if (last < 0) return {"(no column " + lastInput + ")"};
        return std::vector<std::string>(header_.begin() + last + 1, header_.end());
    }
    // The same, comma-separated.
    std::string NamesAfter(const std::string& lastInput) const {
        std::string names;
        for (const std::string& name : ColumnsAfter(lastInput)) {
            if (!names.empty()) names += ',';
            names += name;
        }
        return names;
    }

private:
    int Column(const std::string& name) const {
        for (std::size_t i = 0; i < header_.size(); ++i) {
            if (header_[i] == name) return static_cast<int>(i);
        }
        return -1;
    }
    std::vector<std::string> Fields(const std::string& record) const {
        std::vector<std::string> fields(1);
        for (char ch : record) {
            if (ch == delimiter_) {
                fields.emplace_back();
            } else {
                fields.back().push_back(ch);
            }
        }
        return fields;
    }

    char delimiter_;
    std::vector<std::string> records_;  // the header first
    std::vector<std::string> header_;
};

// Expects each named cell of record r.
inline void ExpectCells(const ScoredTable& table, std::size_t r, const NamedCells& cells) {
    for (const auto& [name, text] : cells) EXPECT_EQ(table.Cell(r, name), text) << name << " of record " << r + 1;
}

// The score columns `score` adds to a file that gives the quantities (Bit(q) each), in output order and
// comma-separated, as ScoreColumns() has them: those whose inputs and measurement the file gives. A file
// with a bmi column of its own gets no BmiCompute.
inline std::string ColumnsFor(unsigned quantities, bool bmiColumn = false) {
    std::string names;
    for (const ScoreColumn& column : ScoreColumns()) {
        const unsigned needs = column.Needs() | Bit(column.beside);
        if ((quantities & needs) != needs || (bmiColumn && (column.unlessInput & Bit(Quantity::Bmi)) != 0)) continue;
        if (!names.empty()) names += ',';
        names += column.name;
    }
    return names;
}

// The quantities of a file with these columns: a height is a stature and a length (by the age), and with a
// weight gives a bmi.
inline constexpr unsigned kSexAndAge = Bit(Quantity::Sex) | Bit(Quantity::Age);
inline constexpr unsigned kHeight = Bit(Quantity::Height) | Bit(Quantity::Stature) | Bit(Quantity::Length);
inline constexpr unsigned kWeight = Bit(Quantity::Weight);
inline constexpr unsigned kHeightAndWeight = kHeight | kWeight | Bit(Quantity::Bmi);

// Ages in months, for a file whose age column does not say its unit.
inline const std::vector<std::string> kMonths = {"--age-unit", "months"};

}  // namespace somatrix
