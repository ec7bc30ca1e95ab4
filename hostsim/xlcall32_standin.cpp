// xlcall32_standin.cpp - the stand-in XLCALL32.dll: answers xlGetName, xlfRegister, xlFree and xlCoerce
// as the host does, records every call, and checks what the add-in hands over.
#include "standin.h"
#include "xloper.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Answers the add-in's host callbacks and keeps a record of them that the emulator can read.
// Excel4 gathers its variable arguments and passes them to Excel4v, which describes them, lets
// Answer pick the handler and appends one line to the log. The handlers share the single host
// object: GetName and Register note what they hand out, and Free strikes it off again, so what
// remains is what the add-in still owes. The HostSim functions set the module name and the planned
// failures, which must happen before the add-in opens, and read the records back.
inline constexpr int xlretInvXlfn = 2;
// The module name, procedure, type text and function text: the least a registration must give.
inline constexpr int kLeastRegistrationArguments = 4;

// registrationCalls counts every attempt, registrations holds the accepted ones. The -1 in
// refusedRegistration matches no call, and a getNameFailure of 0 lets xlGetName succeed. The
// handedOut arrays are owned here until Free deletes them.
struct Host {
    std::string moduleName;
    std::string log;
    std::vector<std::vector<std::string>> registrations;  // every text after the module name
    std::vector<unsigned char*> handedOut;  // counted strings given out for xlGetName
    std::vector<XLOPER> results;            // registration results given out and not yet freed
    int registrationCalls = 0;
    int refusedRegistration = -1;
    int refusalCode = 0;
    int getNameFailure = 0;
};

Host host;

// Compares addresses, not characters: an equal text in the add-in's own memory is not a handed-out
// name.
bool IsHandedOut(const unsigned char* text) {
    return std::find(host.handedOut.begin(), host.handedOut.end(), text) != host.handedOut.end();
}

// The record must be of type xltypeStr, as the first byte behind val.str is read as the length, 0
// to 255.
std::string Text(const XLOPER* record) {
    return std::string(reinterpret_cast<const char*>(record->val.str) + 1, record->val.str[0]);
}

std::string Quoted(const std::string& text) {
    std::string quoted = "\"";
    quoted += text;
    quoted += '"';
    return quoted;
}

std::string Describe(const XLOPER* record) {
    if (record == nullptr) return "null";
    char number[32];
    switch (record->xltype) {
    case xltypeStr:
        // A handed-out path is logged as the word name, so the log does not vary with the folder
        // the add-in lies in.
        return IsHandedOut(record->val.str) ? "name" : Quoted(Text(record));
    case xltypeInt:
        return "int " + std::to_string(record->val.w);
    case xltypeNum:
        // The longest result of %.17g has 24 characters, as in -2.2250738585072014e-308, so 32
        // bytes are enough.
        std::snprintf(number, sizeof number, "%.17g", record->val.num);
        return std::string("num ") + number;
    case xltypeBool:
        return "bool " + std::to_string(record->val.xbool);
    case xltypeErr:
        return "err " + std::to_string(record->val.err);
    case xltypeMissing:
        return "missing";
    default:
        return "type " + std::to_string(record->xltype);
    }
}

std::string FunctionName(int xlfn) {
    switch (xlfn) {
    case xlfRegister: return "xlfRegister";
    case xlFree: return "xlFree";
    case xlCoerce: return "xlCoerce";
    case xlGetName: return "xlGetName";
    default: return "function " + std::to_string(xlfn);
    }
}

int GetName(XLOPER* result) {
    if (host.getNameFailure != 0) return host.getNameFailure;
    // The length has to fit in the single byte in front of the text, hence the limit of 255.
    if (result == nullptr || host.moduleName.size() > 255) return xlretFailed;
    // Two bytes more than the text, for the length in front and a zero behind: a path of 20
    // characters takes 22 bytes, with the zero at index 21.
    auto* text = new unsigned char[host.moduleName.size() + 2];
    text[0] = static_cast<unsigned char>(host.moduleName.size());
    host.moduleName.copy(reinterpret_cast<char*>(text) + 1, host.moduleName.size());
    text[host.moduleName.size() + 1] = 0;
    host.handedOut.push_back(text);
    result->val.str = text;
    result->xltype = xltypeStr;
    return xlretSuccess;
}

