// output_file.h - where the scored CSV goes: standard output as it comes, or a file written under a temporary
// name beside its target and renamed over it only once the whole run has succeeded, so that a failed or
// interrupted run leaves the previous output as it was.
#pragma once

#include <string>

namespace somatrix::cli {

class OutputFile {
public:
    OutputFile() = default;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    // An output neither committed nor abandoned is abandoned.
    ~OutputFile();

    // Opens the output: standard output for an empty path or "-"; a device or a pipe as it is; any other
    // path by a new file beside it. Until Commit or Abandon, SIGINT, SIGTERM and SIGHUP (on Windows Ctrl+C,
    // Ctrl+Break and SIGTERM) remove that file and end the process, and on POSIX systems a file grown past
    // the size limit gives a write error (EFBIG) instead of SIGXFSZ. Returns the errno of a failure, 0 on
    // success; WhatFailed says which step.
    int Open(const std::string& path);
    const char* WhatFailed() const noexcept { return whatFailed_; }

    int Descriptor() const noexcept { return fd_; }
    // True when the output is a new file that replaces the target only at Commit.
    bool Replaces() const noexcept { return !temporaryPath_.empty(); }
    // True when the target existed before the run (it is left as it was by Abandon).
    bool TargetExisted() const noexcept { return targetExisted_; }

    // Closes the output and, for a new file, renames it over the target. Returns the errno of a failure,
    // 0 on success; on a failure the new file is removed.
    int Commit();
    // Closes the output and removes a new file; the target is left as it was.
    void Abandon() noexcept;

private:
    void Forget() noexcept;

    int fd_ = -1;
    bool ownsDescriptor_ = false;
    bool targetExisted_ = false;
    std::string targetPath_;
    std::string temporaryPath_;
    const char* whatFailed_ = "cannot write";
};

}  // namespace somatrix::cli
