// table_examples_test.cpp - every row of the function table has worked examples in tests/worked_examples.txt
// (what each prints is checked by the command line's and the Wine test), and the range each argument says it
// accepts holds at them.
//
// The rule: a row with a sentinel has at least one accepted example (its result not the sentinel) and one
// rejected (the sentinel). A row that rejects nothing has at least one example at an ordinary argument and one
// at a zero, negative or non-finite argument, where the measurement functions reject and it passes through.
#include "formula.h"
#include "worked_examples.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace somatrix::test {
namespace {

struct ParsedExample {
    const WorkedExample* example;
    ParsedLine call;
    double expected;
};

struct RowExamples {
    std::vector<ParsedExample> accepted;
    std::vector<ParsedExample> rejected;
};

std::vector<RowExamples> ExamplesByRow() {
    std::string error;
    static const auto examples = ReadWorkedExamples(SOMATRIX_WORKED_EXAMPLES, error);
    EXPECT_TRUE(examples) << error;
    std::vector<RowExamples> rows(WorksheetFunctionTable.size());
    if (!examples) return rows;
    for (const WorkedExample& example : *examples) {
        ParsedLine call = ParseLine(example.formula);
        EXPECT_EQ(call.kind, LineKind::Call) << "line " << example.line << ": " << example.formula;
        if (call.kind != LineKind::Call) continue;
        const double expected = std::strtod(example.expected.c_str(), nullptr);
        const std::size_t row = static_cast<std::size_t>(call.function - WorksheetFunctionTable.data());
        const bool rejected = HasSentinel(*call.function) && expected == call.function->sentinel;
        (rejected ? rows[row].rejected : rows[row].accepted).push_back({&example, call, expected});
    }
    return rows;
}

std::string SeventeenDigits(double x) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", x);
    return text;
}

bool IsNumber(const WorksheetFunction& function, int argument) {
    return ArgumentKindOf(function, argument) == ArgumentKind::Number;
}

bool HasPassThroughArgument(const ParsedExample& parsed) {
    const WorksheetFunction& function = *parsed.call.function;
    for (int i = 0; i < function.argumentCount; ++i) {
        const double number = parsed.call.args[i].number;
        if (IsNumber(function, i) && !(number > 0.0 && std::isfinite(number))) return true;
    }
    return false;
}

// The low end of a measurement (0, or just above) and of a Z-score (just above -10000) are where the
// reference runs out rather than where a table ends: a chart whose power is below 0.01 scores no measurement
// of 0, and no length lies 9999 SD below the median. Every other end is accepted at the examples.
bool IsTableEnd(const WorksheetArgument& argument, double bound) {
    if (bound != argument.low || std::string_view(argument.unit) == "months") return true;
    return !(bound == JustAbove(InvalidZ) || (bound >= 0.0 && bound <= JustAbove(0.0)));
}

TEST(TableExamples, EveryRowHasAnAcceptedAndARejectedExample) {
    const std::vector<RowExamples> rows = ExamplesByRow();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const WorksheetFunction& function = WorksheetFunctionTable[i];
        EXPECT_FALSE(rows[i].accepted.empty()) << function.name << " has no accepted worked example";
        if (HasSentinel(function)) {
            EXPECT_FALSE(rows[i].rejected.empty()) << function.name << " has no worked example that is rejected";
            continue;
        }
        bool passesThrough = false;
        for (const ParsedExample& parsed : rows[i].accepted) passesThrough = passesThrough || HasPassThroughArgument(parsed);
        EXPECT_TRUE(passesThrough) << function.name << ", which rejects nothing, has no worked example at a zero, "
                                   << "negative or non-finite argument";
    }
}

// An accepted example lies within every argument's range; moved to one end of one argument's range it is
// still accepted, and moved just past that end it is rejected. A range too narrow or too wide for what the
// operation does fails here.
TEST(TableExamples, ArgumentRangesHoldAtTheAcceptedExamples) {
    const GrowthCalculator calculator;
    const std::vector<RowExamples> rows = ExamplesByRow();
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const WorksheetFunction& function = WorksheetFunctionTable[row];
        for (const ParsedExample& parsed : rows[row].accepted) {
            const std::string where = "line " + std::to_string(parsed.example->line) + ": " + parsed.example->formula;
            for (int i = 0; i < function.argumentCount; ++i) {
                if (!IsNumber(function, i)) continue;
                const WorksheetArgument& argument = function.arguments[i];
                const double number = parsed.call.args[i].number;
                const bool passedThrough = std::isnan(number) && !HasSentinel(function);
                EXPECT_TRUE((number >= argument.low && number <= argument.high) || passedThrough)
                    << where << ": " << argument.name << " outside [" << SeventeenDigits(argument.low) << ", "
                    << SeventeenDigits(argument.high) << "]";
                if (!HasSentinel(function)) continue;
                constexpr double kInfinity = std::numeric_limits<double>::infinity();
                for (const double bound : {argument.low, argument.high}) {
                    if (std::isinf(bound)) continue;
                    WorksheetValue args[kMaxWorksheetArguments];
                    std::copy(std::begin(parsed.call.args), std::end(parsed.call.args), args);
                    args[i].number = bound;
                    if (IsTableEnd(argument, bound)) {
                        EXPECT_NE(function.invoke(calculator, args), function.sentinel)
                            << where << " with " << argument.name << " = " << SeventeenDigits(bound) << " is rejected";
                    }
                    args[i].number = std::nextafter(bound, bound == argument.low ? -kInfinity : kInfinity);
                    EXPECT_EQ(function.invoke(calculator, args), function.sentinel)
                        << where << " with " << argument.name << " = " << SeventeenDigits(args[i].number)
                        << " is not rejected";
                }
            }
        }
    }
}

}  // namespace
}  // namespace somatrix::test
