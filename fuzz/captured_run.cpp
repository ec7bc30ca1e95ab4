// captured_run.cpp - a command run in-process with its standard streams caught in memory files.
#include "captured_run.h"

#include "fuzz_check.h"

#include <sanitizer/common_interface_defs.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>

namespace somatrix::fuzz {
namespace {

// These descriptors stay at -1 until OpenCaptureFiles sets them; every run reuses the same three
// memory files, so each is emptied before it is filled again.
int inputFd = -1;
int outputFd = -1;
int errorFd = -1;
int savedStdout = -1;
int savedStderr = -1;

void Empty(int fd) {
    // Truncating leaves the file offset where it was, and dup2 copies share that offset, so
    // without the seek the next run's output would start after a gap of zero bytes.
    FUZZ_CHECK(ftruncate(fd, 0) == 0);
    FUZZ_CHECK(lseek(fd, 0, SEEK_SET) == 0);
}

std::string Contents(int fd) {
    std::string text;
    char block[4096];
    off_t offset = 0;
    // pread keeps its own position and leaves the shared offset alone.
    for (ssize_t count; (count = pread(fd, block, sizeof block, offset)) > 0; offset += count) {
        text.append(block, static_cast<std::size_t>(count));
    }
    return text;
}

void Redirect(int out, int err) {
    // Flushing first sends buffered text to the old destination, before the descriptors change
    // under stdio.
    FUZZ_CHECK(std::fflush(stdout) == 0 && std::fflush(stderr) == 0);
    FUZZ_CHECK(dup2(out, STDOUT_FILENO) == STDOUT_FILENO && dup2(err, STDERR_FILENO) == STDERR_FILENO);
}

}  // namespace

void OpenCaptureFiles() {
    savedStdout = dup(STDOUT_FILENO);
    savedStderr = dup(STDERR_FILENO);
    __sanitizer_set_report_fd(reinterpret_cast<void*>(static_cast<std::intptr_t>(savedStderr)));
    inputFd = memfd_create("fuzz-input", MFD_CLOEXEC);
    outputFd = memfd_create("fuzz-output", MFD_CLOEXEC);
    errorFd = memfd_create("fuzz-errors", MFD_CLOEXEC);
    FUZZ_CHECK(savedStdout >= 0 && savedStderr >= 0 && inputFd >= 0 && outputFd >= 0 && errorFd >= 0);
}

std::string WriteInputFile(std::string_view bytes) {
    Empty(inputFd);
    FUZZ_CHECK(pwrite(inputFd, bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size()));
    // Opening this path creates a new file description, with its own offset starting at 0.
    return "/proc/self/fd/" + std::to_string(inputFd);
}

CapturedRun RunCaptured(const std::function<int()>& command) {
    Empty(outputFd);
    Empty(errorFd);
    Redirect(outputFd, errorFd);
    const int status = command();
    // Must precede Contents: its flush moves the command's last buffered output into the files.
    Redirect(savedStdout, savedStderr);
    return {status, Contents(outputFd), Contents(errorFd)};
}

std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        // Without a newline, npos takes the whole rest: "a\n\nb" gives "a", "" and "b", while
        // "a\n" gives only "a". The views point into the caller's text.
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

}  // namespace somatrix::fuzz
