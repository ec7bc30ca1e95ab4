// xloper.h - the host's value record, its callback entries and the codes this add-in uses.
#pragma once

#include <cstddef>
#include <cstdint>

// The host calls the add-in and is called back with the callee-cleans convention on 32-bit Windows;
// 64-bit Windows has one convention only, and a native build (the unit tests) has no such thing.
#if defined(_WIN32) && defined(__i386__)
#define XLL_STDCALL __stdcall
#else
#define XLL_STDCALL
#endif

// The host's value record. Its value is one of several forms; the widest one, a pointer with two
// 16-bit counts, is what makes the record 24 bytes where a pointer is 8 bytes wide.
struct XLOPER {
    union {
        double num;
        unsigned char* str;  // counted string: one length byte, then the characters
        std::uint16_t xbool;
        std::uint16_t err;
        std::int16_t w;
        struct {
            XLOPER* lparray;
            std::uint16_t rows;
            std::uint16_t columns;
        } array;
    } val;
    std::uint16_t xltype;
};

static_assert(sizeof(void*) == 4 ? sizeof(XLOPER) == 16 : sizeof(XLOPER) == 24,
              "the host's value record is 16 bytes on 32-bit and 24 bytes on 64-bit");
static_assert(offsetof(XLOPER, xltype) == (sizeof(void*) == 4 ? 8 : 16),
              "the type code follows the value");

// Type codes.
inline constexpr std::uint16_t xltypeNum = 0x0001;
inline constexpr std::uint16_t xltypeStr = 0x0002;
inline constexpr std::uint16_t xltypeBool = 0x0004;
inline constexpr std::uint16_t xltypeErr = 0x0010;
inline constexpr std::uint16_t xltypeMissing = 0x0080;
inline constexpr std::uint16_t xltypeInt = 0x0800;

// Error value codes.
inline constexpr std::uint16_t xlerrValue = 15;

// Host function numbers.
inline constexpr int xlfRegister = 149;
inline constexpr int xlFree = 0x4000;
inline constexpr int xlCoerce = 0x4002;
inline constexpr int xlGetName = 0x4009;

// Return codes of a host call.
inline constexpr int xlretSuccess = 0;
inline constexpr int xlretInvCount = 4;
inline constexpr int xlretFailed = 32;

// Longest argument list one host call takes.
inline constexpr int kMaxHostArguments = 30;

// The host's callback entries, exported by its callback library under these plain names.
extern "C" {
int Excel4(int xlfn, XLOPER* operRes, int count, ...);
int XLL_STDCALL Excel4v(int xlfn, XLOPER* operRes, int count, XLOPER* opers[]);
}
