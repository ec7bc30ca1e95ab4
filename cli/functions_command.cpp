// functions_command.cpp - `somatrix functions`: every worksheet function with its arguments and results.
#include "commands.h"
#include "messages.h"

#include "worksheet_functions.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace somatrix::cli {
namespace {

// Width of the label column: "rejected" and most argument names fit; a function with a longer one
// widens its own.
constexpr int kLabelWidth = 12;

int LabelWidth(const WorksheetFunction& function) {
    int width = kLabelWidth;
    for (int i = 0; i < function.argumentCount; ++i) {
        width = std::max(width, static_cast<int>(std::strlen(function.arguments[i].name)) + 1);
    }
    return width;
}

// How a boolean argument reads a number, as the spreadsheet converts a cell before the call.
constexpr const char* kBooleans =
    "isMale and isSystolic take TRUE or FALSE, or a number: nonzero is TRUE, zero FALSE (256, 2, 0.5\n"
    "and -1 are TRUE), as the spreadsheet converts a cell; a blank cell is FALSE.\n";

// What every scoring function rejects besides its own bounds.
constexpr const char* kAlsoRejected =
    "Every function with a sentinel also returns it for a NaN argument; HtZ, BPZ, BPI, BmiCompute and\n"
    "every function from LenZ on return it too where absurd input gives a result no double holds (an\n"
    "infinity or NaN).\n";

void PrintFunction(const WorksheetFunction& function) {
    std::printf("%s(", function.name);
    for (int i = 0; i < function.argumentCount; ++i) {
        std::printf(i == 0 ? "%s" : ", %s", function.arguments[i].name);
    }
    std::printf(")\n");
    // The help line names the reference and the range it covers.
    std::printf("    %s\n", function.help);
    const int width = LabelWidth(function);
    for (int i = 0; i < function.argumentCount; ++i) {
        std::printf("    %-*s%s\n", width, function.arguments[i].name, function.arguments[i].unit);
    }
    std::printf("    %-*s%s\n", width, "returns", function.result);
    std::printf("    %-*s%s\n", width, "rejected", function.rejected);
}

}  // namespace

int RunFunctionsCommand(int argc, char** argv) {
    if (argc == 2 && (std::strcmp(argv[1], "-h") == 0 || std::strcmp(argv[1], "--help") == 0)) {
        PrintUsage(stdout);
        return FinishOutput(stdout);
    }
    if (argc > 1) {
        ReportError("functions takes no arguments; try 'somatrix --help'");
        return kExitUsage;
    }
    bool first = true;
    for (const WorksheetFunction& function : WorksheetFunctionTable) {
        if (!first) std::printf("\n");
        first = false;
        PrintFunction(function);
    }
    std::printf("\n%s%s", kBooleans, kAlsoRejected);
    return FinishOutput(stdout);
}

}  // namespace somatrix::cli
