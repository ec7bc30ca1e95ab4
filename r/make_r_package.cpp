// make_r_package.cpp - writes the R package's function definitions, NAMESPACE and help pages from
// WorksheetFunctionTable, so that every worksheet function is in the R package the moment it is a row of
// the table.
//
//   make_r_package DIR   writes DIR/R/functions.R, DIR/NAMESPACE and DIR/man/NAME.Rd for each function
#include "worksheet_functions.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace somatrix {
namespace {

// Rd text: backslash, braces and the comment character escaped.
std::string RdText(const char* text) {
    std::string out;
    for (const char* c = text; *c != '\0'; ++c) {
        if (*c == '\\' || *c == '%' || *c == '{' || *c == '}') out += '\\';
        out += *c;
    }
    return out;
}

// "isMale, ageMonths, bmi"
std::string ArgumentList(const WorksheetFunction& function) {
    std::string text;
    for (int i = 0; i < function.argumentCount; ++i) {
        if (i > 0) text += ", ";
        text += function.arguments[i].name;
    }
    return text;
}

std::string Definitions() {
    std::ostringstream out;
    out << "# functions.R - every worksheet function, written by r/make_r_package.cpp from the function table; "
           "do not edit.\n";
    for (std::size_t row = 0; row < WorksheetFunctionTable.size(); ++row) {
        const WorksheetFunction& function = WorksheetFunctionTable[row];
        const std::string arguments = ArgumentList(function);
        out << "\n" << function.name << " <- function(" << arguments << (arguments.empty() ? "" : ", ")
            << "sentinels = FALSE)\n    .somatrix_call(" << row << "L, list(" << arguments << "), sentinels)\n";
    }
    return out.str();
}

std::string Namespace() {
    std::ostringstream out;
    out << "# Written by r/make_r_package.cpp from the function table; do not edit.\n"
           "useDynLib(somatrix, .registration = TRUE, .fixes = \"C_\")\nimportFrom(utils, read.csv, write.csv)\nexport(score)\n";
    for (const WorksheetFunction& function : WorksheetFunctionTable) out << "export(" << function.name << ")\n";
    return out.str();
}

std::string HelpPage(const WorksheetFunction& function) {
    const std::string arguments = ArgumentList(function);
    std::ostringstream out;
    out << "% Written by r/make_r_package.cpp from the function table; do not edit.\n"
        << "\\name{" << function.name << "}\n\\alias{" << function.name << "}\n"
        << "\\title{" << RdText(function.help) << "}\n"
        << "\\description{" << RdText(function.help) << ": the worksheet function " << function.name
        << ", vectorised.}\n"
        << "\\usage{" << function.name << "(" << arguments << (arguments.empty() ? "" : ", ")
        << "sentinels = FALSE)}\n\\arguments{\n";
    for (int i = 0; i < function.argumentCount; ++i) {
        const WorksheetArgument& argument = function.arguments[i];
        out << "\\item{" << argument.name << "}{" << RdText(argument.help) << " (" << RdText(argument.unit) << ")";
        if (ArgumentKindOf(function, i) == ArgumentKind::Boolean) out << "; a number counts as a cell does, nonzero TRUE";
        out << ".}\n";
    }
    out << "\\item{sentinels}{\\code{TRUE} gives rejected input the worksheet's sentinel instead of \\code{NA}.}\n}\n"
        << "\\details{The arguments are recycled to the length of the longest, as R's arithmetic recycles them "
           "(none of length zero gives a result of length zero). \\code{NA} in any argument gives \\code{NA}.}\n"
        << "\\value{A double vector: " << RdText(function.result) << ". Rejected input: " << RdText(function.rejected);
    if (HasSentinel(function)) out << "; \\code{NA}, or the sentinel with \\code{sentinels = TRUE}";
    out << ".}\n\\examples{\n" << function.name << "(";
    for (int i = 0; i < function.argumentCount; ++i) {
        if (i > 0) out << ", ";
        out << (ArgumentKindOf(function, i) == ArgumentKind::Boolean ? "TRUE" : "1");
    }
    out << ")\n}\n";
    return out.str();
}

bool Write(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out) std::fprintf(stderr, "make_r_package: cannot write %s\n", path.c_str());
    return static_cast<bool>(out);
}

}  // namespace
}  // namespace somatrix

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_r_package DIR\n");
        return 2;
    }
    using namespace somatrix;
    const std::string dir = argv[1];
    bool written = Write(dir + "/R/functions.R", Definitions()) && Write(dir + "/NAMESPACE", Namespace());
    for (const WorksheetFunction& function : WorksheetFunctionTable) {
        written = written && Write(dir + "/man/" + function.name + ".Rd", HelpPage(function));
    }
    return written ? 0 : 1;
}
