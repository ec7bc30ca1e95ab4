// fake_host.cpp - the host's callback entries and the message box, as the tests provide them.
#include "fake_host.h"

#include "platform.h"

#include <cmath>
#include <cstdarg>
#include <cstring>

namespace somatrix::test {
namespace {

// Both callback entries, Excel4 and Excel4v, lead to Answer, which records the call, asks the
// test's returnCode hook for the outcome and, on success, fills in a result for the few functions
// it knows. The recorded calls, messages and hooks sit in this one shared object, so they carry
// over from test to test until ResetHost replaces it.
FakeHost host;
unsigned char moduleNameText[256];

// Copies the contents, so a test can inspect them after the caller's record is gone. Strings carry
// their length in the first byte, with the text after it. The type is compared whole, so a record
// with extra flag bits set keeps only its xltype and address.
SeenRecord See(const XLOPER* record) {
    SeenRecord seen;
    seen.address = record;
    if (record == nullptr) return seen;
    seen.xltype = record->xltype;
    if (record->xltype == xltypeStr) seen.text.assign(reinterpret_cast<const char*>(record->val.str) + 1, record->val.str[0]);
    if (record->xltype == xltypeInt) seen.w = record->val.w;
    if (record->xltype == xltypeNum) seen.num = record->val.num;
    if (record->xltype == xltypeErr) seen.err = record->val.err;
    return seen;
}

// The result points into a static buffer, which stays valid after the return; the first byte holds
// the length, so a name can have at most 255 characters.
void AnswerGetName(XLOPER* result) {
    const std::size_t length = std::strlen(kModuleName);
    moduleNameText[0] = static_cast<unsigned char>(length);
    std::memcpy(moduleNameText + 1, kModuleName, length);
    result->val.str = moduleNameText;
    result->xltype = xltypeStr;
}

// Needs at least one argument. Halves round away from zero: 2.5 becomes 3.
void AnswerCoerce(const HostCallSeen& call, XLOPER* result) {
    const SeenRecord& value = call.opers[0];
    result->xltype = xltypeInt;
    result->val.w = value.xltype == xltypeNum ? static_cast<std::int16_t>(std::lround(value.num)) : value.w;
}

void AnswerRegister(const HostCallSeen& call, XLOPER* result) {
    if (host.registrationResult) {
        *result = host.registrationResult(call);
        return;
    }
    result->xltype = xltypeNum;
    // The current call is already recorded, so the first registration gets 1 and the second 2;
    // failed ones count too.
    result->val.num = static_cast<double>(host.CallsOf(xlfRegister).size());
}

int Answer(int xlfn, XLOPER* result, int count, XLOPER** opers, bool variadic) {
    HostCallSeen call{xlfn, result, count, variadic, {}};
    for (int i = 0; i < count; ++i) call.opers.push_back(See(opers[i]));
    // Recorded before the return code is chosen, so calls made to fail are seen as well.
    host.calls.push_back(call);
    const int code = host.returnCode(call);
    if (code != xlretSuccess || result == nullptr) return code;
    if (xlfn == xlGetName) AnswerGetName(result);
    if (xlfn == xlCoerce) AnswerCoerce(call, result);
    if (xlfn == xlfRegister) AnswerRegister(call, result);
    return code;
}

}  // namespace

std::vector<HostCallSeen> FakeHost::CallsOf(int xlfn) const {
    std::vector<HostCallSeen> found;
    for (const HostCallSeen& call : calls) {
        if (call.xlfn == xlfn) found.push_back(call);
    }
    return found;
}

FakeHost& Host() { return host; }

void ResetHost() { host = FakeHost{}; }

}  // namespace somatrix::test

void somatrix::ShowMessage(const char* text) noexcept { test::Host().messages.emplace_back(text); }

extern "C" int Excel4(int xlfn, XLOPER* operRes, int count, ...) {
    XLOPER* opers[kMaxHostArguments] = {};
    va_list arguments;
    va_start(arguments, count);
    for (int i = 0; i < count && i < kMaxHostArguments; ++i) opers[i] = va_arg(arguments, XLOPER*);
    va_end(arguments);
    return somatrix::test::Answer(xlfn, operRes, count, opers, true);
}

// The arguments already come as an array; the false flag lets a test tell this entry from Excel4.
extern "C" int Excel4v(int xlfn, XLOPER* operRes, int count, XLOPER* opers[]) {
    return somatrix::test::Answer(xlfn, operRes, count, opers, false);
}
