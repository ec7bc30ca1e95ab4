// run_somatrix.cpp - runs the built `somatrix` binary with arguments and input, and collects what it did.
#include "run_somatrix.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// Starts the somatrix binary as a separate process for the tests and gathers its status, output,
// messages and peak memory. RunSomatrix joins the helpers: input and captured streams go through
// temporary files, which are read back and removed once the process has ended. Files instead of
// pipes mean that a long output cannot block the program while the test waits for it.
extern char** environ;

namespace somatrix::test {
namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    // A file that cannot be opened reads as an empty string.
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::string NewTempPath() {
    std::string pattern = ::testing::TempDir() + "somatrix-XXXXXX";
    // mkstemp replaces the six X in place and creates the file, so the returned path already
    // exists.
    int fd = mkstemp(pattern.data());
    if (fd < 0) ADD_FAILURE() << "mkstemp failed";
    close(fd);
    return pattern;
}

}  // namespace

const char* SomatrixPath() { return SOMATRIX_BINARY; }

std::string WriteTempFile(std::string_view text) {
    std::string path = NewTempPath();
    std::ofstream(path, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
    return path;
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // A final newline opens no further line: "a\n\nb\n" gives a, an empty line and b, and empty
    // text gives no lines.
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

RunResult RunSomatrix(const std::vector<std::string>& args, std::string_view input,
                      const RunOptions& options) {
    // When inputPath is set, the input text is ignored.
    std::string inputPath = options.inputPath != nullptr ? options.inputPath : WriteTempFile(input);
    std::string outPath = options.outputPath != nullptr ? options.outputPath : NewTempPath();
    std::string errPath = NewTempPath();

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, inputPath.c_str(), O_RDONLY, 0);
    // Opened without O_CREAT, so the path must exist: NewTempPath has made it, or the caller names
    // a device or file.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(), O_WRONLY | O_TRUNC, 0);
    if (options.mergeErrorIntoOutput) {
        // The actions run in the order they were added, so standard output is already redirected
        // when it is duplicated. Both then share one file position, and neither overwrites the
        // other.
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_TRUNC, 0);
    }
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(SomatrixPath()));
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    RunResult result;
    pid_t pid = 0;
    int spawnError = posix_spawn(&pid, SomatrixPath(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawnError != 0) {
        ADD_FAILURE() << "cannot run " << SomatrixPath();
        return result;
    }
    int status = 0;
    rusage usage{};
    // A signal can interrupt the wait, which is then simply repeated.
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    // A program killed by a signal has no exit status and is reported as -1.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.maxResidentKb = usage.ru_maxrss;
    // Output sent to a caller's path is neither read nor removed, so result.out stays empty.
    if (options.outputPath == nullptr) {
        result.out = ReadFile(outPath);
        std::remove(outPath.c_str());
    }
    result.err = ReadFile(errPath);
    std::remove(errPath.c_str());
    if (options.inputPath == nullptr) std::remove(inputPath.c_str());
    return result;
}

}  // namespace somatrix::test
