// eval_stream_fuzzer.cpp - `somatrix eval FILE` and `somatrix FORMULA...` on arbitrary bytes: exactly one
// output line for every input line, in order, each the line's answer, and one message for each failed
// line that names it.
#include "fuzz_check.h"
#include "fuzz_values.h"

#include "argument_text.h"
#include "commands.h"
#include "formula.h"

#include <sanitizer/common_interface_defs.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace somatrix;
using namespace somatrix::fuzz;

int inputFd = -1;
int outputFd = -1;
int errorFd = -1;
int savedStdout = -1;
int savedStderr = -1;

void Rewind(int fd) {
    FUZZ_CHECK(ftruncate(fd, 0) == 0);
    FUZZ_CHECK(lseek(fd, 0, SEEK_SET) == 0);
}

std::string Contents(int fd) {
    std::string text;
    char block[4096];
    off_t offset = 0;
    for (ssize_t count; (count = pread(fd, block, sizeof block, offset)) > 0; offset += count) text.append(block, count);
    return text;
}

// The lines of a text as the command counts them: split at '\n', a last line without '\n' included.
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

// Runs a subcommand with its standard output and standard error in files of our own.
struct Run {
    int status;
    std::string output;
    std::string errors;
};

template <typename Command>
Run Capture(Command command) {
    Rewind(outputFd);
    Rewind(errorFd);
    FUZZ_CHECK(dup2(outputFd, STDOUT_FILENO) == STDOUT_FILENO && dup2(errorFd, STDERR_FILENO) == STDERR_FILENO);
    const int status = command();
    FUZZ_CHECK(dup2(savedStdout, STDOUT_FILENO) == STDOUT_FILENO && dup2(savedStderr, STDERR_FILENO) == STDERR_FILENO);
    return {status, Contents(outputFd), Contents(errorFd)};
}

// Each output line is the answer to its input line; each failed line has its message, in order.
void CheckAnswers(const std::vector<std::string_view>& inputs, const Run& run, const char* place) {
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
            expectedErrors += "somatrix: " + std::string(place) + ' ' + std::to_string(i + 1) + ": " + parsed.error + '\n';
        } else {
            WorksheetValue printed;
            FUZZ_CHECK(ReadArgument(outputs[i], 'B', printed) == ArgumentFault::None);
            FUZZ_CHECK(SameResult(printed.number, parsed.function->invoke(GrowthCalculator{}, parsed.args)));
        }
    }
    FUZZ_CHECK(run.errors == expectedErrors);
    FUZZ_CHECK(run.status == (expectedErrors.empty() ? cli::kExitOk : cli::kExitLineFailed));
}

void CheckEvalFile(std::string_view input) {
    Rewind(inputFd);
    FUZZ_CHECK(pwrite(inputFd, input.data(), input.size(), 0) == static_cast<ssize_t>(input.size()));
    std::string path = "/proc/self/fd/" + std::to_string(inputFd);
    char command[] = "eval";
    char* argv[] = {command, path.data(), nullptr};
    const Run run = Capture([&] { return cli::RunEvalCommand(2, argv); });
    CheckAnswers(Lines(input), run, "line");
}

// Each line an argument of its own; an argument cannot hold a NUL byte.
void CheckFormulaArguments(std::string_view input) {
    if (input.find('\0') != std::string_view::npos) return;
    const std::vector<std::string_view> lines = Lines(input);
    std::vector<std::string> texts(lines.begin(), lines.end());
    std::vector<char*> argv;
    for (std::string& text : texts) argv.push_back(text.data());
    const Run run = Capture([&] { return cli::RunFormulaArguments(static_cast<int>(argv.size()), argv.data()); });
    CheckAnswers(lines, run, "argument");
}

}  // namespace

// The command's messages go to a file to be checked; the sanitizer's reports stay on the real
// standard error, so a fault found while the command runs is still seen.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    savedStdout = dup(STDOUT_FILENO);
    savedStderr = dup(STDERR_FILENO);
    __sanitizer_set_report_fd(reinterpret_cast<void*>(static_cast<std::intptr_t>(savedStderr)));
    inputFd = memfd_create("eval-input", MFD_CLOEXEC);
    outputFd = memfd_create("eval-output", MFD_CLOEXEC);
    errorFd = memfd_create("eval-errors", MFD_CLOEXEC);
    FUZZ_CHECK(savedStdout >= 0 && savedStderr >= 0 && inputFd >= 0 && outputFd >= 0 && errorFd >= 0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(bytes), size);
    CheckEvalFile(input);
    CheckFormulaArguments(input);
    return 0;
}
