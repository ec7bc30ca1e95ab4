// score_columns.h - the score columns `somatrix score` can add: one entry each, in the order they appear,
// and the descriptors they are made of. A chart's columns (Z-score, percentile, modified Z-score, flag) all
// come from one ScoreChart; any other column is one ScoreColumn written out with its fields by name.
#pragma once

#include "biv_flags.h"
#include "chart_spans.h"
#include "growth_calculator.h"
#include "score_row.h"
#include "worksheet_functions.h"

#include <array>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <string_view>
#include <utility>

namespace somatrix {

// The ages a reference describes, in months: from fromMonths, up to toMonths (included or not). Outside
// it a score is left empty unless --extrapolate is given.
struct AgeRange {
    double fromMonths;
    double toMonths;
    bool toIncluded;

    bool Contains(double ageMonths) const noexcept {
        return ageMonths >= fromMonths && (ageMonths < toMonths || (toIncluded && ageMonths == toMonths));
    }
    friend constexpr bool operator==(const AgeRange&, const AgeRange&) = default;
};

// The population of a column whose function takes no age, or any: it needs no age column.
inline constexpr AgeRange kAnyAge{-1e300, 1e300, true};

// The row of WorksheetFunctionTable a column holds the value of; a name not there does not compile.
consteval const WorksheetFunction* Function(std::string_view name) {
    for (const WorksheetFunction& row : WorksheetFunctionTable) {
        if (std::string_view(row.name) == name) return &row;
    }
    throw "not a worksheet function";
}

// The reference a column is scored against: the help names it, and --reference who and cdc-who replace
// the CDC's growth charts (CdcGrowth and CdcExtendedBmi) by the WHO's.
enum class ReferenceFamily {
    Computed,         // no reference: BmiCompute
    CdcGrowth,        // the CDC 2000 growth charts, their modified Z-scores and implausible-value flags
    CdcExtendedBmi,   // the CDC's extended BMI-for-age (2022)
    Who,              // the WHO Child Growth Standards (2006)
    BloodPressure,    // the Fourth Report's blood-pressure tables
    BloodPressure2017,  // the 2017 AAP guideline's blood-pressure tables
    Rates,            // the closed-form heart-rate and respiratory-rate references
    ReferenceChoice,  // which of two references scored the row (--reference cdc-who)
    Intergrowth,         // INTERGROWTH-21st newborn size, with a gestational age
    IntergrowthPreterm,  // INTERGROWTH-21st postnatal growth of preterm infants
    Correction,       // the corrected age of a row with a gestational age
    Who2007,          // the WHO Reference 2007 (5 to 19 years), with --reference who-2007
    WhoArmSkinfolds,  // the WHO Child Growth Standards' arm circumference and skinfolds, with every reference
    ParentHeights,    // the mid-parental height and its CDC 2000 stature Z-score at 20 years
};

// One argument of a column's call: a quantity of the row, or a fixed value (BPZ's isSystolic).
struct CallArgument {
    Quantity quantity = Quantity::Sex;
    bool fixed = false;
    double value = 0.0;

    // Not explicit, so that a call's arguments are written as the quantities they are: {Quantity::Sex, ...}.
    constexpr CallArgument(Quantity read) noexcept : quantity(read) {}
    static constexpr CallArgument Fixed(double value) noexcept {
        CallArgument argument(Quantity::Sex);
        argument.fixed = true;
        argument.value = value;
        return argument;
    }
};

// A column's call: its function's arguments in order, each a quantity of the row or a fixed value.
struct CallArguments {
    int count = 0;
    CallArgument argument[kMaxWorksheetArguments] = {Quantity::Sex, Quantity::Sex, Quantity::Sex, Quantity::Sex,
                                                     Quantity::Sex};

