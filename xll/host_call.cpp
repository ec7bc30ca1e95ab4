// host_call.cpp - HostCall, HostCoerce and the temporary value pool.
#include "host_call.h"

#include <cstdarg>
#include <cstring>
#include <new>

namespace somatrix {

TempPool tempPool;

namespace {

std::int32_t RoundUp(std::int32_t offset, std::int32_t multiple) {
    return (offset + multiple - 1) / multiple * multiple;
}

// Carves size bytes starting at the fill offset raised to a multiple of alignment; null when they
// would pass the end of the pool, in which case the offset stays as it was. The offset is kept even.
unsigned char* Carve(std::int32_t size, std::int32_t alignment) {
    const std::int32_t start = RoundUp(tempPool.fillOffset, alignment);
    if (size > kPoolBytes - start) return nullptr;
    tempPool.fillOffset = RoundUp(start + size, 2);
    return tempPool.bytes + start;
}

// A record is carved on a boundary the host can read it from without a misaligned access; after an
// odd-length string the even offset alone would leave it misaligned.
XLOPER* CarveRecord() {
    unsigned char* block = Carve(sizeof(XLOPER), alignof(XLOPER));
    return block == nullptr ? nullptr : new (block) XLOPER;
}

int CallHost(int xlfn, XLOPER* result, int count, XLOPER* opers[]) {
    if (xlfn == xlCoerce) return HostCoerce(result, count, opers);
    return Excel4v(xlfn, result, count, opers);
}

}  // namespace

int HostCall(int xlfn, XLOPER* result, int count, ...) {
    int code = xlretInvCount;
    if (count >= 0 && count <= kMaxHostArguments) {
        XLOPER* opers[kMaxHostArguments] = {};
        va_list arguments;
        va_start(arguments, count);
        for (int i = 0; i < count; ++i) opers[i] = va_arg(arguments, XLOPER*);
        va_end(arguments);
        code = CallHost(xlfn, result, count, opers);
    }
    ResetPool();
    return code;
}

int HostCoerce(XLOPER* result, int count, XLOPER* opers[]) {
    XLOPER anyType{};
    anyType.xltype = xltypeMissing;
    XLOPER* requested = &anyType;
    if (count == 2) {
        requested = opers[1];
        if (requested == nullptr || requested->xltype != xltypeInt) return xlretInvCount;
    } else if (count != 1) {
        return xlretInvCount;
    }
    return Excel4(xlCoerce, result, 2, opers[0], requested);
}

XLOPER* PoolString(const char* text) {
    const std::size_t length = std::strlen(text);
    XLOPER* record = CarveRecord();
    if (record == nullptr || length > kMaxPoolStringLength) return nullptr;
    unsigned char* counted = Carve(static_cast<std::int32_t>(length) + 2, 1);
    if (counted == nullptr) return nullptr;
    counted[0] = static_cast<unsigned char>(length);
    std::memcpy(counted + 1, text, length + 1);
    record->val.str = counted;
    record->xltype = xltypeStr;
    return record;
}

XLOPER* PoolInteger(std::int16_t value) {
    XLOPER* record = CarveRecord();
    if (record == nullptr) return nullptr;
    record->val.w = value;
    record->xltype = xltypeInt;
    return record;
}

void ResetPool() { tempPool.fillOffset = 0; }

}  // namespace somatrix
