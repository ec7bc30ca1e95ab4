// pool_fuzzer.cpp - sequences of pool carves, strings of every length, host calls and the lifecycle
// callbacks against the tests' fake host: the pool stays even and in bounds, is empty after every host
// call, never hands out a byte twice, and every call reaches the host as the add-in's contract says.
#include "fuzz_check.h"

#include "fake_host.h"
#include "host_call.h"
#include "lifecycle.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace somatrix;
using somatrix::test::Host;
using somatrix::test::HostCallSeen;

constexpr std::int32_t kRecordBytes = sizeof(XLOPER);
constexpr std::int32_t kRecordAlignment = alignof(XLOPER);
constexpr int kMacroArguments = kMaxHostArguments + 2;  // HostCall is handed more pointers than it may read

// A temporary handed out since the last reset, with what it must still hold.
struct Live {
    const XLOPER* record;
    std::uint16_t xltype;
    std::int16_t w;
    std::string text;  // the counted string of a string record
};

std::vector<Live> live;

std::int32_t FillOffset() { return tempPool.fillOffset; }

bool InPool(const void* address, std::size_t bytes) {
    const auto* p = static_cast<const unsigned char*>(address);
    return p >= tempPool.bytes && p + bytes <= tempPool.bytes + kPoolBytes;
}

std::int32_t OffsetOf(const void* address) {
    return static_cast<std::int32_t>(static_cast<const unsigned char*>(address) - tempPool.bytes);
}

// Between operations the offset is even and within the pool; no temporary has been overwritten.
void CheckPool() {
    FUZZ_CHECK(FillOffset() >= 0 && FillOffset() <= kPoolBytes && FillOffset() % 2 == 0);
    for (const Live& temporary : live) {
        FUZZ_CHECK(temporary.record->xltype == temporary.xltype);
        if (temporary.xltype == xltypeInt) FUZZ_CHECK(temporary.record->val.w == temporary.w);
        if (temporary.xltype == xltypeStr) {
            const unsigned char* counted = temporary.record->val.str;
            FUZZ_CHECK(counted[0] == temporary.text.size());
            FUZZ_CHECK(std::memcmp(counted + 1, temporary.text.data(), temporary.text.size()) == 0);
            FUZZ_CHECK(counted[1 + temporary.text.size()] == 0);
        }
    }
}

// A record starts where the offset is raised to the record's alignment; null means it would pass the end.
bool RecordFits(std::int32_t offset) {
    const std::int32_t start = (offset + kRecordAlignment - 1) / kRecordAlignment * kRecordAlignment;
    return start + kRecordBytes <= kPoolBytes;
}

void CheckNewBlock(const void* block, std::int32_t bytes, std::int32_t before) {
    FUZZ_CHECK(InPool(block, bytes));
    FUZZ_CHECK(OffsetOf(block) >= before);
    FUZZ_CHECK(FillOffset() >= OffsetOf(block) + bytes && FillOffset() <= OffsetOf(block) + bytes + 1);
}

void CarveInteger(std::int16_t value) {
    const std::int32_t before = FillOffset();
    const XLOPER* record = PoolInteger(value);
    if (record == nullptr) {
        FUZZ_CHECK(!RecordFits(before) && FillOffset() == before);
        return;
    }
    FUZZ_CHECK(record->xltype == xltypeInt && record->val.w == value);
    CheckNewBlock(record, kRecordBytes, before);
    live.push_back({record, xltypeInt, value, {}});
}

void PoolIntegerStep(FuzzedDataProvider& data) { CarveInteger(data.ConsumeIntegral<std::int16_t>()); }

// Integer records until at most the given number of bytes is left: the pool's end in a few input bytes.
void FillStep(FuzzedDataProvider& data) {
    const std::int32_t room = data.ConsumeIntegralInRange<std::int32_t>(0, 600);
    const auto value = data.ConsumeIntegral<std::int16_t>();
    while (kPoolBytes - FillOffset() > room && RecordFits(FillOffset())) CarveInteger(value);
}

