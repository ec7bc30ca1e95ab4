// make_capi.cpp - writes the C library's header and its entry points from WorksheetFunctionTable, so that
// every worksheet function is in libsomatrix the moment it is a row of the table.
//
//   make_capi DIR VERSION [TESTDIR]   writes DIR/somatrix.h and DIR/somatrix_functions.cpp, and for the
//                                     tests TESTDIR/somatrix_named_calls.h
#include "worksheet_functions.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace somatrix {
namespace {

bool IsBoolean(const WorksheetFunction& function, int index) {
    return ArgumentKindOf(function, index) == ArgumentKind::Boolean;
}

// "double somatrix_BmiZ(int isMale, double ageMonths, double bmi)"
std::string ScalarSignature(const WorksheetFunction& function) {
    std::string text = std::string("double somatrix_") + function.name + '(';
    for (int i = 0; i < function.argumentCount; ++i) {
        if (i > 0) text += ", ";
        text += std::string(IsBoolean(function, i) ? "int " : "double ") + function.arguments[i].name;
    }
    return text + (function.argumentCount == 0 ? "void)" : ")");
}

// "void somatrix_BmiZ_array(size_t n, const int* isMale, const double* ageMonths, const double* bmi,
//  double* result)"
std::string ArraySignature(const WorksheetFunction& function) {
    std::string text = std::string("void somatrix_") + function.name + "_array(size_t n";
    for (int i = 0; i < function.argumentCount; ++i) {
        text += std::string(IsBoolean(function, i) ? ", const int* " : ", const double* ") + function.arguments[i].name;
    }
    return text + ", double* result)";
}

std::string SentinelText(const WorksheetFunction& function) {
    if (!HasSentinel(function)) return "rejects nothing";
    std::ostringstream out;
    out << "rejected input gives " << function.sentinel;
    return out.str();
}

std::string Header(const std::string& version) {
    std::ostringstream out;
    out << "/* somatrix.h - the Somatrix worksheet functions for C (C99), the same doubles as the add-in and\n"
           " * `somatrix eval`. Written by capi/make_capi.cpp from the function table; do not edit.\n"
           " *\n"
           " * Each function has a scalar form, somatrix_Name(...), and an array form, somatrix_Name_array(n, ...,\n"
           " * result), which reads element i of every argument array and writes result[i] for i < n. A boolean\n"
           " * argument is an int, converted as the spreadsheet converts a cell: nonzero is TRUE. Nothing is\n"
           " * allocated, nothing is thrown, and every input (NaN and infinities included) gives a double:\n"
           " * input a function rejects gives its sentinel, as documented beside it. */\n"
           "#ifndef SOMATRIX_H\n#define SOMATRIX_H\n\n#include <stddef.h>\n\n"
           "#if defined(_WIN32) && defined(SOMATRIX_SHARED)\n#define SOMATRIX_API __declspec(dllimport)\n"
           "#elif defined(__GNUC__)\n#define SOMATRIX_API __attribute__((visibility(\"default\")))\n"
           "#else\n#define SOMATRIX_API\n#endif\n\n"
           "#ifdef __cplusplus\nextern \"C\" {\n#endif\n\n"
        << "#define SOMATRIX_VERSION \"" << version << "\"\n\n"
        << "/* The version, as `somatrix --version` prints it. */\nSOMATRIX_API const char* somatrix_version(void);\n\n"
        << "/* The functions by number, for callers that choose one at run time (bindings, formula readers): there\n"
           " * are somatrix_function_count() of them, in the table's order; somatrix_find_function gives the number\n"
           " * of a name in any letter case, or -1. In somatrix_call and somatrix_call_array a boolean argument is\n"
           " * passed as a double, nonzero TRUE; arguments[k] is argument k (of n values in the array form). A\n"
           " * number out of range gives NaN. */\n"
           "SOMATRIX_API size_t somatrix_function_count(void);\n"
           "SOMATRIX_API const char* somatrix_function_name(size_t function);\n"
           "SOMATRIX_API long somatrix_find_function(const char* name);\n"
           "SOMATRIX_API int somatrix_argument_count(size_t function);\n"
           "SOMATRIX_API const char* somatrix_argument_name(size_t function, int argument);\n"
           "SOMATRIX_API int somatrix_argument_is_boolean(size_t function, int argument);\n"
           "SOMATRIX_API const char* somatrix_function_help(size_t function);\n"
           "SOMATRIX_API double somatrix_function_sentinel(size_t function);\n"
           "SOMATRIX_API double somatrix_call(size_t function, const double* arguments);\n"
           "SOMATRIX_API void somatrix_call_array(size_t function, size_t n, const double* const* arguments,\n"
           "                                      double* result);\n";
    for (const WorksheetFunction& function : WorksheetFunctionTable) {
        out << "\n/* " << function.name << ": " << function.help << ".\n";
        for (int i = 0; i < function.argumentCount; ++i) {
            out << " *   " << function.arguments[i].name << ": " << function.arguments[i].help << ".\n";
        }
        out << " * Result: " << function.result << ". Rejected: " << function.rejected << " ("
            << SentinelText(function) << "). */\n"
            << "SOMATRIX_API " << ScalarSignature(function) << ";\n"
            << "SOMATRIX_API " << ArraySignature(function) << ";\n";
    }
    out << "\n#ifdef __cplusplus\n}\n#endif\n\n#endif\n";
    return out.str();
}

std::string Source() {
    std::ostringstream out;
    out << "// somatrix_functions.cpp - the C library's entry points, each calling its row of the function table.\n"
           "// Written by capi/make_capi.cpp from WorksheetFunctionTable; do not edit.\n"
           "#include \"somatrix.h\"\n#include \"table_call.h\"\n\n"
           "using somatrix::capi::CallRow;\nusing somatrix::capi::CallRows;\nusing somatrix::capi::Flag;\n"
           "using somatrix::capi::Number;\nusing somatrix::capi::Flags;\nusing somatrix::capi::Numbers;\n\n"
           "extern \"C\" {\n";
    for (std::size_t row = 0; row < WorksheetFunctionTable.size(); ++row) {
        const WorksheetFunction& function = WorksheetFunctionTable[row];
        out << '\n' << ScalarSignature(function) << " {\n    return CallRow<" << row << ">(";
        for (int i = 0; i < function.argumentCount; ++i) {
            out << (i > 0 ? ", " : "") << (IsBoolean(function, i) ? "Flag(" : "Number(") << function.arguments[i].name
                << ')';
        }
        out << ");\n}\n\n" << ArraySignature(function) << " {\n    CallRows<" << row << ">(n, result";
        for (int i = 0; i < function.argumentCount; ++i) {
            out << ", " << (IsBoolean(function, i) ? "Flags{" : "Numbers{") << function.arguments[i].name << '}';
        }
        out << ");\n}\n";
    }
    out << "\n}  // extern \"C\"\n";
    return out.str();
}

// The test program's calls of every named entry point: Call_i(n, arguments, scalar, array) calls the scalar
// form n times and the array form once, booleans passed as the ints a C caller has.
std::string NamedCalls() {
    std::ostringstream out;
    out << "/* somatrix_named_calls.h - every named entry point of somatrix.h, for its tests.\n"
           " * Written by capi/make_capi.cpp from the function table; do not edit. */\n"
           "#include <somatrix.h>\n#include <stdlib.h>\n\n"
           "typedef void (*NamedCall)(size_t n, double* const* arguments, double* scalar, double* array);\n";
    for (std::size_t row = 0; row < WorksheetFunctionTable.size(); ++row) {
        const WorksheetFunction& function = WorksheetFunctionTable[row];
        out << "\nstatic void Call_" << row << "(size_t n, double* const* a, double* scalar, double* array) {\n";
        for (int i = 0; i < function.argumentCount; ++i) {
            if (!IsBoolean(function, i)) continue;
            out << "    int* flags" << i << " = malloc((n ? n : 1) * sizeof(int));\n"
                << "    for (size_t i = 0; i < n; ++i) flags" << i << "[i] = a[" << i << "][i] != 0.0;\n";
        }
        out << "    for (size_t i = 0; i < n; ++i) scalar[i] = somatrix_" << function.name << '(';
        for (int i = 0; i < function.argumentCount; ++i) {
            out << (i > 0 ? ", " : "");
            if (IsBoolean(function, i)) out << "flags" << i << "[i]"; else out << "a[" << i << "][i]";
        }
        out << ");\n    somatrix_" << function.name << "_array(n";
        for (int i = 0; i < function.argumentCount; ++i) {
            if (IsBoolean(function, i)) out << ", flags" << i; else out << ", a[" << i << ']';
        }
        out << ", array);\n";
        for (int i = 0; i < function.argumentCount; ++i) {
            if (IsBoolean(function, i)) out << "    free(flags" << i << ");\n";
        }
        out << "}\n";
    }
    out << "\nstatic const NamedCall kNamedCalls[] = {";
    for (std::size_t row = 0; row < WorksheetFunctionTable.size(); ++row) out << (row % 8 == 0 ? "\n    " : " ") << "Call_" << row << ',';
    out << "\n};\n";
    return out.str();
}

bool WriteFile(const std::string& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    return static_cast<bool>(file.flush());
}

}  // namespace
}  // namespace somatrix

int main(int argc, char** argv) {
    using namespace somatrix;
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: make_capi DIR VERSION [TESTDIR]\n");
        return 2;
    }
    const std::string dir = argv[1];
    if (!WriteFile(dir + "/somatrix.h", Header(argv[2])) || !WriteFile(dir + "/somatrix_functions.cpp", Source())) {
        std::fprintf(stderr, "make_capi: cannot write into %s\n", dir.c_str());
        return 1;
    }
    if (argc == 4 && !WriteFile(std::string(argv[3]) + "/somatrix_named_calls.h", NamedCalls())) {
        std::fprintf(stderr, "make_capi: cannot write into %s\n", argv[3]);
        return 1;
    }
    return 0;
}
