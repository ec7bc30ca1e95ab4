// system_windows.cpp - system.h on Windows (somatrix.exe, cross-built with MinGW-w64).
#include "system.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <bit>
#include <thread>

namespace somatrix::cli {

// The C runtime opens the standard streams in text mode, which writes "\r\n" for "\n" and ends input at
// a Ctrl-Z byte; somatrix keeps the line ends it reads and writes "\n" as on Linux.
void UseBinaryStandardStreams() noexcept {
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

int OpenForReading(const char* path) noexcept { return _open(path, _O_RDONLY | _O_BINARY | _O_NOINHERIT); }

unsigned UsableCores() noexcept {
    DWORD_PTR process = 0;
    DWORD_PTR system = 0;
    if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system) && process != 0) {
        return static_cast<unsigned>(std::popcount(static_cast<std::uint64_t>(process)));
    }
    return std::thread::hardware_concurrency();
}

namespace {

// The volume and file index, which name a file whatever path or link reaches it.
bool FileIdentity(HANDLE handle, BY_HANDLE_FILE_INFORMATION& information) noexcept {
    return handle != INVALID_HANDLE_VALUE && GetFileInformationByHandle(handle, &information) != 0;
}

}  // namespace

bool IsSameFile(std::FILE* input, const std::string& path) noexcept {
    const auto inputHandle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(input)));
    BY_HANDLE_FILE_INFORMATION inputInformation{};
    if (GetFileType(inputHandle) != FILE_TYPE_DISK || !FileIdentity(inputHandle, inputInformation)) return false;
    const HANDLE outputHandle = CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                            nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    BY_HANDLE_FILE_INFORMATION outputInformation{};
    const bool known = FileIdentity(outputHandle, outputInformation);
    if (outputHandle != INVALID_HANDLE_VALUE) CloseHandle(outputHandle);
    return known && inputInformation.dwVolumeSerialNumber == outputInformation.dwVolumeSerialNumber &&
           inputInformation.nFileIndexHigh == outputInformation.nFileIndexHigh &&
           inputInformation.nFileIndexLow == outputInformation.nFileIndexLow;
}

std::optional<std::uint64_t> RegularFileSize(std::FILE* file) noexcept {
    struct _stati64 fileStat {};
    if (_fstati64(_fileno(file), &fileStat) != 0 || (fileStat.st_mode & _S_IFMT) != _S_IFREG) return std::nullopt;
    return static_cast<std::uint64_t>(fileStat.st_size);
}

bool IsTerminal(std::FILE* stream) noexcept { return _isatty(_fileno(stream)) != 0; }

std::FILE* OpenBytes(std::string_view bytes) noexcept {
    // The C runtime has no stream over memory: a temporary file (binary) holds the bytes.
    std::FILE* file = std::tmpfile();
    if (file == nullptr) return nullptr;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() || std::fseek(file, 0, SEEK_SET) != 0) {
        std::fclose(file);
        return nullptr;
    }
    return file;
}

}  // namespace somatrix::cli
