// somatrix_host.cpp - somatrix-host.exe: loads an add-in as the host does, opens it, and evaluates
// formulas through the procedures it registered, printing what `somatrix eval` prints.
#include "formula.h"
#include "registered_call.h"
#include "standin.h"
#include "xloper.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

namespace somatrix {
namespace {

constexpr const char* kUsage =
    "usage: somatrix-host.exe [--lifecycle | --functions] [--refuse ROW:CODE] [--no-name CODE] ADDIN.xll [FILE]\n"
    "  Loads ADDIN.xll as the host does, opens it (xlAutoOpen), and evaluates one formula a line from\n"
    "  FILE or standard input (-) through the registered procedures, printing what `somatrix eval` prints.\n"
    "  --lifecycle        print every host call of opening, the add-in manager's replies and closing\n"
    "  --functions        print the registered functions with their argument and help texts\n"
    "  --refuse ROW:CODE  the host refuses the registration of row ROW with return code CODE, or for\n"
    "                     CODE 0 as the spreadsheet does: return code 0 and #VALUE! as the result\n"
    "  --no-name CODE     the host answers xlGetName with return code CODE and no name\n";

// Every call of Fail exits with this, so an add-in that cannot be loaded gives 2 as well; Evaluate
// returns 1 when some line failed.
constexpr int kExitUsage = 2;

enum class Mode { Evaluate, Lifecycle, Functions };

// The pointers refer to argv's own strings, which last for the whole run. A null file or "-" means
// standard input, and addIn is not null once ReadOptions has returned.
struct Options {
    Mode mode = Mode::Evaluate;
    const char* addIn = nullptr;
    const char* file = nullptr;
};

using OpenCall = int(XLL_STDCALL*)();
using ManagerCall = XLOPER*(XLL_STDCALL*)(XLOPER*);

// Does not return, so callers use a pointer or handle right after checking it, without another
// branch.
[[noreturn]] void Fail(const std::string& message) {
    std::cerr << "somatrix-host: " << message << "\n";
    std::exit(kExitUsage);
}

// Takes text that strtol consumes to its end: "12" and "-1" pass, while "12x" stops at the x and
// an empty string leaves end at text, and both end the run.
int Integer(const char* text) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0') Fail(std::string("not a whole number: ") + text);
    return static_cast<int>(value);
}

void Refuse(const char* rowAndCode) {
    const char* colon = std::strchr(rowAndCode, ':');
    if (colon == nullptr) Fail(std::string("--refuse takes ROW:CODE, got ") + rowAndCode);
    HostSimRefuseRegistration(Integer(std::string(rowAndCode, colon).c_str()), Integer(colon + 1));
}

Options ReadOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const bool hasValue = i + 1 < argc;
        if (argument == "--help") {
            std::cout << kUsage;
            std::exit(0);
        } else if (argument == "--lifecycle") {
            options.mode = Mode::Lifecycle;
        } else if (argument == "--functions") {
            options.mode = Mode::Functions;
        } else if (argument == "--refuse" && hasValue) {
            Refuse(argv[++i]);
        } else if (argument == "--no-name" && hasValue) {
            HostSimFailGetName(Integer(argv[++i]));
        } else if (argument.starts_with("--") || options.file != nullptr) {
            // Also reached by --refuse or --no-name as the last argument, where hasValue is false,
            // and by a third plain argument. A lone "-" has one dash and so passes as a plain
            // argument.
            Fail("unexpected argument " + argument + "\n" + kUsage);
        } else if (options.addIn == nullptr) {
            options.addIn = argv[i];
        } else {
            options.file = argv[i];
        }
    }
    if (options.addIn == nullptr) Fail(std::string("no add-in given\n") + kUsage);
    return options;
}

FARPROC Export(HMODULE module, const char* name) {
    const FARPROC procedure = GetProcAddress(module, name);
    if (procedure == nullptr) Fail(std::string("the add-in does not export ") + name);
    return procedure;
}

// Call must match the export's real signature and calling convention, because the casts check
// neither.
template <typename Call>
Call ExportAs(HMODULE module, const char* name) {
    return reinterpret_cast<Call>(reinterpret_cast<void (*)()>(Export(module, name)));
}

