// output_file_windows.cpp - output_file.h on Windows (somatrix.exe): the new file beside the target, its removal
// on Ctrl+C, Ctrl+Break or SIGTERM, and its move over the target at the end.
#include "output_file.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <string>

namespace somatrix::cli {
namespace {

constexpr int kCleanupSignals[] = {SIGINT, SIGBREAK, SIGTERM};
constexpr std::size_t kSignalCount = sizeof kCleanupSignals / sizeof kCleanupSignals[0];
// Names tried beside the target before giving up.
constexpr int kNameAttempts = 100;

// What the handler needs. The C runtime runs a console signal's handler on a thread of its own, which may
// close the file (an open file cannot be deleted) and delete it.
char g_temporaryPath[MAX_PATH + 64];
std::atomic<int> g_fd{-1};
std::atomic<bool> g_removeOnSignal{false};
char g_message[256];
unsigned g_messageLength = 0;
void (*g_previous[kSignalCount])(int);

void RemoveAndEnd(int signal) {
    if (g_removeOnSignal.exchange(false)) {
        const int fd = g_fd.exchange(-1);
        if (fd >= 0) _close(fd);
        DeleteFileA(g_temporaryPath);
        _write(2, g_message, g_messageLength);
    }
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void InstallHandlers() {
    for (std::size_t i = 0; i < kSignalCount; ++i) g_previous[i] = std::signal(kCleanupSignals[i], RemoveAndEnd);
}

void RestoreHandlers() {
    for (std::size_t i = 0; i < kSignalCount; ++i) {
        if (g_previous[i] != SIG_ERR) std::signal(kCleanupSignals[i], g_previous[i]);
    }
}

// The errno of a Windows error, for the message's reason.
int ErrnoOf(DWORD error) noexcept {
    switch (error) {
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return EACCES;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return ENOENT;
    case ERROR_FILENAME_EXCED_RANGE:
        return ENAMETOOLONG;
    case ERROR_WRITE_PROTECT:
        return EROFS;
    default:
        return EIO;
    }
}

// True when path opens as a device (NUL, CON) or a pipe rather than a file on a disk.
bool IsDeviceOrPipe(const std::string& path) noexcept {
    const HANDLE handle = CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return false;
    const DWORD type = GetFileType(handle);
    CloseHandle(handle);
    return type != FILE_TYPE_DISK;
}

std::size_t NameStart(const std::string& path) {
    const std::size_t separator = path.find_last_of("/\\:");
    return separator == std::string::npos ? 0 : separator + 1;
}

}  // namespace

OutputFile::~OutputFile() { Abandon(); }

int OutputFile::Open(const std::string& path) {
    if (path.empty() || path == "-") {
        fd_ = _fileno(stdout);
        return 0;
    }
    whatFailed_ = "cannot write";
    targetPath_ = path;
    const DWORD attributes = GetFileAttributesA(path.c_str());
    targetExisted_ = attributes != INVALID_FILE_ATTRIBUTES;
    if (targetExisted_ && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return EISDIR;
    if (IsDeviceOrPipe(path)) {
        // A device or a pipe takes the bytes as they come, as standard output does.
        fd_ = _open(path.c_str(), _O_WRONLY | _O_BINARY | _O_NOINHERIT);
        if (fd_ < 0) return errno;
        ownsDescriptor_ = true;
        return 0;
    }
    const std::size_t nameStart = NameStart(path);
    const std::string stem = path.substr(0, nameStart) + "." + path.substr(nameStart) + ".somatrix-" +
                             std::to_string(GetCurrentProcessId()) + "-";
    if (stem.size() + 8 >= sizeof g_temporaryPath) return ENAMETOOLONG;
    const std::string message = "somatrix score: stopped by a signal: the unfinished output was removed, " +
                                std::string(targetExisted_ ? "the previous file is left as it was\n"
                                                           : "no file was made\n");
    g_messageLength = static_cast<unsigned>(std::min(message.size(), sizeof g_message));
    message.copy(g_message, g_messageLength);
    for (int attempt = 0; attempt < kNameAttempts && fd_ < 0; ++attempt) {
        const std::string candidate = stem + std::to_string(attempt);
        fd_ = _open(candidate.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                    _S_IREAD | _S_IWRITE);
        if (fd_ >= 0) {
            temporaryPath_ = candidate;
        } else if (errno != EEXIST) {
            break;
        }
    }
    if (fd_ < 0) {
        whatFailed_ = "cannot make a new file beside";
        return errno;
    }
    ownsDescriptor_ = true;
    temporaryPath_.copy(g_temporaryPath, temporaryPath_.size());
    g_temporaryPath[temporaryPath_.size()] = '\0';
    g_fd = fd_;
    g_removeOnSignal = true;
    InstallHandlers();
    return 0;
}

int OutputFile::Commit() {
    int error = 0;
    if (!Replaces()) {
        if (ownsDescriptor_ && _close(fd_) != 0) error = errno;
        ownsDescriptor_ = false;
        fd_ = -1;
        return error;
    }
    // The handler no longer removes the file once it is to be moved.
    const bool stillOurs = g_removeOnSignal.exchange(false);
    const int fd = g_fd.exchange(-1);
    if (fd >= 0 && _close(fd) != 0) error = errno;
    ownsDescriptor_ = false;
    fd_ = -1;
    if (!stillOurs && error == 0) error = EINTR;
    if (error == 0 && MoveFileExA(temporaryPath_.c_str(), targetPath_.c_str(), MOVEFILE_REPLACE_EXISTING) == 0) {
        error = ErrnoOf(GetLastError());
    }
    if (error != 0) DeleteFileA(temporaryPath_.c_str());
    Forget();
    return error;
}

void OutputFile::Abandon() noexcept {
    if (!Replaces()) {
        if (ownsDescriptor_) _close(fd_);
        ownsDescriptor_ = false;
        fd_ = -1;
        return;
    }
    g_removeOnSignal = false;
    const int fd = g_fd.exchange(-1);
    if (fd >= 0) _close(fd);
    ownsDescriptor_ = false;
    fd_ = -1;
    DeleteFileA(temporaryPath_.c_str());
    Forget();
}

void OutputFile::Forget() noexcept {
    g_removeOnSignal = false;
    RestoreHandlers();
    temporaryPath_.clear();
}

}  // namespace somatrix::cli
