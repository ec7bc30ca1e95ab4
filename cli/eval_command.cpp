// eval_command.cpp - `somatrix eval [FILE]` and `somatrix FORMULA...`: formulas in, one result a line out.
#include "commands.h"
#include "evaluate_line.h"
#include "line_reader.h"
#include "messages.h"
#include "result_writer.h"
#include "system.h"

#include "quoted_text.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>
#include <unistd.h>

namespace somatrix::cli {
namespace {

int UsageError(std::string message) {
    ReportError(message + "; try 'somatrix --help'");
    return kExitUsage;
}

// The status once every line is written: output that could not be written outweighs a failed line.
int FinishResults(ResultWriter& output, bool anyLineFailed) {
    if (!output.Flush()) {
        ReportError(std::string("cannot write the results: ") + std::strerror(output.Error()));
        return kExitUsage;
    }
    return anyLineFailed ? kExitLineFailed : kExitOk;
}

// Reads formulas from fd until the input ends or either side fails. The descriptor stays open;
// closing it is the caller's job.
int EvaluateStream(int fd, std::string_view name) {
    GrowthCalculator calculator;
    ResultWriter output(STDOUT_FILENO);
    LineReader reader(fd, output);
    bool anyLineFailed = false;
    std::size_t lineNumber = 0;
    std::string_view line;
    // The output is tested first, so no further line is read once a write has failed. Blank lines
    // are counted as well, which keeps the numbers in messages equal to the line numbers of the
    // input.
    while (!output.Failed() && reader.Next(line)) {
        if (!EvaluateLine(line, calculator, output, "line", ++lineNumber)) anyLineFailed = true;
    }
    if (reader.Error() != 0) {
        // Writes out the results of the lines already read before the message appears. Its outcome
        // is not checked because the status is kExitUsage either way.
        output.Flush();
        ReportError(FileErrorMessage("cannot read", name, reader.Error()));
        return kExitUsage;
    }
    return FinishResults(output, anyLineFailed);
}

}  // namespace

int RunFormulaArguments(int count, char** formulas) {
    GrowthCalculator calculator;
    ResultWriter output(STDOUT_FILENO);
    bool anyLineFailed = false;
    for (int i = 0; i < count && !output.Failed(); ++i) {
        if (!EvaluateLine(formulas[i], calculator, output, "argument", static_cast<std::size_t>(i) + 1)) {
            anyLineFailed = true;
        }
    }
    return FinishResults(output, anyLineFailed);
}

int RunEvalCommand(int argc, char** argv) {
    const char* path = nullptr;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (!optionsEnded && (arg == "-h" || arg == "--help")) {
            PrintUsage(stdout);
            return FinishOutput(stdout);
        }
        // Has to come before the unknown-option test, which "--" would also match. After it, even
        // "-h" is taken as a file name. A lone "-" is too short for the option test and becomes
        // the path, meaning standard input.
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && arg.size() > 1 && arg[0] == '-') {
            std::string message = "eval: unknown option ";
            AppendQuoted(message, arg);
            return UsageError(std::move(message));
        } else if (path != nullptr) {
            return UsageError("eval takes one FILE at most");
        } else {
            path = argv[i];
        }
    }
    if (path == nullptr || std::string_view(path) == "-") {
        return EvaluateStream(STDIN_FILENO, "standard input");
    }

    int fd = OpenForReading(path);
    if (fd < 0) {
        // errno is handed over at once, since a later library call could overwrite it.
        ReportError(FileErrorMessage("cannot open", path, errno));
        return kExitUsage;
    }
    int status = EvaluateStream(fd, path);
    // Only a descriptor opened here is closed; the standard input branch returns earlier.
    close(fd);
    return status;
}

}  // namespace somatrix::cli