HMODULE LoadAddIn(const char* path) {
    const HMODULE module = LoadLibraryA(path);
    if (module == nullptr) Fail(std::string("cannot load ") + path + ", error " + std::to_string(GetLastError()));
    char name[MAX_PATH];
    const DWORD length = GetModuleFileNameA(module, name, MAX_PATH);
    // A return of MAX_PATH means the path was cut off, and a shortened name would match no loaded
    // module when the add-in registers.
    if (length == 0 || length >= MAX_PATH) Fail(std::string("cannot name the loaded ") + path);
    // Has to come before xlAutoOpen: xlGetName hands this path out, and xlfRegister compares the
    // add-in's first argument with it.
    HostSimSetModuleName(name);
    return module;
}

// "a\nb\n" becomes "  a\n  b\n": the final line break adds no empty line, and a last line without
// one is given one.
std::string Indented(const std::string& lines) {
    std::string indented;
    std::size_t start = 0;
    while (start < lines.size()) {
        const std::size_t end = lines.find('\n', start);
        indented += "  " + lines.substr(start, end - start) + "\n";
        start = end == std::string::npos ? lines.size() : end + 1;
    }
    return indented;
}

// Reads the host's log of the calls made since the last read.
std::string TakeCallLog() {
    // Copied before the clear, because the returned pointer refers to the log's own storage.
    std::string log = HostSimCallLog();
    HostSimClearLog();
    return Indented(log);
}

std::string DescribeReply(const XLOPER* reply) {
    if (reply == nullptr) return "null";
    if (reply->xltype == xltypeStr) {
        std::string quoted = "\"";
        // A counted string: the first byte holds the length and the text follows it, so the length
        // does not depend on a closing zero.
        quoted.append(reinterpret_cast<const char*>(reply->val.str) + 1, reply->val.str[0]);
        return quoted + "\"";
    }
    if (reply->xltype == xltypeErr) return "err " + std::to_string(reply->val.err);
    // The type is compared whole, so a record with a flag bit added, such as xlbitDLLFree, ends up
    // here with its number.
    return "type " + std::to_string(reply->xltype);
}

// The add-in manager asks with a number, as the host's dialog does.
void AskAddInManager(HMODULE module, double action, const XLOPER** firstReply) {
    XLOPER record{};
    record.xltype = xltypeNum;
    record.val.num = action;
    const XLOPER* reply = ExportAs<ManagerCall>(module, "xlAddInManagerInfo")(&record);
    // The first reply that is not null becomes the one later replies are compared with, by address
    // and not by content.
    if (*firstReply == nullptr) *firstReply = reply;
    std::cout << "xlAddInManagerInfo(num " << action << ") -> " << DescribeReply(reply)
              << (reply == *firstReply ? "" : " (a different record)") << "\n"
              << TakeCallLog();
}

int RunLifecycle(HMODULE module) {
    // Drops whatever was logged while the add-in was loading, so the first log printed holds the
    // calls of xlAutoOpen.
    HostSimClearLog();
    // The operands of << are evaluated from left to right, so xlAutoOpen has finished before
    // TakeCallLog reads its calls.
    std::cout << "xlAutoOpen() -> " << ExportAs<OpenCall>(module, "xlAutoOpen")() << "\n" << TakeCallLog();
    std::cout << "registered: " << HostSimRegistrationCount() << "\n";
    const XLOPER* firstReply = nullptr;
    for (double action : {1.0, 2.0, 0.0}) AskAddInManager(module, action, &firstReply);
    std::cout << "xlAutoClose() -> " << ExportAs<OpenCall>(module, "xlAutoClose")() << "\n" << TakeCallLog();
    // Counted after xlAutoClose, so names and results that the add-in frees only while closing are
    // not reported.
    std::cout << "names not handed back: " << HostSimUnfreedNames() << "\n";
    std::cout << "registration results not handed back: " << HostSimUnfreedResults() << "\n";
    return 0;
}

