// system_posix.cpp - system.h on Linux and other POSIX systems.
#include "system.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

#include <thread>

namespace somatrix::cli {

// Answers the program's questions to the system through POSIX calls on descriptors, plus Linux's
// CPU affinity. Standard streams need no change, since POSIX has no text mode. Failed queries
// become a plain answer: false, no size, or the fallback core count.
void UseBinaryStandardStreams() noexcept {}

int OpenForReading(const char* path) noexcept { return open(path, O_RDONLY | O_CLOEXEC); }

unsigned UsableCores() noexcept {
    cpu_set_t cores;
    // Process 0 means the caller; its affinity mask can hold fewer cores than the machine has.
    if (sched_getaffinity(0, sizeof cores, &cores) == 0) return static_cast<unsigned>(CPU_COUNT(&cores));
    return std::thread::hardware_concurrency();
}

bool IsSameFile(std::FILE* input, const std::string& path) noexcept {
    struct stat inputStat {};
    struct stat outputStat {};
    if (fstat(fileno(input), &inputStat) != 0 || stat(path.c_str(), &outputStat) != 0) return false;
    // Device and inode together identify a file, so links match as well.
    return S_ISREG(inputStat.st_mode) && inputStat.st_dev == outputStat.st_dev &&
           inputStat.st_ino == outputStat.st_ino;
}

std::optional<std::uint64_t> RegularFileSize(std::FILE* file) noexcept {
    struct stat fileStat {};
    if (fstat(fileno(file), &fileStat) != 0 || !S_ISREG(fileStat.st_mode)) return std::nullopt;
    return static_cast<std::uint64_t>(fileStat.st_size);
}

bool IsTerminal(std::FILE* stream) noexcept { return isatty(fileno(stream)) == 1; }

std::FILE* OpenBytes(std::string_view bytes) noexcept {
    // fmemopen takes no buffer of no bytes.
    if (bytes.empty()) return std::tmpfile();
    return fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "rb");
}

}  // namespace somatrix::cli
