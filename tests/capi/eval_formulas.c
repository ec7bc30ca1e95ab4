/* eval_formulas.c - evaluates formulas such as BmiZ(TRUE, 60, 16.2), one a line, through the installed
 * libsomatrix alone, and prints each result with 17 significant digits (enough to give the double back),
 * or #VALUE! where the line is no call. Built against the installed header, library and pkg-config file.
 *
 *   eval_formulas            each line through somatrix_call, the function chosen by its name
 *   eval_formulas --named    all lines of a function at once through its named entry points: the scalar
 *                            form a line and the array form once, which must give the same doubles */
#include <somatrix.h>
#include "somatrix_named_calls.h"

#include <ctype.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

enum { kMaxLine = 4096, kMaxArguments = 8 };

static char* Trim(char* text) {
    while (isspace((unsigned char)*text)) ++text;
    size_t length = strlen(text);
    while (length > 0 && isspace((unsigned char)text[length - 1])) text[--length] = '\0';
    return text;
}

static int SameLetters(const char* a, const char* b) {
    for (; *a != '\0' && *b != '\0'; ++a, ++b) {
        if (tolower((unsigned char)*a) != tolower((unsigned char)*b)) return 0;
    }
    return *a == *b;
}

/* One argument: TRUE, FALSE or a number strtod reads whole (nan and inf included). */
static int ReadArgument(char* text, double* value) {
    text = Trim(text);
    if (SameLetters(text, "TRUE")) return *value = 1.0, 1;
    if (SameLetters(text, "FALSE")) return *value = 0.0, 1;
    char* end = NULL;
    *value = strtod(text, &end);
    return end != text && *end == '\0';
}

/* One formula line read: its function (-1 where the line is no call) and arguments. */
typedef struct {
    long function;
    double arguments[kMaxArguments];
} Call;

static int Parse(char* line, Call* call) {
    char* text = Trim(line);
    if (*text == '=') ++text;
    char* open = strchr(text, '(');
    char* close = strrchr(text, ')');
    if (open == NULL || close == NULL || close < open || *Trim(close + 1) != '\0') return 0;
    *open = '\0';
    *close = '\0';
    const long function = somatrix_find_function(Trim(text));
    if (function < 0) return 0;
    double* arguments = call->arguments;
    int count = 0;
    char* rest = Trim(open + 1);
    while (*rest != '\0') {
        char* comma = strchr(rest, ',');
        if (comma != NULL) *comma = '\0';
        if (count == kMaxArguments || !ReadArgument(rest, &arguments[count])) return 0;
        ++count;
        if (comma == NULL) break;
        rest = comma + 1;
    }
    if (count != somatrix_argument_count((size_t)function)) return 0;
    call->function = function;
    return 1;
}

static Call* ReadCalls(size_t* count) {
    size_t capacity = 1024;
    Call* calls = malloc(capacity * sizeof(Call));
    char line[kMaxLine];
    *count = 0;
    while (calls != NULL && fgets(line, sizeof line, stdin) != NULL) {
        if (*count == capacity) {
            capacity *= 2;
            Call* grown = realloc(calls, capacity * sizeof(Call));
            if (grown == NULL) free(calls);
            calls = grown;
            if (calls == NULL) break;
        }
        Call* call = &calls[(*count)++];
        call->function = -1;
        if (!Parse(line, call)) call->function = -1;
    }
    if (calls == NULL) fputs("eval_formulas: out of memory\n", stderr), exit(2);
    return calls;
}

/* Each function's lines gathered into argument columns and called at once by name. */
static int EvaluateNamed(const Call* calls, size_t count, double* results) {
    int same = 1;
    double* columns[kMaxArguments];
    double* scalar = malloc((count ? count : 1) * sizeof(double));
    double* array = malloc((count ? count : 1) * sizeof(double));
    size_t* lines = malloc((count ? count : 1) * sizeof(size_t));
    for (int k = 0; k < kMaxArguments; ++k) columns[k] = malloc((count ? count : 1) * sizeof(double));
    for (size_t function = 0; function < somatrix_function_count(); ++function) {
        size_t n = 0;
        for (size_t i = 0; i < count; ++i) {
            if (calls[i].function != (long)function) continue;
            for (int k = 0; k < kMaxArguments; ++k) columns[k][n] = calls[i].arguments[k];
            lines[n++] = i;
        }
        kNamedCalls[function](n, columns, scalar, array);
        for (size_t j = 0; j < n; ++j) {
            if (memcmp(&scalar[j], &array[j], sizeof(double)) != 0) {
                fprintf(stderr, "line %zu: %s scalar form %.17g, array form %.17g\n", lines[j] + 1,
                        somatrix_function_name(function), scalar[j], array[j]);
                same = 0;
            }
            results[lines[j]] = array[j];
        }
    }
    for (int k = 0; k < kMaxArguments; ++k) free(columns[k]);
    free(scalar), free(array), free(lines);
    return same;
}

int main(int argc, char** argv) {
    if (argc == 2 && strcmp(argv[1], "--version") == 0) {
        printf("%s %s\n", somatrix_version(), SOMATRIX_VERSION);
        return 0;
    }
    const int named = argc == 2 && strcmp(argv[1], "--named") == 0;
    size_t count = 0;
    Call* calls = ReadCalls(&count);
    double* results = malloc((count ? count : 1) * sizeof(double));
    int status = 0;
    if (named) {
        status = EvaluateNamed(calls, count, results) ? 0 : 1;
    } else {
        for (size_t i = 0; i < count; ++i) {
            if (calls[i].function >= 0) results[i] = somatrix_call((size_t)calls[i].function, calls[i].arguments);
        }
    }
    for (size_t i = 0; i < count; ++i) {
        if (calls[i].function < 0) {
            puts("#VALUE!");
        } else {
            printf("%.17g\n", results[i]);
        }
    }
    free(results), free(calls);
    return status;
}
