// worksheet_row.h - one row of the worksheet function table, built from the calculator operation it calls:
// the type text, the argument count and the call are read off the operation's signature.
#pragma once

#include "growth_calculator.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <utility>

namespace somatrix {

inline constexpr int kMaxWorksheetArguments = 5;

// One argument as the host hands it over: a double for type letter 'B', a boolean slot for 'A'.
struct WorksheetValue {
    double number = 0.0;
    HostBool flag = 0;
};

// The bound of an argument that has none on that side.
inline constexpr double kUnbounded = std::numeric_limits<double>::infinity();

// The least double above x (x finite): the low end of a range given as "above x".
constexpr double JustAbove(double x) noexcept {
    if (x == 0.0) return std::numeric_limits<double>::denorm_min();
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
    return std::bit_cast<double>(x > 0.0 ? bits + 1 : bits - 1);
}

// The greatest double below x (x finite): the high end of a range given as "below x".
constexpr double JustBelow(double x) noexcept { return -JustAbove(-x); }

struct WorksheetArgument {
    const char* name;  // as in the calculator: ageMonths, heightCm, isMale
    const char* unit;  // "months", "cm", "TRUE = male"
    const char* help;  // what the argument is, its unit and the range accepted, for the Insert Function dialog
    // The values accepted, both ends included (JustAbove for "above x"); a value outside is rejected
    // whatever the other arguments. A boolean accepts every number, as the host converts a cell.
    double low;
    double high;
};

// How the host hands an argument over: type letter 'B' a double, 'A' a 32-bit boolean slot.
enum class ArgumentKind { Number, Boolean };

// The libm functions a result passes through without being rounded afterwards. The add-in takes them from
// the C runtime DLL and the native build from the GNU C library, which may round differently.
enum class Libm {
    None,       // no libm call, or one rounded away (percentiles): identical everywhere
    PowLogExp,  // the LMS transforms and what ends in them
    Log10,      // the log-normal vital-rate references
    Erfc,       // the exact normal distribution (the extended BMI), with pow, log and exp
    PowGap,     // pow, then the gap from the median to a curve 2 SD out (the modified Z-scores), which
                // cancels: each unit of the curve becomes up to 1 / (2 S) units of the score
    Expm1Erfc,  // log, expm1, log1p and erfc: the WHO's skewed charts' Z-scores, restricted beyond +-3,
                // and the WHO's percentiles, 100·Φ(Z) of the exact normal distribution
    StudentT,   // tgamma, pow, log1p, exp and log in Student's t of the INTERGROWTH-21st skew t, with erfc
                // and the normal quantile's log for its Z-scores and the very-preterm percentiles
};

// What a worksheet function returns; the scorer writes and the tests compare each kind by its own rule.
enum class ResultKind {
    Percentile,   // 0 to 100 in steps of 0.1, InvalidPct when rejected
    ZScore,       // InvalidZ when rejected
    Measurement,  // in the unit of the measurement: cm, kg, kg/m2
    Ratio,        // a measurement over a reference value, or its distance from one
    ExactPercentile,  // 0 to 100 as computed, not rounded to the table's steps; InvalidPct when rejected
    Category,     // a whole number naming a class (a stage, a size for gestational age), InvalidCategory when
                  // rejected
    AgeMonths,    // an age in months, negative before term-equivalent age
};

// The sentinel of a function that rejects nothing.
inline constexpr double kNoSentinel = std::numeric_limits<double>::quiet_NaN();

// What a row says of its function besides its name, the operation it calls and its arguments.
struct FunctionDetails {
    const char* result;    // what the function returns, with its range
    const char* rejected;  // what rejected input returns
    ResultKind kind;
    Libm libm;
    double sentinel;       // what rejected input returns, kNoSentinel if nothing is rejected
    const char* help;      // one line for the Insert Function dialog
};

using WorksheetInvoke = double (*)(const GrowthCalculator& calculator, const WorksheetValue* args) noexcept;

struct WorksheetFunction {
    const char* name;      // the export, the registered procedure and the name typed in cells
    const char* typeText;  // the host's notation: result letter, '!' for volatile, one letter an argument
    int ordinal;           // the export ordinal of the add-in, from the row's place in the table
    int argumentCount;
    WorksheetArgument arguments[kMaxWorksheetArguments];
    const char* result;
    const char* rejected;
    ResultKind kind;
    Libm libm;
    double sentinel;
    const char* help;
    WorksheetInvoke invoke;
};

namespace worksheet_row {

// A calculator parameter as the host passes it: a HostBool in a boolean slot (type letter 'A', read from
// WorksheetValue::flag), a double as a number ('B', read from WorksheetValue::number).
template <class Parameter>
constexpr char TypeLetter() {
    static_assert(std::is_same_v<Parameter, HostBool> || std::is_same_v<Parameter, double>,
                  "a worksheet function's parameters are HostBool (type letter A) or double (B)");
    return std::is_same_v<Parameter, HostBool> ? 'A' : 'B';
}

template <class Parameter>
constexpr Parameter ArgumentValue(const WorksheetValue& value) noexcept {
    if constexpr (std::is_same_v<Parameter, HostBool>) {
        return value.flag;
    } else {
        return value.number;
    }
}

template <auto Method>
struct Operation {
    static_assert(sizeof(Method) == 0,
                  "a worksheet function calls a GrowthCalculator member: double Name(...) const noexcept");
};

// The type text ("B!" and one letter a parameter) and the call of one calculator operation.
template <class... Parameters, double (GrowthCalculator::*Method)(Parameters...) const noexcept>
struct Operation<Method> {
    static constexpr int kArgumentCount = static_cast<int>(sizeof...(Parameters));
    static constexpr char kTypeText[] = {'B', '!', TypeLetter<Parameters>()..., '\0'};

    static double Invoke(const GrowthCalculator& calculator, const WorksheetValue* args) noexcept {
        return [&]<std::size_t... I>(std::index_sequence<I...>) noexcept {
            return (calculator.*Method)(ArgumentValue<Parameters>(args[I])...);
        }(std::index_sequence_for<Parameters...>{});
    }
};

}  // namespace worksheet_row

// The row of the worksheet function that calls Method, one argument entry a parameter of it, in order:
//     Row<&GrowthCalculator::BmiZ>("BmiZ", {kIsMale, kChildAge, kBmi}, {.result = ..., .help = ...})
// Its ordinal is set by the table from the row's place (NumberedRows in worksheet_functions.h).
template <auto Method, std::size_t ArgumentEntries>
constexpr WorksheetFunction Row(const char* name, const WorksheetArgument (&arguments)[ArgumentEntries],
                                const FunctionDetails& details) {
    using Call = worksheet_row::Operation<Method>;
    static_assert(ArgumentEntries == Call::kArgumentCount,
                  "a row gives one argument entry for each parameter of the operation it calls");
    static_assert(ArgumentEntries <= kMaxWorksheetArguments, "a worksheet function takes at most five arguments");
    WorksheetFunction function{name, Call::kTypeText, 0, Call::kArgumentCount, {}, details.result, details.rejected,
                               details.kind, details.libm, details.sentinel, details.help, &Call::Invoke};
    for (std::size_t i = 0; i < ArgumentEntries; ++i) function.arguments[i] = arguments[i];
    return function;
}

}  // namespace somatrix