// Texts of every length up to past the limit, most near it; any byte but the terminating zero.
std::string NextText(FuzzedDataProvider& data) {
    const std::size_t length = data.ConsumeBool() ? data.ConsumeIntegralInRange<std::size_t>(248, 260)
                                                  : data.ConsumeIntegralInRange<std::size_t>(0, 300);
    std::string text(length, 'x');
    const std::string pattern = data.ConsumeBytesAsString(data.ConsumeIntegralInRange<std::size_t>(0, 8));
    for (std::size_t i = 0; i < length && !pattern.empty(); ++i) {
        text[i] = pattern[i % pattern.size()] == '\0' ? '0' : pattern[i % pattern.size()];
    }
    return text;
}

void PoolStringStep(FuzzedDataProvider& data) {
    const std::string text = NextText(data);
    const std::int32_t before = FillOffset();
    const XLOPER* record = PoolString(text.c_str());
    const bool roomForRecord = RecordFits(before);
    if (!roomForRecord) {
        FUZZ_CHECK(record == nullptr && FillOffset() == before);
        return;
    }
    if (record == nullptr) {
        // The record stays carved when the text is too long or its string does not fit.
        FUZZ_CHECK(FillOffset() > before);
        const bool stringFits = FillOffset() + static_cast<std::int32_t>(text.size()) + 2 <= kPoolBytes;
        FUZZ_CHECK(text.size() > static_cast<std::size_t>(kMaxPoolStringLength) || !stringFits);
        return;
    }
    FUZZ_CHECK(text.size() <= static_cast<std::size_t>(kMaxPoolStringLength));
    FUZZ_CHECK(record->xltype == xltypeStr);
    // The record lies directly in front of its counted string.
    FUZZ_CHECK(record->val.str == reinterpret_cast<const unsigned char*>(record) + kRecordBytes);
    CheckNewBlock(record, kRecordBytes + static_cast<std::int32_t>(text.size()) + 2, before);
    live.push_back({record, xltypeStr, 0, text});
}

int NextFunction(FuzzedDataProvider& data) {
    constexpr int kFunctions[] = {xlfRegister, xlFree, xlCoerce, xlGetName};
    if (data.ConsumeIntegralInRange<int>(0, 4) == 4) return data.ConsumeIntegral<int>();
    return kFunctions[data.ConsumeIntegralInRange<int>(0, 3)];
}

XLOPER* NextArgument(FuzzedDataProvider& data, XLOPER& local) {
    const int pick = data.ConsumeIntegralInRange<int>(0, 3);
    if (pick == 0 || live.empty()) return nullptr;
    if (pick == 1) {
        local = XLOPER{};
        local.xltype = data.ConsumeBool() ? xltypeInt : xltypeNum;
        if (local.xltype == xltypeInt) local.val.w = data.ConsumeIntegral<std::int16_t>();
        if (local.xltype == xltypeNum) local.val.num = data.ConsumeFloatingPoint<double>();
        return &local;
    }
    return const_cast<XLOPER*>(live[data.ConsumeIntegralInRange<std::size_t>(0, live.size() - 1)].record);
}

