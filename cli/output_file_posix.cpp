// output_file_posix.cpp - output_file.h on Linux and other POSIX systems: the new file beside the target, its
// removal on a signal, and the rename at the end.
#include "output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>

namespace somatrix::cli {
namespace {

constexpr int kCleanupSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr std::size_t kSignalCount = sizeof kCleanupSignals / sizeof kCleanupSignals[0];

// What the handler needs, set before the new file exists and cleared once it is gone or renamed; the
// handler may only read fixed storage.
char g_temporaryPath[PATH_MAX + 32];
volatile std::sig_atomic_t g_removeOnSignal = 0;
char g_message[PATH_MAX + 128];
std::size_t g_messageLength = 0;
struct sigaction g_previous[kSignalCount];
bool g_installed[kSignalCount];
struct sigaction g_previousFileSize;

void RemoveAndEnd(int signal) {
    if (g_removeOnSignal != 0) {
        unlink(g_temporaryPath);
        [[maybe_unused]] ssize_t ignored = write(STDERR_FILENO, g_message, g_messageLength);
    }
    // The signal's own ending, so that whoever started the run sees what stopped it.
    struct sigaction defaultAction {};
    defaultAction.sa_handler = SIG_DFL;
    sigemptyset(&defaultAction.sa_mask);
    sigaction(signal, &defaultAction, nullptr);
    raise(signal);
}

// The three signals held off while the handler's state changes.
class SignalsHeld {
public:
    SignalsHeld() {
        sigset_t held;
        sigemptyset(&held);
        for (int signal : kCleanupSignals) sigaddset(&held, signal);
        pthread_sigmask(SIG_BLOCK, &held, &previous_);
    }
    ~SignalsHeld() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

private:
    sigset_t previous_;
};

void InstallHandlers() {
    struct sigaction action {};
    action.sa_handler = RemoveAndEnd;
    sigemptyset(&action.sa_mask);
    for (int signal : kCleanupSignals) sigaddset(&action.sa_mask, signal);
    for (std::size_t i = 0; i < kSignalCount; ++i) {
        sigaction(kCleanupSignals[i], nullptr, &g_previous[i]);
        // A signal ignored by whoever started the run (nohup) stays ignored.
        g_installed[i] = g_previous[i].sa_handler != SIG_IGN;
        if (g_installed[i]) sigaction(kCleanupSignals[i], &action, nullptr);
    }
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, &g_previousFileSize);
}

void RestoreHandlers() {
    for (std::size_t i = 0; i < kSignalCount; ++i) {
        if (g_installed[i]) sigaction(kCleanupSignals[i], &g_previous[i], nullptr);
        g_installed[i] = false;
    }
    sigaction(SIGXFSZ, &g_previousFileSize, nullptr);
}

std::string DirectoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The permissions a new file gets from the process's umask.
mode_t NewFileMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

}  // namespace

OutputFile::~OutputFile() { Abandon(); }

int OutputFile::Open(const std::string& path) {
    if (path.empty() || path == "-") {
        fd_ = STDOUT_FILENO;
        return 0;
    }
    whatFailed_ = "cannot write";
    targetPath_ = path;
    struct stat target {};
    if (lstat(path.c_str(), &target) == 0 && S_ISLNK(target.st_mode)) {
        // A link stays a link: the file it leads to is the one replaced.
        if (char* resolved = realpath(path.c_str(), nullptr); resolved != nullptr) {
            targetPath_ = resolved;
            std::free(resolved);
        }
    }
    targetExisted_ = stat(targetPath_.c_str(), &target) == 0;
    if (targetExisted_ && S_ISDIR(target.st_mode)) return EISDIR;
    if (targetExisted_ && !S_ISREG(target.st_mode)) {
        // A device or a pipe takes the bytes as they come, as standard output does.
        fd_ = open(targetPath_.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd_ < 0) return errno;
        ownsDescriptor_ = true;
        return 0;
    }
    const std::string temporary = DirectoryOf(targetPath_) + "/." + NameOf(targetPath_) + ".somatrix-XXXXXX";
    if (temporary.size() >= sizeof g_temporaryPath) return ENAMETOOLONG;
    const std::string message = "somatrix score: stopped by a signal: the unfinished output was removed, " +
                                std::string(targetExisted_ ? "the previous " : "no ") + "file " +
                                (targetExisted_ ? "is left as it was\n" : "was made\n");
    const SignalsHeld held;
    std::memcpy(g_temporaryPath, temporary.c_str(), temporary.size() + 1);
    std::memcpy(g_message, message.c_str(), std::min(message.size(), sizeof g_message));
    g_messageLength = std::min(message.size(), sizeof g_message);
    fd_ = mkostemp(g_temporaryPath, O_CLOEXEC);
    if (fd_ < 0) {
        whatFailed_ = "cannot make a new file beside";
        return errno;
    }
    ownsDescriptor_ = true;
    temporaryPath_ = g_temporaryPath;
    g_removeOnSignal = 1;
    InstallHandlers();
    // The new file takes the place of the old with its permissions and, where the system allows, its owner.
    fchmod(fd_, targetExisted_ ? (target.st_mode & 07777) : NewFileMode());
    if (targetExisted_) {
        [[maybe_unused]] int ignored = fchown(fd_, target.st_uid, target.st_gid);
    }
    return 0;
}

int OutputFile::Commit() {
    int error = 0;
    if (ownsDescriptor_ && close(fd_) != 0) error = errno;
    ownsDescriptor_ = false;
    fd_ = -1;
    if (!Replaces()) return error;
    // No signal between the rename and forgetting the new file's name: its handler would remove nothing,
    // and say it had.
    const SignalsHeld held;
    if (error == 0 && rename(temporaryPath_.c_str(), targetPath_.c_str()) != 0) error = errno;
    if (error != 0) unlink(temporaryPath_.c_str());
    Forget();
    return error;
}

void OutputFile::Abandon() noexcept {
    if (ownsDescriptor_) close(fd_);
    ownsDescriptor_ = false;
    fd_ = -1;
    if (!Replaces()) return;
    unlink(temporaryPath_.c_str());
    Forget();
}

void OutputFile::Forget() noexcept {
    const SignalsHeld held;
    g_removeOnSignal = 0;
    RestoreHandlers();
    temporaryPath_.clear();
}

}  // namespace somatrix::cli
