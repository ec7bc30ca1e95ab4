// make_exports.cpp - writes the add-in's entry points and both export files from WorksheetFunctionTable:
// xll/worksheet_exports.h and .cpp (one forwarder a function), xll/somatrix.def (32-bit, each plain name
// mapped to its stdcall symbol Name@bytes) and xll/somatrix64.def (no decoration on 64-bit).
//
//   make_exports DIR           writes the four files into DIR (the source's xll/)
//   make_exports --check DIR   exits 1, naming each file, where DIR's copy differs from what it would write
#include "worksheet_functions.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace somatrix {
namespace {

// The add-in's own exports, at the ordinals after the seventeen, with the stack bytes of their 32-bit
// stdcall signatures: xlAddInManagerInfo takes one pointer, the other two nothing.
struct LifecycleExport {
    const char* name;
    int argumentBytes;
};
constexpr LifecycleExport kLifecycleExports[kLifecycleExportCount] = {
    {"xlAddInManagerInfo", 4}, {"xlAutoClose", 0}, {"xlAutoOpen", 0}};

struct Export {
    int ordinal;
    std::string name;
    int argumentBytes;
};

std::vector<Export> ExportsByOrdinal() {
    std::vector<Export> exports;
    for (const WorksheetFunction& function : WorksheetFunctionTable) {
        exports.push_back({function.ordinal, function.name, ArgumentBytes(function)});
    }
    for (int i = 0; i < kLifecycleExportCount; ++i) {
        exports.push_back({kFirstFunctionCount + 1 + i, kLifecycleExports[i].name, kLifecycleExports[i].argumentBytes});
    }
    std::sort(exports.begin(), exports.end(), [](const Export& a, const Export& b) { return a.ordinal < b.ordinal; });
    return exports;
}

constexpr const char* kWrittenBy = "written by xll/make_exports.cpp from WorksheetFunctionTable; do not edit";
constexpr const char* kWrittenByLine =
    "// Written by xll/make_exports.cpp from WorksheetFunctionTable; do not edit (see calc/worksheet_functions.cpp).\n";

std::string ThirtyTwoBitDef() {
    std::ostringstream out;
    out << "; somatrix.def - exports of the 32-bit add-in: undecorated names, fixed ordinals.\n"
        << "; " << kWrittenBy << ".\n"
        << "LIBRARY Somatrix.xll\nEXPORTS\n";
    for (const Export& entry : ExportsByOrdinal()) {
        out << "    " << entry.name << '=' << entry.name << '@' << entry.argumentBytes << " @" << entry.ordinal << '\n';
    }
    return out.str();
}

std::string SixtyFourBitDef() {
    std::ostringstream out;
    out << "; somatrix64.def - exports of the 64-bit add-in: one calling convention, so no decoration to map.\n"
        << "; " << kWrittenBy << ".\n"
        << "LIBRARY Somatrix64.xll\nEXPORTS\n";
    for (const Export& entry : ExportsByOrdinal()) out << "    " << entry.name << " @" << entry.ordinal << '\n';
    return out.str();
}

const char* ParameterType(const WorksheetFunction& function, int index) {
    return ArgumentKindOf(function, index) == ArgumentKind::Boolean ? "somatrix::HostBool" : "double";
}

// "double XLL_STDCALL BmiZ(HostBool isMale, double ageMonths, double bmi)"
std::string Signature(const WorksheetFunction& function) {
    std::string text = std::string("double XLL_STDCALL ") + function.name + '(';
    for (int i = 0; i < function.argumentCount; ++i) {
        if (i > 0) text += ", ";
        text += std::string(ParameterType(function, i)) + ' ' + function.arguments[i].name;
    }
    return text + ')';
}

std::string ExportsHeader() {
    std::ostringstream out;
    out << "// worksheet_exports.h - the worksheet functions as the host calls them.\n"
        << kWrittenByLine << "#pragma once\n\n#include \"growth_calculator.h\"\n#include \"xloper.h\"\n\n"
        << "// Each hands its arguments unchanged to its row of the function table and returns the double unchanged,\n"
        << "// sentinels included. A boolean arrives as one 32-bit slot and is passed whole.\n"
        << "extern \"C\" {\n";
    for (const WorksheetFunction& function : WorksheetFunctionTable) out << Signature(function) << ";\n";
    out << "}\n";
    return out.str();
}

std::string ExportsSource() {
    std::ostringstream out;
    out << "// worksheet_exports.cpp - the worksheet entry points, each handing its arguments to its table row.\n"
        << kWrittenByLine << "#include \"worksheet.h\"\n\n"
        << "using somatrix::CallWorksheetFunction;\nusing somatrix::WorksheetValue;\n\n"
        << "extern \"C\" {\n";
    for (std::size_t row = 0; row < WorksheetFunctionTable.size(); ++row) {
        const WorksheetFunction& function = WorksheetFunctionTable[row];
        out << '\n' << Signature(function) << " {\n    const WorksheetValue args[] = {";
        for (int i = 0; i < function.argumentCount; ++i) {
            const char* name = function.arguments[i].name;
            out << (i > 0 ? ", " : "");
            if (ArgumentKindOf(function, i) == ArgumentKind::Boolean) {
                out << "{0.0, " << name << '}';
            } else {
                out << '{' << name << ", 0}";
            }
        }
        out << "};\n    return CallWorksheetFunction(" << row << ", args);\n}\n";
    }
    out << "\n}  // extern \"C\"\n";
    return out.str();
}

struct OutputFile {
    const char* name;
    std::string text;
};

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

bool WriteFile(const std::string& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    return static_cast<bool>(file.flush());
}

// Each argument name becomes a parameter of the forwarder.
bool ArgumentNamesAreIdentifiers() {
    bool all = true;
    for (const WorksheetFunction& function : WorksheetFunctionTable) {
        for (int i = 0; i < function.argumentCount; ++i) {
            const std::string name = function.arguments[i].name;
            const bool identifier =
                !name.empty() && !std::isdigit(static_cast<unsigned char>(name[0])) &&
                std::all_of(name.begin(), name.end(), [](char ch) { return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_'; });
            if (!identifier) std::fprintf(stderr, "%s: argument '%s' is no C++ name\n", function.name, name.c_str());
            all = all && identifier;
        }
    }
    return all;
}

}  // namespace
}  // namespace somatrix

int main(int argc, char** argv) {
    using namespace somatrix;
    const bool check = argc == 3 && std::strcmp(argv[1], "--check") == 0;
    if (!(argc == 2 || check)) {
        std::fprintf(stderr, "usage: make_exports [--check] DIR\n");
        return 2;
    }
    if (!ArgumentNamesAreIdentifiers()) return 1;
    const std::string dir = argv[argc - 1];
    const OutputFile outputs[] = {{"worksheet_exports.h", ExportsHeader()},
                                  {"worksheet_exports.cpp", ExportsSource()},
                                  {"somatrix.def", ThirtyTwoBitDef()},
                                  {"somatrix64.def", SixtyFourBitDef()}};
    int status = 0;
    for (const OutputFile& output : outputs) {
        const std::string path = dir + "/" + output.name;
        if (check) {
            if (ReadFile(path) == output.text) continue;
            std::fprintf(stderr, "%s differs from the function table; rewrite it (see calc/worksheet_functions.cpp)\n",
                         path.c_str());
            status = 1;
        } else if (!WriteFile(path, output.text)) {
            std::fprintf(stderr, "make_exports: cannot write %s\n", path.c_str());
            status = 1;
        }
    }
    return status;
}