void HostCallStep(FuzzedDataProvider& data) {
    const int xlfn = NextFunction(data);
    const int count = data.ConsumeIntegralInRange<int>(-2, kMacroArguments);
    const int code = data.ConsumeIntegralInRange<int>(-1, 64);
    Host().returnCode = [code](const HostCallSeen&) { return code; };
    XLOPER locals[kMacroArguments];
    XLOPER* a[kMacroArguments];
    for (int i = 0; i < kMacroArguments; ++i) a[i] = NextArgument(data, locals[i]);
    XLOPER result{};
    XLOPER* resultRecord = data.ConsumeBool() ? &result : nullptr;

    const bool secondIsInteger = count >= 2 && a[1] != nullptr && a[1]->xltype == xltypeInt;
    const std::size_t callsBefore = Host().calls.size();
    const int returned = HostCall(xlfn, resultRecord, count, a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8],
                                  a[9], a[10], a[11], a[12], a[13], a[14], a[15], a[16], a[17], a[18], a[19],
                                  a[20], a[21], a[22], a[23], a[24], a[25], a[26], a[27], a[28], a[29], a[30], a[31]);
    live.clear();
    FUZZ_CHECK(FillOffset() == 0);

    bool reachesHost = count >= 0 && count <= kMaxHostArguments;
    if (xlfn == xlCoerce) reachesHost = count == 1 || (count == 2 && secondIsInteger);
    FUZZ_CHECK(Host().calls.size() == callsBefore + (reachesHost ? 1 : 0));
    FUZZ_CHECK(returned == (reachesHost ? code : xlretInvCount));
    if (!reachesHost) return;
    const HostCallSeen& seen = Host().calls.back();
    FUZZ_CHECK(seen.xlfn == xlfn && seen.result == resultRecord);
    if (xlfn == xlCoerce) {
        // A coercion always reaches the host with two arguments; without a type it asks for any.
        FUZZ_CHECK(seen.variadic && seen.count == 2 && seen.opers[0].address == a[0]);
        FUZZ_CHECK(count == 2 ? seen.opers[1].address == a[1] : seen.opers[1].xltype == xltypeMissing);
    } else {
        FUZZ_CHECK(!seen.variadic && seen.count == count);
        for (int i = 0; i < count; ++i) FUZZ_CHECK(seen.opers[i].address == a[i]);
    }
}

// The host refuses the calls whose bit is set; bit 0 is the first call of the open.
void AutoOpenStep(FuzzedDataProvider& data) {
    const auto refusals = data.ConsumeIntegral<std::uint32_t>();
    const int code = data.ConsumeIntegralInRange<int>(1, 64);
    // Only this step's calls are checked: the record of earlier ones would grow with every registration.
    Host().calls.clear();
    const std::size_t callsBefore = Host().calls.size();
    const std::size_t messagesBefore = Host().messages.size();
    Host().returnCode = [refusals, code, callsBefore](const HostCallSeen&) {
        const std::size_t index = Host().calls.size() - 1 - callsBefore;
        return index < 32 && (refusals >> index & 1u) != 0 ? code : xlretSuccess;
    };
    FUZZ_CHECK(xlAutoOpen() == 1);
    live.clear();
    FUZZ_CHECK(FillOffset() == 0);

    const std::vector<HostCallSeen> calls(Host().calls.begin() + callsBefore, Host().calls.end());
    FUZZ_CHECK(!calls.empty() && calls[0].xlfn == xlGetName);
    if ((refusals & 1u) != 0) {
        // Without a module name nothing is registered and nothing is handed back.
        FUZZ_CHECK(calls.size() == 1 && Host().messages.size() == messagesBefore);
        return;
    }
    // Each registration asks for its result; an accepted one hands it back before the next row.
    std::vector<std::string> expected;
    std::size_t next = 1;
    for (int row = 0; row < kWorksheetFunctionCount; ++row) {
        FUZZ_CHECK(next < calls.size());
        const std::size_t index = next++;
        const HostCallSeen& call = calls[index];
        const RegistrationRow& registration = RegistrationTable[row];
        FUZZ_CHECK(call.xlfn == xlfRegister && call.count == 1 + registration.textCount && call.result != nullptr);
        FUZZ_CHECK(call.opers[0].xltype == xltypeStr && call.opers[0].text == somatrix::test::kModuleName);
        for (int text = 0; text < registration.textCount; ++text) {
            FUZZ_CHECK(call.opers[1 + text].text == registration.texts[text]);
        }
        if (index < 32 && (refusals >> index & 1u) != 0) {
            char message[64];
            std::snprintf(message, sizeof message, kRegistrationFailureFormat, row, code);
            expected.push_back(message);
            continue;
        }
        FUZZ_CHECK(next < calls.size() && calls[next].xlfn == xlFree && calls[next].opers[0].address == call.result);
        ++next;
    }
    FUZZ_CHECK(next + 1 == calls.size() && calls.back().xlfn == xlFree);
    const std::vector<std::string> shown(Host().messages.begin() + messagesBefore, Host().messages.end());
    FUZZ_CHECK(shown == expected);
}

