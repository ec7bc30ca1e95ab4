// host_call.h - the one way the add-in calls the host, and the pool its temporary values live in.
#pragma once

#include "xloper.h"

#include <cstdint>

namespace somatrix {

inline constexpr std::int32_t kPoolBytes = 10240;

// Scratch area for the records the add-in hands to the host. Carving only advances the fill offset;
// emptying sets it back to 0, so a temporary lives until the next host call.
struct TempPool {
    alignas(XLOPER) unsigned char bytes[kPoolBytes];
    std::int32_t fillOffset;  // bytes carved since the last reset; always even
};

extern TempPool tempPool;

// Calls the host with count record pointers, hands back its return code unchanged, and empties the
// pool whatever happened. Coercions go through HostCoerce; a count the host cannot take gives 4.
int HostCall(int xlfn, XLOPER* result, int count, ...);

// Asks the host to convert opers[0] to the type named by opers[1] (an integer record), or to any type
// when count is 1. The host always receives exactly two arguments; anything else gives 4 unasked.
int HostCoerce(XLOPER* result, int count, XLOPER* opers[]);

// A temporary counted string of at most kMaxPoolStringLength characters, or null when the text is
// longer or the pool is full. Its record is carved first, directly in front of the string.
XLOPER* PoolString(const char* text);

// A temporary integer record, or null when the pool is full.
XLOPER* PoolInteger(std::int16_t value);

void ResetPool();

// The length byte plus the terminating zero must stay below 256.
inline constexpr int kMaxPoolStringLength = 253;

}  // namespace somatrix
