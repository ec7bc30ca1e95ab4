// main.cpp - `somatrix`: picks the subcommand from the first argument; everything else is formulas.
#include "commands.h"
#include "messages.h"
#include "system.h"

#include "quoted_text.h"
#include "worksheet_functions.h"

#include "score_command.h"
#if SOMATRIX_HAS_CHART
#include "chart_command.h"
#endif

#include <string>
#include <string_view>

namespace {

using namespace somatrix::cli;

// A bare word that names no function (`somatrix evl`) is a mistyped command, not a formula.
bool IsUnknownWord(std::string_view arg) {
    auto isLetter = [](char ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'); };
    // Formulas such as "1+2" or "=A" leave here, as their first character is no letter.
    if (arg.empty() || !isLetter(arg[0])) return false;
    for (char ch : arg) {
        bool nameCharacter = isLetter(ch) || (ch >= '0' && ch <= '9') || ch == '_' || ch == '.';
        // One other character, such as the '(' in "evl(2)", makes the argument a formula.
        if (!nameCharacter) return false;
    }
    // A bare function name is not refused here, so main passes it on as a formula.
    return somatrix::FindWorksheetFunction(arg.data(), arg.size()) == nullptr;
}

int UnknownArgument(const char* what, std::string_view arg) {
    std::string message = what;
    message += ' ';
    somatrix::AppendQuoted(message, arg);
    ReportError(message + "; try 'somatrix --help'");
    return kExitUsage;
}

}  // namespace

int main(int argc, char** argv) {
    UseBinaryStandardStreams();
    if (argc < 2) {
        // Usage shown for a missing argument goes to standard error with a failing status;
        // requested by --help, it goes to standard output.
        PrintUsage(stderr);
        return kExitUsage;
    }
    std::string_view command = argv[1];
    if (command == "--help" || command == "-h") {
        PrintUsage(stdout);
        return FinishOutput(stdout);
    }
    if (command == "--version") {
        PrintVersion(stdout);
        return FinishOutput(stdout);
    }
    // Each subcommand gets its own name as argv[0], its arguments from argv[1].
    if (command == "eval") return RunEvalCommand(argc - 1, argv + 1);
    if (command == "functions") return RunFunctionsCommand(argc - 1, argv + 1);
    if (command == "score") return somatrix::RunScoreCommand(argc - 1, argv + 1);
    if (command == "chart") {
#if SOMATRIX_HAS_CHART
        return somatrix::RunChartCommand(argc - 1, argv + 1);
#else
        // The word is still recognized without the chart code, so it gets this reason instead of
        // "unknown command".
        ReportError("chart is not in this build of somatrix: it draws through cairo, which the Linux build has");
        return kExitUsage;
#endif
    }
    // A lone "-" passes, but "-2+3" is refused as an option, before formulas are considered.
    if (command.size() > 1 && command[0] == '-') return UnknownArgument("unknown option", command);
    if (IsUnknownWord(command)) return UnknownArgument("unknown command or function", command);
    // Here argv[0] is already the first formula, not a command name.
    return RunFormulaArguments(argc - 1, argv + 1);
}