// The function text, type text, category and argument text, then the help texts as the host's
// Insert Function dialog shows them: the function's, then one an argument.
int PrintFunctions() {
    // Positions among the texts after the module name, so column 0 is the procedure.
    constexpr int kTypeText = 1, kFunctionText = 2, kArgumentText = 3, kCategory = 5, kFunctionHelp = 8;
    for (int i = 0; i < HostSimRegistrationCount(); ++i) {
        std::cout << HostSimRegistrationColumn(i, kFunctionText) << " " << HostSimRegistrationColumn(i, kTypeText)
                  << " " << HostSimRegistrationColumn(i, kCategory) << " ("
                  << HostSimRegistrationColumn(i, kArgumentText) << ")\n";
        // A registration with ten texts prints columns 8 and 9; one with eight or fewer prints no
        // help.
        for (int text = kFunctionHelp; text < HostSimRegistrationTextCount(i); ++text) {
            std::cout << "  " << HostSimRegistrationColumn(i, text) << "\n";
        }
    }
    return 0;
}

// The registration whose function text is name, as the host finds a function typed in a cell.
int FindRegistration(const char* name) {
    for (int i = 0; i < HostSimRegistrationCount(); ++i) {
        // Letter case is ignored, and when two registrations share a function text the earlier one
        // is found.
        if (_stricmp(HostSimRegistrationColumn(i, 2), name) == 0) return i;
    }
    return -1;
}

// The text printed for one input line (empty for a blank or comment line); error tells why a line
// could not be evaluated, and stays empty otherwise.
std::string EvaluateLine(HMODULE module, const std::string& line, std::string& error) {
    const ParsedLine parsed = ParseLine(line);
    if (parsed.kind == LineKind::Blank) return "";
    // For a line that did not parse, this is the message reported; control then falls through to
    // the #VALUE! at the end.
    error = parsed.error;
    if (parsed.kind == LineKind::Call) {
        const int registration = FindRegistration(parsed.function->name);
        double result = 0.0;
        // The -1 of an unknown function has to be ruled out first, since the column lookups return
        // null for it.
        if (registration >= 0 &&
            CallRegistered(Export(module, HostSimRegistrationColumn(registration, 0)),
                           HostSimRegistrationColumn(registration, 1), parsed.args, &result)) {
            char text[kMaxNumberText + 1];
            return std::string(text, FormatNumber(result, text));
        }
        error = std::string(parsed.function->name) + " is not registered with a type text this host can call";
    }
    return "#VALUE!";
}

int Evaluate(HMODULE module, std::istream& input) {
    bool failed = false;
    std::string line;
    // Blank and comment lines are counted and print an empty line, so output line n belongs to
    // input line n.
    for (std::size_t number = 1; std::getline(input, line); ++number) {
        std::string error;
        std::cout << EvaluateLine(module, line, error) << '\n';
        if (error.empty()) continue;
        failed = true;
        // After its line, so that with both streams in one file the message follows the #VALUE!.
        std::cout.flush();
        std::cerr << "somatrix-host: line " << number << ": " << error << "\n";
    }
    return failed ? 1 : 0;
}

int Run(const Options& options) {
    const HMODULE module = LoadAddIn(options.addIn);
    if (options.mode == Mode::Lifecycle) return RunLifecycle(module);
    // The return value is not looked at; a function that was refused shows up later as an error on
    // the lines that call it.
    ExportAs<OpenCall>(module, "xlAutoOpen")();
    if (options.mode == Mode::Functions) return PrintFunctions();
    int status = 0;
    if (options.file == nullptr || std::strcmp(options.file, "-") == 0) {
        status = Evaluate(module, std::cin);
    } else {
        std::ifstream input(options.file, std::ios::binary);
        if (!input) Fail(std::string("cannot read ") + options.file);
        status = Evaluate(module, input);
    }
    // Unloading comes last, since the add-in's procedures are no longer mapped once its final
    // reference is gone.
    ExportAs<OpenCall>(module, "xlAutoClose")();
    FreeLibrary(module);
    return status;
}

}  // namespace
}  // namespace somatrix

int main(int argc, char** argv) {
    // Lines and messages go in and out byte for byte, as on the command line: no CR/LF translation.
    _setmode(_fileno(stdin), _O_BINARY);
    // Without this the C runtime would write each '\n' as CR LF.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    return somatrix::Run(somatrix::ReadOptions(argc, argv));
}
