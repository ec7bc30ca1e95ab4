// usage.cpp - `somatrix --help` and `somatrix --version`, and the end of every stdio output.
#include "commands.h"
#include "messages.h"

#include <cerrno>
#include <cstring>
#include <string>

namespace somatrix::cli {

// Prints the help and version texts and closes off output written through stdio. The two printers
// ignore write errors; FinishOutput finds them afterwards, so it must run after the last write to
// the stream, and its result serves as the exit status.
void PrintUsage(std::FILE* stream) {
    std::fputs(
        "usage: somatrix FORMULA...       evaluate each formula; one result a line\n"
        "       somatrix eval [FILE]      one formula a line, from FILE or standard input ('-')\n"
        "       somatrix functions        the functions, their arguments with units, results, sentinels\n"
        "       somatrix score ...        score the rows of a CSV file (somatrix score --help)\n"
        "       somatrix chart ...        growth charts of the children of a CSV file, as PDF, SVG or PNG\n"
        "                                 (somatrix chart --help; the Linux build only, not somatrix.exe)\n"
        "       somatrix --help | --version\n"
        "\n"
        "A formula is a call as typed in a cell, with or without '=': BmiPercentile(TRUE, 60, 16.2).\n"
        "Function names are case-insensitive. Arguments are decimal numbers (60, -0.5, .5, 1e-3, +1),\n"
        "TRUE or FALSE, nan, inf and -inf; a number argument takes TRUE as 1 and FALSE as 0. A boolean\n"
        "argument also takes a number, converted as the spreadsheet converts it: nonzero is TRUE, zero\n"
        "FALSE (256 is TRUE, so is 0.5; nan is an error). Calls inside calls are not supported.\n"
        "\n"
        "A result prints as the shortest text that reads back to the same double: 72.8,\n"
        "55.00000000000001, -10000, 1e+05, nan, inf, -inf. Rejected input gives the function's sentinel\n"
        "number, as in the spreadsheet (somatrix functions lists them). eval prints one line for every\n"
        "input line: blank lines and lines starting with '#' print an empty line; a line that is not a\n"
        "valid call prints #VALUE!, and standard error names its line number and the fault.\n"
        "\n"
        "Exit status: 0 every formula evaluated, 1 some formula was not a valid call, 2 a usage error,\n"
        "a file that cannot be read, or output that cannot be written.\n",
        stream);
}

void PrintVersion(std::FILE* stream) { std::fprintf(stream, "somatrix %s\n", SOMATRIX_VERSION); }

// A write to a buffered stream can seem to succeed and fail only when the buffer is emptied, on a
// full disk for example. The flush brings such a failure out here, and ferror also catches one
// from an earlier write, whose mark stays on the stream. Output that cannot be written shares the
// status of a usage error, as the help text says.
int FinishOutput(std::FILE* stream) {
    if (std::fflush(stream) != 0 || std::ferror(stream) != 0) {
        ReportError(std::string("cannot write the output: ") + std::strerror(errno));
        return kExitUsage;
    }
    return kExitOk;
}

}  // namespace somatrix::cli
