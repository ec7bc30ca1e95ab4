// fake_host.h - a host that records every call the add-in makes, answers as a test tells it, and
// collects the message boxes instead of showing them.
#pragma once

#include "xloper.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace somatrix::test {

// A record as the host saw it during the call; the pool is reused afterwards, so its content is copied.
struct SeenRecord {
    const XLOPER* address = nullptr;
    std::uint16_t xltype = 0;
    std::string text;      // the counted string of an xltypeStr record
    std::int16_t w = 0;    // the value of an xltypeInt record
    double num = 0.0;      // the value of an xltypeNum record
    std::uint16_t err = 0; // the code of an xltypeErr record
};

struct HostCallSeen {
    int xlfn = 0;
    XLOPER* result = nullptr;
    int count = 0;
    bool variadic = false;  // through Excel4 rather than Excel4v
    std::vector<SeenRecord> opers;
};

struct FakeHost {
    std::vector<HostCallSeen> calls;
    std::vector<std::string> messages;
    // Return code for a call; the default accepts everything and answers as the host would.
    std::function<int(const HostCallSeen&)> returnCode = [](const HostCallSeen&) { return xlretSuccess; };
    // What an xlfRegister that returned 0 writes into its result; the default is the registration's
    // id, a number, as the host gives it. A refusal the host runs to the end gives #VALUE! here.
    std::function<XLOPER(const HostCallSeen&)> registrationResult;
    std::vector<HostCallSeen> CallsOf(int xlfn) const;
};

// The host the add-in's Excel4, Excel4v and message box reach; reset by each test's fixture.
FakeHost& Host();
void ResetHost();

// The module name the host hands out for xlGetName, as a counted string.
inline constexpr const char* kModuleName = "C:\\AddIns\\Somatrix.xll";

}  // namespace somatrix::test
