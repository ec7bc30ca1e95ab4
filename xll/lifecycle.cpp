// lifecycle.cpp - RegistrationTable, xlAutoOpen, xlAutoClose and xlAddInManagerInfo.
#include "lifecycle.h"

#include "host_call.h"
#include "platform.h"

#include <cstdio>
#include <cstring>
#include <utility>

namespace somatrix {
namespace {

// The host's macro type for a worksheet function, passed as text.
constexpr const char* kMacroTypeWorksheetFunction = "1";
constexpr const char* kNoText = "";
constexpr const char* kArgumentNameSeparator = ",";

// The argument names joined by commas ("isMale,ageMonths,bmi"): the host names the boxes of its
// Function Arguments dialog after them. Room for one character more than the pool takes, so that names
// too long to send show in the lifecycle tests as a text the pool cannot hold.
constexpr std::size_t kArgumentTextRoom = kMaxPoolStringLength + 1;
struct ArgumentText {
    char text[kArgumentTextRoom + 1];
    std::size_t length;
};

void Append(ArgumentText& joined, const char* part) {
    while (*part != '\0' && joined.length < kArgumentTextRoom) joined.text[joined.length++] = *part++;
}

// Built before RegistrationTable, which points into it.
const std::array<ArgumentText, kWorksheetFunctionCount> argumentTexts = [] {
    std::array<ArgumentText, kWorksheetFunctionCount> texts{};
    for (int index = 0; index < kWorksheetFunctionCount; ++index) {
        const WorksheetFunction& function = WorksheetFunctionTable[index];
        for (int argument = 0; argument < function.argumentCount; ++argument) {
            if (argument > 0) Append(texts[index], kArgumentNameSeparator);
            Append(texts[index], function.arguments[argument].name);
        }
    }
    return texts;
}();

// The host's dialog drops the last characters of the last argument help text it is given, so one
// more, empty help text follows the real ones and the last real one shows whole.
RegistrationRow RegistrationRowFor(const WorksheetFunction& function, const ArgumentText& argumentText) {
    RegistrationRow row{{function.name, function.typeText, function.name, argumentText.text,
                         kMacroTypeWorksheetFunction, kAddInName, kNoText, kNoText, function.help},
                        kRegistrationColumns};
    for (int argument = 0; argument < function.argumentCount; ++argument) {
        row.texts[row.textCount++] = function.arguments[argument].help;
    }
    row.texts[row.textCount++] = kNoText;
    return row;
}

// The host's coerced copy of the last action argument, and the reply; both live as long as the module.
XLOPER actionRecord;
XLOPER replyRecord;

void ReportRefusedRegistration(int index, int code) {
    char message[64];
    std::snprintf(message, sizeof message, kRegistrationFailureFormat, index, code);
    ShowMessage(message);
}

template <std::size_t... Index>
int CallRegister(XLOPER* registered, int count, XLOPER* const (&opers)[1 + kMaxRegistrationTexts],
                 std::index_sequence<Index...>) {
    return HostCall(xlfRegister, registered, count, opers[Index]...);
}

// Every text of a row fits the pool (the lifecycle tests check the whole table), so no null reaches
// the host. The host reads only the first count pointers.
int RegisterRow(XLOPER* moduleName, const RegistrationRow& row, XLOPER* registered) {
    XLOPER* opers[1 + kMaxRegistrationTexts] = {moduleName};
    for (int text = 0; text < row.textCount; ++text) opers[1 + text] = PoolString(row.texts[text]);
    return CallRegister(registered, 1 + row.textCount, opers, std::make_index_sequence<1 + kMaxRegistrationTexts>());
}

// The host refuses a registration with a nonzero return code, or runs the call (code 0) and answers
// with an error value. Whenever the call ran, the host wrote the result, and it is handed back.
void RegisterFunction(XLOPER* moduleName, int index) {
    XLOPER registered{};
    const int code = RegisterRow(moduleName, RegistrationTable[index], &registered);
    if (code != xlretSuccess) return ReportRefusedRegistration(index, code);
    const bool refused = registered.xltype == xltypeErr;
    const int error = registered.val.err;
    HostCall(xlFree, nullptr, 1, &registered);
    if (refused) ReportRefusedRegistration(index, error);
}

}  // namespace

const std::array<RegistrationRow, kWorksheetFunctionCount> RegistrationTable = [] {
    std::array<RegistrationRow, kWorksheetFunctionCount> table{};
    for (int index = 0; index < kWorksheetFunctionCount; ++index) {
        table[index] = RegistrationRowFor(WorksheetFunctionTable[index], argumentTexts[index]);
    }
    return table;
}();

}  // namespace somatrix

using namespace somatrix;

// Without a module name from the host there is nothing to register under and nothing to hand back.
extern "C" int XLL_STDCALL xlAutoOpen() {
    XLOPER moduleName{};
    if (HostCall(xlGetName, &moduleName, 0) != xlretSuccess) return 1;
    for (int index = 0; index < kWorksheetFunctionCount; ++index) RegisterFunction(&moduleName, index);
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