// What the host writes into the result of a registration: its id, or the error value of a refusal.
void GiveResult(XLOPER* result, const XLOPER& value) {
    // With no record to write to, nothing is handed out, so nothing is counted as owed.
    if (result == nullptr) return;
    *result = value;
    host.results.push_back(value);
}

XLOPER ErrorValue(std::uint16_t code) {
    XLOPER value{};
    value.xltype = xltypeErr;
    value.val.err = code;
    return value;
}

// The host looks the procedure up in the module the first argument names, as the add-in exports it.
// It refuses as the spreadsheet does, with return code 0 and #VALUE! as the result (refusal code 0),
// or with the refusal code itself as the return code.
int Register(XLOPER* result, int count, XLOPER* opers[]) {
    // Counted before any check, so a malformed call uses up a row number too and later rows keep
    // their place.
    const int call = host.registrationCalls++;
    if (count < kLeastRegistrationArguments) return xlretFailed;
    // Every argument must be a counted string; a missing or numeric one fails the whole
    // registration.
    for (int i = 0; i < count; ++i) {
        if (opers[i] == nullptr || opers[i]->xltype != xltypeStr) return xlretFailed;
    }
    if (Text(opers[0]) != host.moduleName) return xlretFailed;
    // A refusal with a nonzero code leaves the result unwritten; code 0 goes on to the next
    // branch, which writes #VALUE! and reports success.
    if (call == host.refusedRegistration && host.refusalCode != xlretSuccess) return host.refusalCode;
    if (call == host.refusedRegistration) {
        GiveResult(result, ErrorValue(xlerrValue));
        return xlretSuccess;
    }
    // Finds a module that is already loaded and does not raise its reference count, so there is
    // nothing to release here.
    const HMODULE module = GetModuleHandleA(host.moduleName.c_str());
    if (module == nullptr || GetProcAddress(module, Text(opers[1]).c_str()) == nullptr) return xlretFailed;
    std::vector<std::string> texts;
    // Starts at 1 to leave out the module name. The least count of four means columns 0 to 2 exist
    // in each stored registration.
    for (int i = 1; i < count; ++i) texts.push_back(Text(opers[i]));
    host.registrations.push_back(texts);
    XLOPER id{};
    id.xltype = xltypeNum;
    // Taken after the push, so the first accepted registration gets id 1, and as entries are not
    // removed no id comes twice.
    id.val.num = static_cast<double>(host.registrations.size());
    GiveResult(result, id);
    return xlretSuccess;
}

// Stored results are numbers or error values, so these two fields cover them.
bool SameResult(const XLOPER& given, const XLOPER& record) {
    if (given.xltype != record.xltype) return false;
    return given.xltype == xltypeNum ? given.val.num == record.val.num : given.val.err == record.val.err;
}

// A registration result comes back as the add-in received it: a number or an error value.
bool FreeResult(const XLOPER& record) {
    const auto found = std::find_if(host.results.begin(), host.results.end(),
                                    [&](const XLOPER& given) { return SameResult(given, record); });
    if (found == host.results.end()) return false;
    // Removes one entry per call: after two refusals with #VALUE!, two equal records are stored
    // and each has to be handed back.
    host.results.erase(found);
    return true;
}

// Only what the host handed out can be handed back; anything else is a fault of the add-in.
int Free(int count, XLOPER* opers[]) {
    // One bad argument makes the code xlretFailed, but the remaining arguments are still freed.
    int code = xlretSuccess;
    for (int i = 0; i < count; ++i) {
        // Records that are not strings are matched by value among the results; strings are matched
        // by address below, and null matches nothing.
        if (opers[i] != nullptr && opers[i]->xltype != xltypeStr && FreeResult(*opers[i])) continue;
        const auto found = opers[i] == nullptr || opers[i]->xltype != xltypeStr
                               ? host.handedOut.end()
                               : std::find(host.handedOut.begin(), host.handedOut.end(), opers[i]->val.str);
        if (found == host.handedOut.end()) {
            code = xlretFailed;
            continue;
        }
        // Deleted before the erase, which invalidates the iterator that leads to the array.
        delete[] *found;
        host.handedOut.erase(found);
    }
    return code;
}