    constexpr CallArguments() noexcept = default;
    constexpr CallArguments(std::initializer_list<CallArgument> arguments) {
        if (arguments.size() > kMaxWorksheetArguments) throw "more arguments than a worksheet function takes";
        for (const CallArgument& a : arguments) argument[count++] = a;
    }
    // Bit(q) of every quantity read.
    constexpr unsigned Quantities() const noexcept {
        unsigned bits = 0;
        for (int i = 0; i < count; ++i) {
            if (!argument[i].fixed) bits |= Bit(argument[i].quantity);
        }
        return bits;
    }
};

// Which of its chart's columns a column is.
enum class ChartPart { None, Z, Percentile, ModifiedZ, Flag };

// A score that ScoreBatch computes once a row for several columns: the height Z-score's four (GrowthCalculator::
// ScoreHeight), the extended BMI reference's six (ScoreExtendedBmi) and the 2017 tables' five (ScoreBp2017).
enum class SharedScore {
    None, HtZ, BpzSystolic, BpzDiastolic, Bpi,
    BmiExtZ, BmiExtPercentile, BmiPct95, BmiPctMedian, BmiDistMedian, BmiCategory,
    Bp2017ZSystolic, Bp2017ZDiastolic, Bp2017PercentileSystolic, Bp2017PercentileDiastolic, Bp2017Stage,
};

// How ScoreBatch computes a column for many rows at once, giving the same double as its call a row: a span form
// of the function over the rows' three arguments (sex, then age and the measurement, or length or stature and
// weight), or a score shared with other columns. Neither: the call, a row at a time.
struct BatchForm {
    void (*ageSpan)(const ChartRows& rows, std::span<double> scores) noexcept = nullptr;
    void (*lengthSpan)(const LengthRows& rows, std::span<double> scores) noexcept = nullptr;
    SharedScore shared = SharedScore::None;
};

// One growth chart: the functions of its Z-score, percentile and (the CDC's) modified Z-score, which take the
// same arguments, and the flag of an implausible value, read from the modified Z-score or, for a chart
// without one (the WHO's), the Z-score. Each column is named as its function; the flag as flag says.
struct ScoreChart {
    const WorksheetFunction* z;
    const WorksheetFunction* percentile;
    const WorksheetFunction* modifiedZ = nullptr;
    const char* flag;
    BivMeasure flagMeasure;
    CallArguments reads;
    Quantity beside;  // the measurement the columns are shown beside
    ReferenceFamily family;
    AgeRange population;
    const char* populationText;
    // The worksheet functions reject every age outside the population, so --extrapolate adds nothing.
    bool agesFixed = false;
    // Scored without an age too (the WHO's weight for length or height); a row with one keeps to the population.
    bool ageOptional = false;
    // Where not null, the ages the chart scores within its population; at the others its cells hold their
    // function's sentinel without a call (the WHO's weight for length to day 730, for height from 731).
    bool (*scoredAt)(double ageMonths) noexcept = nullptr;
    // The percentile is PctFromZ of the Z-score wherever that is a score (the CDC's): read so, the chart is
    // read once for both.
    bool percentileOfZ = false;
    BatchForm zBatch = {};
    BatchForm percentileBatch = {};
    BatchForm modifiedZBatch = {};
    // The CDC chart whose columns this chart's take the place of under 24 months with --reference cdc-who.
    const ScoreChart* inPlaceOfUnder24 = nullptr;
};

struct ScoreColumn {
    const char* name;                   // the column's header
    const WorksheetFunction* function;  // the function whose value it holds (a flag: its source's), or null
    CallArguments reads;                // the call's arguments, from the row
    Quantity beside;                    // added only when the file gives this measurement
    ReferenceFamily family;
    AgeRange population = kAnyAge;
    const char* populationText = "any age";  // "2 to 20 years (24 to 240 months)"
    bool agesFixed = false;
    bool ageOptional = false;  // as ScoreChart's
    bool (*scoredAt)(double ageMonths) noexcept = nullptr;  // as ScoreChart's
    unsigned unlessInput = 0;  // Bit(Quantity): not added when the file has a column for one (BmiCompute beside a bmi)
    BatchForm batch = {};
    const ScoreChart* chart = nullptr;  // the chart a column of one comes from, and which part it is
    ChartPart part = ChartPart::None;
    // A column of names: the cell is valueNames[result] (the reference that scored the row).
    const char* const* valueNames = nullptr;
    // The cell's value: CallDescribed, made for each column of a table by WithCalls; written out only for a
    // column that is no worksheet function's value (function null).
    double (*call)(const GrowthCalculator& calculator, const ScoreRow& row) noexcept = nullptr;

