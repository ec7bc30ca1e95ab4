// read_version.cpp - prints a module's version resource as Windows reads it for the file's Properties:
// the fixed file and product versions, then the US English strings, one "name: value" a line.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Loads the whole version resource into one buffer, then queries that buffer for the fixed block
// and for each named string, printing as it goes. The pointers the queries return lead into the
// buffer, so it has to outlive the printing. A wrong argument count exits with 2, an unreadable
// resource or fixed block with 1; a missing string is only printed as such and still exits with 0.
constexpr const char* kStringNames[] = {"ProductName", "FileDescription", "FileVersion",
                                        "ProductVersion", "InternalName", "OriginalFilename"};

std::string FourPartVersion(DWORD high, DWORD low) {
    return std::to_string(HIWORD(high)) + "." + std::to_string(LOWORD(high)) + "." + std::to_string(HIWORD(low)) +
           "." + std::to_string(LOWORD(low));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: read_version MODULE\n");
        return 2;
    }
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeA(argv[1], &handle);
    if (size == 0) {
        std::fprintf(stderr, "read_version: %s has no version resource (error %lu)\n", argv[1], GetLastError());
        return 1;
    }
    std::vector<char> block(size);
    if (!GetFileVersionInfoA(argv[1], 0, size, block.data())) {
        std::fprintf(stderr, "read_version: cannot read the version of %s\n", argv[1]);
        return 1;
    }
    void* value = nullptr;
    UINT length = 0;
    // The path "\" selects the root block; the length check keeps the cast below from reading past
    // a shorter one.
    if (!VerQueryValueA(block.data(), "\\", &value, &length) || length < sizeof(VS_FIXEDFILEINFO)) {
        std::fprintf(stderr, "read_version: %s has no fixed file information\n", argv[1]);
        return 1;
    }
    const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
    std::printf("fixed file version: %s\n", FourPartVersion(fixed->dwFileVersionMS, fixed->dwFileVersionLS).c_str());
    std::printf("fixed product version: %s\n",
                FourPartVersion(fixed->dwProductVersionMS, fixed->dwProductVersionLS).c_str());
    std::printf("file type: %s\n", fixed->dwFileType == VFT_DLL ? "DLL" : "other");
    for (const char* name : kStringNames) {
        // 0409 is US English and 04B0 is code page 1200 (Unicode), both in hex; strings stored
        // only under another pair print as missing.
        const std::string path = std::string("\\StringFileInfo\\040904B0\\") + name;
        const bool found = VerQueryValueA(block.data(), path.c_str(), &value, &length) && length > 0;
        std::printf("%s: %s\n", name, found ? static_cast<const char*>(value) : "(missing)");
    }
    return 0;
}
