// score_command_run.h - running `somatrix score` in the process on a small file, and the text of its cells.
#pragma once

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

// Ages in months, for a file whose age column does not say its unit.
inline const std::vector<std::string> kMonths = {"--age-unit", "months"};

}  // namespace somatrix