int Coerce(XLOPER* result, int count, XLOPER* opers[]) {
    if (count != 2 || result == nullptr || opers[0] == nullptr || opers[1] == nullptr) return xlretInvCount;
    // The second argument names the target type, and xltypeInt is the one target answered.
    if (opers[1]->xltype != xltypeInt || opers[1]->val.w != xltypeInt) return xlretFailed;
    const XLOPER& value = *opers[0];
    std::int16_t converted = 0;
    if (value.xltype == xltypeInt) {
        converted = value.val.w;
    } else if (value.xltype == xltypeBool) {
        converted = value.val.xbool != 0;
    } else if (value.xltype == xltypeNum && std::fabs(value.val.num) < 32768.0) {
        converted = static_cast<std::int16_t>(std::lround(value.val.num));
    } else {
        return xlretFailed;
    }
    // Written after the conversion has succeeded, so a failed call leaves the add-in's record
    // untouched.
    result->xltype = xltypeInt;
    result->val.w = converted;
    return xlretSuccess;
}

int Answer(int xlfn, XLOPER* result, int count, XLOPER* opers[]) {
    switch (xlfn) {
    case xlGetName: return GetName(result);
    case xlfRegister: return Register(result, count, opers);
    case xlFree: return Free(count, opers);
    case xlCoerce: return Coerce(result, count, opers);
    default: return xlretInvXlfn;
    }
}

}  // namespace

extern "C" {

__declspec(dllexport) int XLL_STDCALL Excel4v(int xlfn, XLOPER* operRes, int count, XLOPER* opers[]) {
    if (count < 0 || count > kMaxHostArguments) return xlretInvCount;
    // The arguments are described before Answer runs, because xlFree deletes the names it is
    // given; afterwards they could be neither recognized nor read.
    std::string line = FunctionName(xlfn) + "(";
    for (int i = 0; i < count; ++i) {
        if (i > 0) line += ", ";
        line += Describe(opers[i]);
    }
    line += ")";
    const int code = Answer(xlfn, operRes, count, opers);
    line += " -> " + std::to_string(code);
    // The result is filled in by now, so a successful xlGetName is logged as "xlGetName() -> 0
    // name".
    if (code == xlretSuccess && operRes != nullptr) {
        line += ' ';
        line += Describe(operRes);
    }
    host.log += line + "\n";
    return code;
}

__declspec(dllexport) int Excel4(int xlfn, XLOPER* operRes, int count, ...) {
    // Must come before the loop, which would otherwise write past the fixed array. A call turned
    // away here leaves no line in the log.
    if (count < 0 || count > kMaxHostArguments) return xlretInvCount;
    XLOPER* opers[kMaxHostArguments] = {};
    va_list arguments;
    va_start(arguments, count);
    for (int i = 0; i < count; ++i) opers[i] = va_arg(arguments, XLOPER*);
    va_end(arguments);
    return Excel4v(xlfn, operRes, count, opers);
}

__declspec(dllexport) void HostSimSetModuleName(const char* path) { host.moduleName = path; }

__declspec(dllexport) void HostSimRefuseRegistration(int index, int code) {
    host.refusedRegistration = index;
    host.refusalCode = code;
}

__declspec(dllexport) void HostSimFailGetName(int code) { host.getNameFailure = code; }

// The pointer holds until the next host call or clear changes the log, so callers copy the text
// first.
__declspec(dllexport) const char* HostSimCallLog() { return host.log.c_str(); }

__declspec(dllexport) void HostSimClearLog() { host.log.clear(); }

__declspec(dllexport) int HostSimRegistrationCount() { return static_cast<int>(host.registrations.size()); }

__declspec(dllexport) int HostSimRegistrationTextCount(int index) {
    // The 0 for an unknown index also makes HostSimRegistrationColumn return null for it, whatever
    // the column.
    if (index < 0 || index >= HostSimRegistrationCount()) return 0;
    return static_cast<int>(host.registrations[index].size());
}

// The text stays valid until another registration is accepted, which may move the stored strings.
__declspec(dllexport) const char* HostSimRegistrationColumn(int index, int column) {
    if (column < 0 || column >= HostSimRegistrationTextCount(index)) return nullptr;
    return host.registrations[index][column].c_str();
}

__declspec(dllexport) int HostSimUnfreedNames() { return static_cast<int>(host.handedOut.size()); }

__declspec(dllexport) int HostSimUnfreedResults() { return static_cast<int>(host.results.size()); }

}  // extern "C"
