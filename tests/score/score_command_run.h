// score_command_run.h - running `somatrix score` in the process on a small file, and the text of its cells.
#pragma once

#include "biv_flags.h"
#include "growth_calculator.h"
#include "number_text.h"
#include "score_command.h"
#include "temp_directory.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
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

// Appends one score cell to a line.
inline void AppendCell(std::string& line, double value) {
    line.push_back(',');
    line += Text(value);
}

inline void AppendPercentile(std::string& line, double value) {
    line.push_back(',');
    line += Pct(value);
}

// The cells of one chart's scores as score writes them, each after its comma, for input every one of
// them accepts: the Z-score, the percentile with its one decimal, the modified Z-score and its flag.
inline std::string ChartCells(double z, double percentile, double modifiedZ, BivMeasure measure) {
    return "," + Text(z) + "," + Pct(percentile) + "," + Text(modifiedZ) + "," +
           Text(BivFlag(measure, modifiedZ));
}

// The BMI-for-age cells: BmiZ, BmiPercentile, the extended BMI (BmiExtZ, BmiExtPercentile unrounded,
// BmiPct95), BmiModZ and BmiBiv.
inline std::string BmiCells(const GrowthCalculator& c, HostBool isMale, double ageMonths, double bmi) {
    const double modifiedZ = c.BmiModZ(isMale, ageMonths, bmi);
    return "," + Text(c.BmiZ(isMale, ageMonths, bmi)) + "," + Pct(c.BmiPercentile(isMale, ageMonths, bmi)) + "," +
           Text(c.BmiExtZ(isMale, ageMonths, bmi)) + "," + Text(c.BmiExtPercentile(isMale, ageMonths, bmi)) + "," +
           Text(c.BmiPct95(isMale, ageMonths, bmi)) + "," + Text(modifiedZ) + "," +
           Text(BivFlag(BivMeasure::Bmi, modifiedZ));
}

inline std::string HtCells(const GrowthCalculator& c, HostBool isMale, double ageMonths, double heightCm) {
    return ChartCells(c.HtZ(isMale, ageMonths, heightCm), c.HtPercentile(isMale, ageMonths, heightCm),
                      c.HtModZ(isMale, ageMonths, heightCm), BivMeasure::Height);
}

inline std::string LenCells(const GrowthCalculator& c, HostBool isMale, double ageMonths, double lengthCm) {
    return ChartCells(c.LenZ(isMale, ageMonths, lengthCm), c.LenPercentile(isMale, ageMonths, lengthCm),
                      c.LenModZ(isMale, ageMonths, lengthCm), BivMeasure::Length);
}

inline std::string WtCells(const GrowthCalculator& c, HostBool isMale, double ageMonths, double weightKg) {
    return ChartCells(c.WtZ(isMale, ageMonths, weightKg), c.WtPercentile(isMale, ageMonths, weightKg),
                      c.WtModZ(isMale, ageMonths, weightKg), BivMeasure::Weight);
}

inline std::string WtLenCells(const GrowthCalculator& c, HostBool isMale, double lengthCm, double weightKg) {
    return ChartCells(c.WtLenZ(isMale, lengthCm, weightKg), c.WtLenPercentile(isMale, lengthCm, weightKg),
                      c.WtLenModZ(isMale, lengthCm, weightKg), BivMeasure::WeightForLength);
}

inline std::string WtHtCells(const GrowthCalculator& c, HostBool isMale, double heightCm, double weightKg) {
    return ChartCells(c.WtHtZ(isMale, heightCm, weightKg), c.WtHtPercentile(isMale, heightCm, weightKg),
                      c.WtHtModZ(isMale, heightCm, weightKg), BivMeasure::WeightForStature);
}

inline std::string OfcCells(const GrowthCalculator& c, HostBool isMale, double ageMonths, double ofcCm) {
    return ChartCells(c.OFCZ(isMale, ageMonths, ofcCm), c.OFCPercentile(isMale, ageMonths, ofcCm),
                      c.OFCModZ(isMale, ageMonths, ofcCm), BivMeasure::OFC);
}

// count empty cells.
inline std::string Empty(int count) { return std::string(static_cast<std::size_t>(count), ','); }

// The score columns of each chart, in their order.
inline constexpr const char* kBmiColumns = "BmiZ,BmiPercentile,BmiExtZ,BmiExtPercentile,BmiPct95,BmiModZ,BmiBiv";
inline constexpr const char* kHtColumns = "HtZ,HtPercentile,HtModZ,HtBiv";
inline constexpr const char* kLenColumns = "LenZ,LenPercentile,LenModZ,LenBiv";
inline constexpr const char* kWtColumns = "WtZ,WtPercentile,WtModZ,WtBiv";
inline constexpr const char* kWtLenColumns = "WtLenZ,WtLenPercentile,WtLenModZ,WtLenBiv";
inline constexpr const char* kWtHtColumns = "WtHtZ,WtHtPercentile,WtHtModZ,WtHtBiv";
inline constexpr const char* kOfcColumns = "OFCZ,OFCPercentile,OFCModZ,OFCBiv";
inline constexpr const char* kBp2017Columns =
    "BP2017Z_systolic,BP2017Z_diastolic,BP2017Percentile_systolic,BP2017Percentile_diastolic,BP2017Stage";
inline constexpr int kBmiCells = 7;
inline constexpr int kChartCells = 4;

// Ages in months, for a file whose age column does not say its unit.
inline const std::vector<std::string> kMonths = {"--age-unit", "months"};

}  // namespace somatrix
