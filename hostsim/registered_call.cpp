// registered_call.cpp - builds the call of a registered procedure one type letter at a time.
#include "registered_call.h"

#include "xloper.h"

namespace somatrix {
namespace {

// Each letter adds one parameter: 'A' a 32-bit boolean slot, 'B' a double passed by value.
template <typename... Slots>
bool CallWith(FARPROC procedure, const char* letters, const WorksheetValue* args, double* result, Slots... slots) {
    if (*letters == '\0') {
        using Procedure = double(XLL_STDCALL*)(Slots...);
        *result = reinterpret_cast<Procedure>(reinterpret_cast<void (*)()>(procedure))(slots...);
        return true;
    }
    if constexpr (sizeof...(Slots) < kMaxWorksheetArguments) {
        if (*letters == 'A') return CallWith(procedure, letters + 1, args + 1, result, slots..., args->flag);
        if (*letters == 'B') return CallWith(procedure, letters + 1, args + 1, result, slots..., args->number);
    }
    return false;
}

}  // namespace

bool CallRegistered(FARPROC procedure, const char* typeText, const WorksheetValue* args, double* result) {
    if (typeText[0] != 'B') return false;
    const char* letters = typeText[1] == '!' ? typeText + 2 : typeText + 1;
    return CallWith(procedure, letters, args, result);
}

}  // namespace somatrix
