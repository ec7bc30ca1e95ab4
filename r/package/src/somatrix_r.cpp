// somatrix_r.cpp - the R package's compiled entry points: a worksheet function over recycled vectors,
// somatrix score, and doubles read from text exactly.
#include "score_command.h"
#include "worksheet_functions.h"
#include "worksheet_spans.h"

#define R_NO_REMAP
#include <R.h>
#include <Rinternals.h>
#include <R_ext/Rdynload.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <vector>

namespace {

using somatrix::WorksheetFunction;
using somatrix::WorksheetFunctionTable;
using somatrix::WorksheetValue;

constexpr somatrix::GrowthCalculator kCalculator{};

// Table row `index` over the argument vectors (doubles, recycled to the longest; none of length 0 gives a
// result of length 0). A boolean is converted as the spreadsheet converts a cell, nonzero TRUE; NA in any
// argument gives NA; rejected input gives NA unless sentinels is TRUE.
extern "C" SEXP somatrix_call(SEXP index, SEXP arguments, SEXP sentinels) {
    const int row = Rf_asInteger(index);
    if (row < 0 || row >= static_cast<int>(WorksheetFunctionTable.size())) Rf_error("no such function");
    const WorksheetFunction& function = WorksheetFunctionTable[row];
    if (Rf_length(arguments) != function.argumentCount) Rf_error("%s takes %d arguments", function.name, function.argumentCount);
    std::vector<const double*> values(function.argumentCount);
    std::vector<R_xlen_t> lengths(function.argumentCount);
    R_xlen_t n = function.argumentCount == 0 ? 1 : 0;
    bool empty = false;
    for (int k = 0; k < function.argumentCount; ++k) {
        SEXP column = VECTOR_ELT(arguments, k);
        if (TYPEOF(column) != REALSXP) Rf_error("argument %d is not a double vector", k + 1);
        values[k] = REAL(column);
        lengths[k] = XLENGTH(column);
        empty = empty || lengths[k] == 0;
        if (lengths[k] > n) n = lengths[k];
    }
    if (empty) n = 0;
    const bool blankRejected = !Rf_asLogical(sentinels) && somatrix::HasSentinel(function);
    SEXP result = PROTECT(Rf_allocVector(REALSXP, n));
    double* out = REAL(result);
    const somatrix::WorksheetSpanForm spanForm = somatrix::SpanFormOf(function);
    if (spanForm != nullptr && n > 0 && lengths[0] == n && lengths[1] == n && lengths[2] == n) {
        // Nothing recycled: the span form gives the doubles of a call a row, with the rows' work overlapped.
        const std::size_t rows = static_cast<std::size_t>(n);
        std::vector<somatrix::HostBool> flags(rows);
        for (std::size_t i = 0; i < rows; ++i) flags[i] = somatrix::HostFlagOf(values[0][i]);
        spanForm(flags, {values[1], rows}, {values[2], rows}, {out, rows});
        for (std::size_t i = 0; i < rows; ++i) {
            if (std::isnan(values[0][i]) || ISNA(values[1][i]) || ISNA(values[2][i]) ||
                (blankRejected && out[i] == function.sentinel)) {
                out[i] = NA_REAL;
            }
        }
        UNPROTECT(1);
        return result;
    }
    WorksheetValue args[somatrix::kMaxWorksheetArguments] = {};
    std::vector<R_xlen_t> at(function.argumentCount, 0);
    for (R_xlen_t i = 0; i < n; ++i) {
        bool missing = false;
        for (int k = 0; k < function.argumentCount; ++k) {
            const double value = values[k][at[k]];
            if (++at[k] == lengths[k]) at[k] = 0;
            const bool boolean = somatrix::ArgumentKindOf(function, k) == somatrix::ArgumentKind::Boolean;
            missing = missing || (boolean ? std::isnan(value) : ISNA(value));
            args[k] = somatrix::ArgumentFromNumber(function, k, value);
        }
        if (missing) {
            out[i] = NA_REAL;
            continue;
        }
        const double score = function.invoke(kCalculator, args);
        out[i] = blankRejected && score == function.sentinel ? NA_REAL : score;
    }
    UNPROTECT(1);
    return result;
}

// somatrix score with these arguments (the first "score"), its messages written to the file
// messagesPath; its exit status.
extern "C" SEXP somatrix_score(SEXP arguments, SEXP messagesPath) {
    std::vector<std::string> texts;
    for (R_xlen_t i = 0; i < XLENGTH(arguments); ++i) texts.emplace_back(Rf_translateCharUTF8(STRING_ELT(arguments, i)));
    std::vector<char*> argv;
    for (std::string& text : texts) argv.push_back(text.data());
    argv.push_back(nullptr);
    const int messages = open(Rf_translateChar(STRING_ELT(messagesPath, 0)), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (messages < 0) Rf_error("cannot write the scorer's messages");
    std::fflush(stderr);
    const int saved = dup(2);
    dup2(messages, 2);
    close(messages);
    const int status = somatrix::RunScoreCommand(static_cast<int>(texts.size()), argv.data());
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    return Rf_ScalarInteger(status);
}

// Each text as the double it names, read by the C library (correctly rounded, as somatrix reads it);
// NA for an empty text, NA or text that is not a number (*numbers set FALSE then).
extern "C" SEXP somatrix_parse_doubles(SEXP texts) {
    const R_xlen_t n = XLENGTH(texts);
    SEXP result = PROTECT(Rf_allocVector(REALSXP, n));
    bool numbers = true;
    for (R_xlen_t i = 0; i < n; ++i) {
        SEXP text = STRING_ELT(texts, i);
        REAL(result)[i] = NA_REAL;
        if (text == NA_STRING || CHAR(text)[0] == '\0') continue;
        char* end = nullptr;
        const double value = std::strtod(CHAR(text), &end);
        if (end == CHAR(text) || *end != '\0') {
            numbers = false;
            continue;
        }
        REAL(result)[i] = value;
    }
    Rf_setAttrib(result, Rf_install("numbers"), Rf_ScalarLogical(numbers));
    UNPROTECT(1);
    return result;
}

const R_CallMethodDef kCallMethods[] = {
    {"somatrix_call", reinterpret_cast<DL_FUNC>(&somatrix_call), 3},
    {"somatrix_score", reinterpret_cast<DL_FUNC>(&somatrix_score), 2},
    {"somatrix_parse_doubles", reinterpret_cast<DL_FUNC>(&somatrix_parse_doubles), 1},
    {nullptr, nullptr, 0}};

}  // namespace

extern "C" void R_init_somatrix(DllInfo* info) {
    R_registerRoutines(info, nullptr, kCallMethods, nullptr, nullptr);
    R_useDynamicSymbols(info, FALSE);
    R_forceSymbols(info, TRUE);
}
