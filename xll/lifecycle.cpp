// lifecycle.cpp - RegistrationTable, xlAutoOpen, xlAutoClose and xlAddInManagerInfo.
#include "lifecycle.h"

#include "host_call.h"
#include "platform.h"

#include <cstdio>
#include <cstring>

namespace somatrix {
namespace {

// The host's macro type for a worksheet function, passed as text.
constexpr const char* kMacroTypeWorksheetFunction = "1";
constexpr const char* kNoText = "";

RegistrationRow RegistrationRowFor(const WorksheetFunction& function) {
    return {{function.name, function.typeText, function.name, kNoText, kMacroTypeWorksheetFunction,
             kAddInName, kNoText, kNoText}};
}

// The host's coerced copy of the last action argument, and the reply; both live as long as the module.
XLOPER actionRecord;
XLOPER replyRecord;

void ReportRefusedRegistration(int index, int code) {
    char message[64];
    std::snprintf(message, sizeof message, kRegistrationFailureFormat, index, code);
    ShowMessage(message);
}

int RegisterRow(XLOPER* moduleName, const RegistrationRow& row) {
    XLOPER* texts[kRegistrationColumns];
    for (int column = 0; column < kRegistrationColumns; ++column) texts[column] = PoolString(row.columns[column]);
    return HostCall(xlfRegister, nullptr, 1 + kRegistrationColumns, moduleName, texts[0], texts[1], texts[2],
                    texts[3], texts[4], texts[5], texts[6], texts[7]);
}

void RegisterFunctions(XLOPER* moduleName) {
    for (int index = 0; index < kWorksheetFunctionCount; ++index) {
        const int code = RegisterRow(moduleName, RegistrationTable[index]);
        if (code != xlretSuccess) ReportRefusedRegistration(index, code);
    }
}

}  // namespace

const std::array<RegistrationRow, kWorksheetFunctionCount> RegistrationTable = [] {
    std::array<RegistrationRow, kWorksheetFunctionCount> table{};
    for (int index = 0; index < kWorksheetFunctionCount; ++index) {
        table[index] = RegistrationRowFor(WorksheetFunctionTable[index]);
    }
    return table;
}();

}  // namespace somatrix

using namespace somatrix;

// Without a module name from the host there is nothing to register under and nothing to hand back.
extern "C" int XLL_STDCALL xlAutoOpen() {
    XLOPER moduleName{};
    if (HostCall(xlGetName, &moduleName, 0) != xlretSuccess) return 1;
    RegisterFunctions(&moduleName);
    HostCall(xlFree, nullptr, 1, &moduleName);
    return 1;
}

extern "C" int XLL_STDCALL xlAutoClose() {
    ResetPool();
    return 1;
}

// The name is carved after the coercion has emptied the pool and stays intact until the add-in
// carves again, which is after the host has read the reply.
extern "C" XLOPER* XLL_STDCALL xlAddInManagerInfo(XLOPER* action) {
    HostCall(xlCoerce, &actionRecord, 2, action, PoolInteger(static_cast<std::int16_t>(xltypeInt)));
    XLOPER* name = actionRecord.val.w == 1 ? PoolString(kAddInName) : nullptr;
    if (name != nullptr) {
        std::memcpy(&replyRecord, name, sizeof(XLOPER));
    } else {
        replyRecord.xltype = xltypeErr;
        replyRecord.val.err = xlerrValue;
    }
    return &replyRecord;
}
