// run_somatrix.h - runs the built `somatrix` binary with arguments and input, and collects what it did.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace somatrix::test {

struct RunResult {
    int status = -1;       // exit status, or -1 if the process did not exit normally
    std::string out;       // standard output (with standard error too when merged)
    std::string err;       // standard error
    // Peak resident memory; it includes the test's own before the binary starts, so a test that
    // compares it must keep its own memory small.
    long maxResidentKb = 0;
};

struct RunOptions {
    bool mergeErrorIntoOutput = false;  // as `2>&1`
    const char* inputPath = nullptr;    // read standard input from this file instead of the given input
    const char* outputPath = nullptr;   // write standard output to this file instead (/dev/full)
};

// The binary's path, set by the build.
const char* SomatrixPath();

RunResult RunSomatrix(const std::vector<std::string>& args, std::string_view input = {},
                      const RunOptions& options = {});

// A file in the test's temporary directory holding text; returns its path.
std::string WriteTempFile(std::string_view text);

// Lines of text, each without its '\n'.
std::vector<std::string> SplitLines(const std::string& text);

}  // namespace somatrix::test