// The action argument as the host may pass it; the fake host coerces numbers by rounding.
std::int16_t ActionStep(FuzzedDataProvider& data, std::int16_t lastAction) {
    XLOPER action{};
    const bool number = data.ConsumeBool();
    action.xltype = number ? xltypeNum : xltypeInt;
    if (number) action.val.num = data.ConsumeIntegralInRange<int>(-3, 3) + data.ConsumeIntegralInRange<int>(0, 3) / 4.0;
    if (!number) action.val.w = data.ConsumeIntegralInRange<std::int16_t>(-2, 3);
    const bool refused = data.ConsumeBool();
    Host().returnCode = [refused](const HostCallSeen&) { return refused ? xlretFailed : xlretSuccess; };
    const std::int32_t before = FillOffset();
    const std::size_t callsBefore = Host().calls.size();

    XLOPER* reply = xlAddInManagerInfo(&action);
    static XLOPER* const firstReply = reply;
    FUZZ_CHECK(reply == firstReply);
    live.clear();
    // The type record fits whenever the pool has room for one; the coercion then reaches the host.
    const bool coerced = RecordFits(before);
    FUZZ_CHECK(Host().calls.size() == callsBefore + (coerced ? 1 : 0));
    // The action record keeps what the host last wrote into it; the fake host rounds a number.
    const auto coercedAction = static_cast<std::int16_t>(number ? std::lround(action.val.num) : action.val.w);
    const std::int16_t actionNow = coerced && !refused ? coercedAction : lastAction;
    if (actionNow == 1) {
        FUZZ_CHECK(reply->xltype == xltypeStr && InPool(reply->val.str, 10));
        FUZZ_CHECK(reply->val.str[0] == 8 && std::memcmp(reply->val.str + 1, kAddInName, 9) == 0);
        live.push_back({reinterpret_cast<const XLOPER*>(reply->val.str - kRecordBytes), xltypeStr, 0, kAddInName});
    } else {
        FUZZ_CHECK(reply->xltype == xltypeErr && reply->val.err == xlerrValue);
        FUZZ_CHECK(FillOffset() == 0);
    }
    return actionNow;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    FuzzedDataProvider data(bytes, size);
    somatrix::test::ResetHost();
    ResetPool();
    live.clear();
    // Each input starts with the action record at 0, whatever the input before it left there.
    XLOPER zero{};
    zero.xltype = xltypeInt;
    xlAddInManagerInfo(&zero);
    ResetPool();
    std::int16_t lastAction = 0;

    while (data.remaining_bytes() > 0) {
        switch (data.ConsumeIntegralInRange<int>(0, 8)) {
            case 0:
            case 1:
                PoolIntegerStep(data);
                break;
            case 2:
            case 3:
                PoolStringStep(data);
                break;
            case 4:
                HostCallStep(data);
                break;
            case 5:
                ResetPool();
                live.clear();
                FUZZ_CHECK(FillOffset() == 0);
                break;
            case 6:
                AutoOpenStep(data);
                break;
            case 7:
                FillStep(data);
                break;
            default:
                lastAction = ActionStep(data, lastAction);
                break;
        }
        CheckPool();
    }
    FUZZ_CHECK(xlAutoClose() == 1 && FillOffset() == 0);
    return 0;
}
