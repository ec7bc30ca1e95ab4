// system.h - what the command line asks of the operating system beyond standard C++: opening a file for
// reading, bytes in memory read as a file, untranslated standard streams, the usable cores, a file's
// identity and size. One implementation for POSIX systems (system_posix.cpp), one for Windows
// (system_windows.cpp), so that somatrix and somatrix.exe read and write the same bytes.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace somatrix::cli {

// Reads and writes standard input, output and error as bytes, with no line-end translation.
void UseBinaryStandardStreams() noexcept;

// A descriptor for reading path as bytes, or -1 with errno set.
int OpenForReading(const char* path) noexcept;

// The cores this process may run on: fewer than the machine's under an affinity mask or a container's limit.
unsigned UsableCores() noexcept;

// True when path names the regular file behind the open input (the same file, a link to it, or itself).
bool IsSameFile(std::FILE* input, const std::string& path) noexcept;

// The size of the open file when it is a regular file; nothing for a pipe, a terminal or a device.
std::optional<std::uint64_t> RegularFileSize(std::FILE* file) noexcept;

bool IsTerminal(std::FILE* stream) noexcept;

// A stream that reads the bytes given (kept by the caller until it is closed) as a file that holds them,
// or null with errno set.
std::FILE* OpenBytes(std::string_view bytes) noexcept;

}  // namespace somatrix::cli