    // Bit(Quantity) of every input a cell needs: what the call reads, and the age where the population is
    // not every age and the age is not optional.
    constexpr unsigned Needs() const noexcept {
        return reads.Quantities() | (population == kAnyAge || ageOptional ? 0u : Bit(Quantity::Age));
    }
    constexpr bool IsFlag() const noexcept { return part == ChartPart::Flag; }
};

// The column of a chart's part, all its fields from the chart.
constexpr ScoreColumn ChartColumn(const ScoreChart& chart, ChartPart part) {
    const WorksheetFunction* source = chart.modifiedZ != nullptr ? chart.modifiedZ : chart.z;
    const WorksheetFunction* function = part == ChartPart::Z            ? chart.z
                                        : part == ChartPart::Percentile ? chart.percentile
                                        : part == ChartPart::ModifiedZ  ? chart.modifiedZ
                                                                        : source;
    if (function == nullptr || part == ChartPart::None) throw "the chart has no such column";
    const BatchForm batch = part == ChartPart::Z            ? chart.zBatch
                            : part == ChartPart::Percentile ? chart.percentileBatch
                            : part == ChartPart::ModifiedZ  ? chart.modifiedZBatch
                                                            : BatchForm{};
    return {.name = part == ChartPart::Flag ? chart.flag : function->name,
            .function = function,
            .reads = chart.reads,
            .beside = chart.beside,
            .family = chart.family,
            .population = chart.population,
            .populationText = chart.populationText,
            .agesFixed = chart.agesFixed,
            .ageOptional = chart.ageOptional,
            .scoredAt = chart.scoredAt,
            .batch = batch,
            .chart = &chart,
            .part = part};
}

// The column of the chart's modified Z-score, or of its Z-score where it has none, that a flag is read from.
constexpr ChartPart FlagSource(const ScoreChart& chart) noexcept {
    return chart.modifiedZ != nullptr ? ChartPart::ModifiedZ : ChartPart::Z;
}

// A flag cell: -1 (implausibly low), 0 or 1 (implausibly high) for a modified Z-score, and InvalidZ, no
// flag, where the modified Z-score is no score.
inline double BivFlagCell(BivMeasure measure, double modifiedZ) noexcept {
    return modifiedZ > InvalidZ ? static_cast<double>(BivFlag(measure, modifiedZ)) : InvalidZ;
}

// The value of a column's cell for a row that has every input it needs, as its description says: its
// function called on the row's quantities as the host would hand them over (a number argument reads number,
// a boolean one flag: the sex, or a fixed value's), for a flag its source's value flagged, and the sentinel at
// an age it does not score.
inline double CallDescribed(const ScoreColumn& column, const GrowthCalculator& calculator,
                            const ScoreRow& row) noexcept {
    if (column.function == nullptr) return column.call(calculator, row);
    // A row without an age (a column whose age is optional) is scored wherever it has the inputs.
    if (column.scoredAt != nullptr && row.Has(Quantity::Age) && !column.scoredAt(row.Value(Quantity::Age))) {
        return column.function->sentinel;
    }
    WorksheetValue values[kMaxWorksheetArguments];
    for (int i = 0; i < column.reads.count; ++i) {
        const CallArgument& a = column.reads.argument[i];
        values[i].number = a.fixed ? a.value : row.Value(a.quantity);
        values[i].flag = a.fixed ? static_cast<HostBool>(a.value != 0.0) : row.isMale;
    }
    const double value = column.function->invoke(calculator, values);
    return column.IsFlag() ? BivFlagCell(column.chart->flagMeasure, value) : value;
}

// CallDescribed of the column columns[I], made for it when it is compiled: the description is a constant
// there, so that the call is as direct as one written out by hand.
template <const auto& columns, std::size_t I>
[[gnu::flatten]] double DescribedCall(const GrowthCalculator& calculator, const ScoreRow& row) noexcept {
    return CallDescribed(columns[I], calculator, row);
}

// A table of columns with each column's call made for it (where it has none of its own): the table that
// the scorer reads.
template <const auto& columns, std::size_t... I>
consteval std::array<ScoreColumn, sizeof...(I)> WithCalls(std::index_sequence<I...>) {
    std::array<ScoreColumn, sizeof...(I)> table{columns[I]...};
    ((table[I].call = table[I].call != nullptr ? table[I].call : &DescribedCall<columns, I>), ...);
    return table;
}
template <const auto& columns>
consteval auto WithCalls() {
    return WithCalls<columns>(std::make_index_sequence<std::size(columns)>());
}

// The value of a column's cell, by its call (CallDescribed for a column without one).
double CallColumn(const ScoreColumn& column, const GrowthCalculator& calculator, const ScoreRow& row) noexcept;

// Every score column, in output order.
std::span<const ScoreColumn> ScoreColumns() noexcept;

// The CDC's growth charts, which another growth reference takes the place of.
extern const ScoreChart kCdcBmiForAge;
extern const ScoreChart kCdcStatureForAge;
extern const ScoreChart kCdcLengthForAge;
extern const ScoreChart kCdcWeightForAge;
extern const ScoreChart kCdcWeightForLength;
extern const ScoreChart kCdcWeightForStature;
extern const ScoreChart kCdcHeadForAge;

// True for a column scored against the CDC's growth charts, which another growth reference replaces.
constexpr bool IsCdcGrowthColumn(const ScoreColumn& column) noexcept {
    return column.family == ReferenceFamily::CdcGrowth || column.family == ReferenceFamily::CdcExtendedBmi;
}

// The reference a column names in the help: "CDC 2000 growth charts (2000)".
const char* ReferenceText(const ScoreColumn& column) noexcept;

// The checks a table of columns passes when it is compiled: each call gives its function the arguments it
// takes, of the kinds it takes them (the sex or a fixed value for a boolean, a quantity for a number), and a
// span form the three it takes; each chart's columns are all there, the Z-score before its percentile and the
// flag's source before the flag.
consteval bool CallsMatchTheirFunctions(std::span<const ScoreColumn> columns) {
    for (const ScoreColumn& column : columns) {
        if (column.function == nullptr) {
            if (column.call == nullptr) return false;
            continue;
        }
        if (column.reads.count != column.function->argumentCount) return false;
        for (int i = 0; i < column.reads.count; ++i) {
            const CallArgument& a = column.reads.argument[i];
            const bool boolean = ArgumentKindOf(*column.function, i) == ArgumentKind::Boolean;
            if (!a.fixed && boolean != (a.quantity == Quantity::Sex)) return false;
        }
        const bool span = column.batch.ageSpan != nullptr || column.batch.lengthSpan != nullptr;
        if (span && (column.reads.count != 3 || column.reads.argument[0].quantity != Quantity::Sex)) return false;
        // An age span takes the age the call reads: the age, or the WHO's whole day of it.
        const Quantity age = column.reads.argument[1].quantity;
        if (column.batch.ageSpan != nullptr && age != Quantity::Age && age != Quantity::WhoAge) return false;
        if (column.batch.lengthSpan != nullptr && column.reads.argument[2].quantity != Quantity::Weight) return false;
    }
    return true;
}

consteval bool ChartsAreWhole(std::span<const ScoreColumn> columns) {
    auto position = [&](const ScoreChart* chart, ChartPart part) {
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (columns[i].chart == chart && columns[i].part == part) return static_cast<int>(i);
        }
        return -1;
    };
    for (const ScoreColumn& column : columns) {
        const ScoreChart* chart = column.chart;
        if (chart == nullptr) continue;
        const int z = position(chart, ChartPart::Z);
        const int percentile = position(chart, ChartPart::Percentile);
        const int source = position(chart, FlagSource(*chart));
        const int flag = position(chart, ChartPart::Flag);
        if (z < 0 || percentile < z || source < 0 || flag < source) return false;
        if (chart->modifiedZ != nullptr && position(chart, ChartPart::ModifiedZ) < 0) return false;
    }
    return true;
}

// More than any table here will hold: the scorer keeps per-row arrays of this size.
inline constexpr std::size_t kMaxScoreColumns = 64;

}  // namespace somatrix
