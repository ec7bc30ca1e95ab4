// captured_run.h - a command run in-process on an input file, with its standard output and standard
// error caught in files of their own, for the fuzzers of the command line.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace somatrix::fuzz {

struct CapturedRun {
    int status;
    std::string output;
    std::string errors;
};

// Opens the files; the sanitizer's reports stay on the real standard error, so a fault found while
// a command runs is still seen. Call once, from LLVMFuzzerInitialize.
void OpenCaptureFiles();

// Puts bytes into the input file and returns a path that opens it from the start.
std::string WriteInputFile(std::string_view bytes);

// Runs command with standard output and standard error redirected, stdio flushed before and after.
CapturedRun RunCaptured(const std::function<int()>& command);

// The lines of a text as the commands count them: split at '\n', a last line without '\n' included.
std::vector<std::string_view> Lines(std::string_view text);

}  // namespace somatrix::fuzz
