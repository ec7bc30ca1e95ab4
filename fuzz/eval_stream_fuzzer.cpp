// eval_stream_fuzzer.cpp - `somatrix eval FILE` and `somatrix FORMULA...` on arbitrary bytes: exactly one
// output line for every input line, in order, each the line's answer, and one message for each failed
// line that names it.
#include "captured_run.h"
#include "fuzz_check.h"
#include "fuzz_values.h"

#include "argument_text.h"
#include "commands.h"
#include "formula.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace somatrix;
using namespace somatrix::fuzz;

// Each output line is the answer to its input line; each failed line has its message, in order.
void CheckAnswers(const std::vector<std::string_view>& inputs, const CapturedRun& run, const char* place) {
    FUZZ_CHECK(run.output.empty() || run.output.back() == '\n');
    const std::vector<std::string_view> outputs = Lines(run.output);
    FUZZ_CHECK(outputs.size() == inputs.size());
    std::string expectedErrors;
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        const ParsedLine parsed = ParseLine(inputs[i]);
        if (parsed.kind == LineKind::Blank) {
            FUZZ_CHECK(outputs[i].empty());
        } else if (parsed.kind == LineKind::Error) {
            FUZZ_CHECK(outputs[i] == "#VALUE!");
            expectedErrors +=
                "somatrix: " + std::string(place) + ' ' + std::to_string(i + 1) + ": " + parsed.error + '\n';
        } else {
            WorksheetValue printed;
            FUZZ_CHECK(ReadArgument(outputs[i], ArgumentKind::Number, printed) == ArgumentFault::None);
            FUZZ_CHECK(SameResult(printed.number, parsed.function->invoke(GrowthCalculator{}, parsed.args)));
        }
    }
    FUZZ_CHECK(run.errors == expectedErrors);
    FUZZ_CHECK(run.status == (expectedErrors.empty() ? cli::kExitOk : cli::kExitLineFailed));
}

void CheckEvalFile(std::string_view input) {
    std::string path = WriteInputFile(input);
    char command[] = "eval";
    char* argv[] = {command, path.data(), nullptr};
    CheckAnswers(Lines(input), RunCaptured([&] { return cli::RunEvalCommand(2, argv); }), "line");
}

// Each line an argument of its own; an argument cannot hold a NUL byte.
void CheckFormulaArguments(std::string_view input) {
    if (input.find('\0') != std::string_view::npos) return;
    const std::vector<std::string_view> lines = Lines(input);
    std::vector<std::string> texts(lines.begin(), lines.end());
    std::vector<char*> argv;
    for (std::string& text : texts) argv.push_back(text.data());
    const CapturedRun run =
        RunCaptured([&] { return cli::RunFormulaArguments(static_cast<int>(argv.size()), argv.data()); });
    CheckAnswers(lines, run, "argument");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    OpenCaptureFiles();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(bytes), size);
    CheckEvalFile(input);
    CheckFormulaArguments(input);
    return 0;
}
