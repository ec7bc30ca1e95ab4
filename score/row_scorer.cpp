// row_scorer.cpp - calling the worksheet functions for one row and writing their results.
#include "row_scorer.h"

#include "chart_spans.h"
#include "number_text.h"
#include "who_conventions.h"
#include "who_standards.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <string_view>

namespace somatrix {
namespace {

// The quantities a mapping can give each row.
unsigned MappedQuantities(const ColumnMapping& mapping, bool computeBmi) noexcept {
    unsigned mapped = 0;
    auto add = [&](bool has, Quantity quantity) {
        if (has) mapped |= Bit(quantity);
    };
    const bool height = mapping.Has(Input::Height);
    const HeightConvention convention = mapping.heightConvention;
    add(mapping.Has(Input::Sex), Quantity::Sex);
    add(mapping.HasAge(), Quantity::Age);
    add(height, Quantity::Height);
    add(height && convention != HeightConvention::Length, Quantity::Stature);
    add(mapping.Has(Input::Length) || (height && convention != HeightConvention::Stature), Quantity::Length);
    // A position puts the one measurement on its day's chart: a length column from day 731 becomes a stature.
    add(mapping.Has(Input::Position), Quantity::Stature);
    add(mapping.Has(Input::Position), Quantity::Length);
    add(mapping.Has(Input::Weight), Quantity::Weight);
    add(mapping.Has(Input::Head), Quantity::Head);
    add(mapping.Has(Input::Bmi) || computeBmi, Quantity::Bmi);
    add(mapping.Has(Input::Sbp), Quantity::Sbp);
    add(mapping.Has(Input::Dbp), Quantity::Dbp);
    add(mapping.Has(Input::Hr), Quantity::Hr);
    add(mapping.Has(Input::Rr), Quantity::Rr);
    add(mapping.Has(Input::Arm), Quantity::Arm);
    add(mapping.Has(Input::Triceps), Quantity::Triceps);
    add(mapping.Has(Input::Subscapular), Quantity::Subscapular);
    add(mapping.Has(Input::Father), Quantity::Father);
    add(mapping.Has(Input::Mother), Quantity::Mother);
    const bool lengthOrHeight = (mapped & (Bit(Quantity::Length) | Bit(Quantity::Stature))) != 0;
    add(mapping.HasAge(), Quantity::WhoAge);
    add(mapping.HasAge() && lengthOrHeight, Quantity::WhoLengthHeight);
    // Without an age too: by the position, the kind of column or the measurement.
    add(lengthOrHeight, Quantity::WhoForLength);
    add(lengthOrHeight, Quantity::WhoForHeight);
    add(mapping.Has(Input::Position), Quantity::Position);
    add(mapping.Has(Input::Position) && mapping.HasAge() && lengthOrHeight, Quantity::WhoPositionFlag);
    add(mapping.Has(Input::Oedema), Quantity::Oedema);
    add(mapping.Has(Input::Bmi) || ((mapped & Bit(Quantity::WhoLengthHeight)) != 0 && mapping.Has(Input::Weight)),
        Quantity::WhoBmi);
    const bool gestation = mapping.Has(Input::Gestation);
    add(gestation && mapping.HasAge(), Quantity::CorrectedAge);
    add(gestation && mapping.HasAge(), Quantity::Pma);
    add(gestation, Quantity::GaWeeks);
    add(gestation, Quantity::GaDays);
    return mapped;
}

// A score of weight or BMI (BmiCompute is no score).
bool IsWeightBased(const ScoreColumn& entry) noexcept {
    constexpr unsigned kWeightOrBmi = Bit(Quantity::Weight) | Bit(Quantity::Bmi) | Bit(Quantity::WhoBmi);
    return (entry.Needs() & kWeightOrBmi) != 0 && entry.family != ReferenceFamily::Computed;
}

// The column of this name in the CDC's, the WHO's or the 2007 reference's table, or null.
const ScoreColumn* FindColumn(std::string_view name) noexcept {
    for (const ScoreColumn& column : ScoreColumns()) {
        if (column.name == name) return &column;
    }
    for (const ScoreColumn& column : WhoScoreColumns()) {
        if (column.name == name) return &column;
    }
    for (const ScoreColumn& column : Who2007ScoreColumns()) {
        if (column.name == name) return &column;
    }
    return nullptr;
}

// A column is added where the mapping gives every input its cells need and the measurement it is shown beside.
bool Applies(const ScoreColumn& entry, unsigned mapped, unsigned fromColumns) noexcept {
    const unsigned needs = entry.Needs() | Bit(entry.beside);
    return (mapped & needs) == needs && (fromColumns & entry.unlessInput) == 0;
}

// The columns a reference scores, in output order: the CDC's as they stand; the WHO's in place of the
// CDC's growth charts (with who-2007 followed by the 2007 reference's, from 61 months); or the CDC's with the WHO's under 24 months, then the reference of each row.
struct ColumnChoice {
    const ScoreColumn* entry;
    const ScoreColumn* under24;
    bool from24;
};

std::vector<ColumnChoice> ChooseColumns(GrowthReference reference) {
    std::vector<ColumnChoice> chosen;
    bool whoPlaced = false;
    for (const ScoreColumn& entry : ScoreColumns()) {
        const bool growth = IsCdcGrowthColumn(entry);
        if ((reference == GrowthReference::Who || reference == GrowthReference::Who2007) && growth) {
            if (!whoPlaced) {
                for (const ScoreColumn& who : WhoScoreColumns()) chosen.push_back({&who, nullptr, false});
                if (reference == GrowthReference::Who2007) {
                    for (const ScoreColumn& who : Who2007ScoreColumns()) chosen.push_back({&who, nullptr, false});
                }
                whoPlaced = true;
            }
            continue;
        }
        const bool recommended = reference == GrowthReference::CdcWho && growth;
        chosen.push_back({&entry, recommended ? WhoColumnUnder24(entry) : nullptr, recommended});
    }
    if (reference == GrowthReference::CdcWho) {
        chosen.push_back({&ReferenceNameColumn(), nullptr, false});
        chosen.push_back({&WhoPositionFlagColumn(), nullptr, false});
    }
    return chosen;
}

// A percentile from 0 to 100 in tenths, as its cell shows it.
unsigned PercentileTenths(double value) noexcept { return static_cast<unsigned>(value * 10.0 + 0.5); }

// A percentile, a multiple of a tenth from 0 to 100, with its one decimal: "68.3", "50.0".
std::size_t WritePercentileTenths(double value, char* buffer) noexcept {
    const unsigned tenths = PercentileTenths(value);
    std::size_t length = 0;
    const unsigned whole = tenths / 10;
    if (whole >= 100) buffer[length++] = static_cast<char>('0' + whole / 100);
    if (whole >= 10) buffer[length++] = static_cast<char>('0' + whole / 10 % 10);
    buffer[length++] = static_cast<char>('0' + whole % 10);
    buffer[length++] = '.';
    buffer[length++] = static_cast<char>('0' + tenths % 10);
    return length;
}

// The position of the column of the chart's part among the columns, or -1.
int ChartColumnIndex(const std::vector<RowScorer::Column>& columns, const ScoreChart* chart, ChartPart part) noexcept {
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (columns[i].entry->chart == chart && columns[i].entry->part == part) return static_cast<int>(i);
    }
    return -1;
}

// Whether two columns count their rows outside the ages as one: the columns of one chart, or of one reference
// and ages where they are no chart's (BPZ_systolic, BPZ_diastolic and BPI; the extended BMI's three).
bool SameChart(const ScoreColumn& a, const ScoreColumn& b) noexcept {
    if (a.chart != nullptr || b.chart != nullptr) return a.chart == b.chart;
    return a.family == b.family && a.population == b.population &&
           std::string_view(a.populationText) == b.populationText;
}

bool IsHeightScore(SharedScore shared) noexcept {
    return shared == SharedScore::HtZ || shared == SharedScore::BpzSystolic || shared == SharedScore::BpzDiastolic ||
           shared == SharedScore::Bpi;
}

bool IsBp2017Score(SharedScore shared) noexcept { return shared >= SharedScore::Bp2017ZSystolic; }

// The index of a shared score among ScoreHeight's results (HtZ, BPZ systolic and diastolic, BPI),
// ScoreExtendedBmi's (z, percentile, pct95, pctMedian, distMedian, category) or ScoreBp2017's (the Z-scores,
// the percentiles, the stage).
std::size_t SharedIndex(SharedScore shared) noexcept {
    const SharedScore first = IsHeightScore(shared)   ? SharedScore::HtZ
                              : IsBp2017Score(shared) ? SharedScore::Bp2017ZSystolic
                                                      : SharedScore::BmiExtZ;
    return static_cast<std::size_t>(shared) - static_cast<std::size_t>(first);
}

// The position of the column whose WHO column under 24 months is the chart's part, or -1.
int Under24ColumnIndex(const std::vector<RowScorer::Column>& columns, const ScoreChart* chart,
                       ChartPart part) noexcept {
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const ScoreColumn* who = columns[i].under24;
        if (who != nullptr && who->chart == chart && who->part == part) return static_cast<int>(i);
    }
    return -1;
}

// True for a WHO percentile whose chart's Z-score is the column just before it (entry's own, or under24 its
// WHO column under 24 months): its value is then 100 Φ(z) of that score, WhoPercentileFromZ, as its call's.
bool IsWhoPercentileOfZBefore(const std::vector<RowScorer::Column>& columns, const ScoreColumn& entry,
                              bool under24) noexcept {
    if (entry.family != ReferenceFamily::Who || entry.part != ChartPart::Percentile || columns.empty()) return false;
    const ScoreColumn* before = under24 ? columns.back().under24 : columns.back().entry;
    return before != nullptr && before->chart == entry.chart && before->part == ChartPart::Z;
}

// Whether the row's age lies outside the ages the rule's entry scores, where its cell is left empty and the row
// counted outside the chart's ages; with --extrapolate only where no table holds it. The days a chart does not
// score within its population (the WHO's weight for length past day 730) are outside its ages too, as its text
// says; a column that can do without an age (the WHO's weight for length or height) keeps to its ages where the
// row has one.
[[gnu::always_inline]] inline bool OutsideAges(const RowScorer::CellRule& rule, const ScoreRow& row) noexcept {
    const double age = row.Value(Quantity::Age);
    return rule.agesChecked && (rule.ageNeeded || row.Has(Quantity::Age)) &&
           (!rule.population.Contains(age) || (rule.scoredAt != nullptr && !rule.scoredAt(age)));
}

// Whether the cell is left empty for the row's oedema: a weight-based score of an oedematous child.
[[gnu::always_inline]] inline bool LeftForOedema(const RowScorer::CellRule& rule, const ScoreRow& row) noexcept {
    return rule.weightBased && row.Has(Quantity::Oedema) && row.Value(Quantity::Oedema) != 0.0;
}

// Whether a filled cell of the column, its value by the WHO's under 24 months where who, shows a percentile with
// its one decimal.
bool InTenths(const RowScorer::Column& column, bool who, double value) noexcept {
    return column.inTenths[who ? 1 : 0] && value >= 0.0 && value <= 100.0;
}

// A batch's rows, each quantity side by side as the span forms take them.
struct BatchColumns {
    HostBool isMale[kBatchRows];
    double values[kQuantityCount][kBatchRows];

    const double* Column(Quantity quantity) const noexcept { return values[static_cast<std::size_t>(quantity)]; }
};

// Rows of a batch scored together, by their place in the batch: all of it, with the CDC's recommendation the rows
// of one reference, or of those the rows within a chart's ages.
struct RowGroup {
    std::size_t count = 0;
    std::size_t row[kBatchRows];

    void Add(std::size_t batchRow) noexcept { row[count++] = batchRow; }
};

}  // namespace

RowScorer::RowScorer(const ColumnMapping& mapping, const CellStyle& style,
                     bool (*chosen)(const ScoreColumn& column, const void* context), const void* context)
    : style_(style) {
    computeBmi_ = !mapping.Has(Input::Bmi) && mapping.Has(Input::Height) && mapping.Has(Input::Weight);
    who_ = style.reference != GrowthReference::Cdc;
    cellMark_ = style.exact ? '.' : style.decimalMark;
    heightConvention_ = mapping.heightConvention;
    fillEmptyBmi_ = style.reference == GrowthReference::CdcWho && mapping.Has(Input::Bmi) &&
                    mapping.Has(Input::Height) && mapping.Has(Input::Weight);
    const unsigned mapped = MappedQuantities(mapping, computeBmi_);
    const unsigned fromColumns = mapping.Has(Input::Bmi) ? Bit(Quantity::Bmi) : 0u;
    for (const ColumnChoice& choice : ChooseColumns(style.reference)) {
        const ScoreColumn& entry = *choice.entry;
        const bool whoApplies = choice.under24 != nullptr && Applies(*choice.under24, mapped, fromColumns);
        if (!Applies(entry, mapped, fromColumns) && !whoApplies) continue;
        if (chosen != nullptr && !chosen(entry, context)) continue;
        // A column of names (the reference of the row) has no function and no sentinel.
        Column column{&entry, entry.function != nullptr ? entry.function->kind : ResultKind::Ratio,
                      entry.function != nullptr ? entry.function->sentinel : kNoSentinel, -1, -1,
                      whoApplies ? choice.under24 : nullptr, choice.from24, entry.Needs(),
                      whoApplies ? choice.under24->Needs() : 0u};
        column.weightBased = IsWeightBased(entry);
        for (const FlagLimit& limit : style_.flagLimits) {
            // A flag's function is its source's, and the source's column has that function's name.
            if (entry.IsFlag() && limit.measure == entry.chart->flagMeasure) {
                column.zColumn = FindColumn(entry.function->name);
                if (column.zColumn != nullptr) column.limits = limit.cutOffs;
            }
            if (column.under24 != nullptr && column.under24->IsFlag() &&
                limit.measure == column.under24->chart->flagMeasure) {
                column.under24Z = FindColumn(column.under24->function->name);
                if (column.under24Z != nullptr) column.under24Limits = limit.cutOffs;
            }
        }
        if (entry.part == ChartPart::Percentile && entry.chart->percentileOfZ) {
            column.percentileOfZ = ChartColumnIndex(columns_, entry.chart, ChartPart::Z);
        }
        if (entry.IsFlag()) column.flagOf = ChartColumnIndex(columns_, entry.chart, FlagSource(*entry.chart));
        column.whoPercentileOfZ = IsWhoPercentileOfZBefore(columns_, entry, false);
        if (column.under24 != nullptr) {
            column.under24WhoPercentileOfZ = IsWhoPercentileOfZBefore(columns_, *column.under24, true);
            if (column.under24->IsFlag()) {
                const ScoreChart* chart = column.under24->chart;
                column.whoFlagOf = Under24ColumnIndex(columns_, chart, FlagSource(*chart));
            }
        }
        byAgeGroups_ = byAgeGroups_ || column.from24;
        column.chart = static_cast<int>(columns_.size());
        for (const Column& earlier : columns_) {
            if (SameChart(*earlier.entry, entry) && (earlier.under24 == nullptr) == (column.under24 == nullptr)) {
                column.chart = earlier.chart;
                break;
            }
        }
        const SharedScore shared = entry.batch.shared;
        heightScores_ = heightScores_ || IsHeightScore(shared);
        if (shared != SharedScore::None && !IsHeightScore(shared) && !IsBp2017Score(shared) &&
            firstExtendedBmi_ < 0) {
            firstExtendedBmi_ = static_cast<int>(columns_.size());
            bmiZColumn_ = ChartColumnIndex(columns_, &kCdcBmiForAge, ChartPart::Z);
        }
        if (IsBp2017Score(shared) && firstBp2017_ < 0) firstBp2017_ = static_cast<int>(columns_.size());
        SetRules(column);
        column.names = entry.valueNames != nullptr;
        column.inTenths[0] = !style_.exact && !column.names && column.kind == ResultKind::Percentile;
        column.inTenths[1] = !style_.exact && !column.names && column.under24 != nullptr &&
                             column.under24->function->kind == ResultKind::Percentile;
        columns_.push_back(column);
    }
    AssignWithinSlots();
}

void RowScorer::SetRules(Column& column) const noexcept {
    for (int side = 0; side < 2; ++side) {
        const bool byWho = side == 1;
        const ScoreColumn* entry = byWho ? column.under24 : column.entry;
        if (entry == nullptr) continue;
        CellRule& rule = column.rule[side];
        rule.entry = entry;
        rule.needs = byWho ? column.under24Needs : column.needs;
        rule.byWho = byWho;
        rule.agesChecked = ((rule.needs & Bit(Quantity::Age)) != 0 || entry->ageOptional) &&
                           (entry->agesFixed || !style_.extrapolate);
        rule.ageNeeded = (rule.needs & Bit(Quantity::Age)) != 0;
        rule.population = entry->population;
        rule.scoredAt = entry->scoredAt;
        rule.readsOther = byWho ? column.under24Limits.has_value() || column.whoFlagOf >= 0
                                : column.percentileOfZ >= 0 || column.flagOf >= 0 || column.limits.has_value();
        rule.flag = entry->IsFlag();
        const double sentinel = byWho ? entry->function->sentinel : column.sentinel;
        rule.validAbove = std::isnan(sentinel) ? -std::numeric_limits<double>::infinity() : sentinel;
        rule.weightBased = column.weightBased;
        rule.chart = column.chart;
        rule.keepSentinels = style_.keepSentinels;
    }
}

void RowScorer::AssignWithinSlots() noexcept {
    // One slot for the columns of a chart (the same column.chart) on one side, whose cells need the same inputs
    // and keep to the same ages: on a chart whose tables end at its ages, its rows outside them are counted once
    // and no cell of theirs is scored.
    struct Slot {
        int chart;
        int side;
        const ScoreColumn* entry;
        unsigned needs;
        bool weightBased;
        bool from24;
    };
    Slot slots[kMaxWithinSlots];
    std::size_t count = 0;
    for (Column& column : columns_) {
        for (int side = 0; side < 2; ++side) {
            const ScoreColumn* entry = side == 0 ? column.entry : column.under24;
            const unsigned needs = side == 0 ? column.needs : column.under24Needs;
            if (entry == nullptr || entry->chart == nullptr || !entry->agesFixed) continue;
            std::size_t k = 0;
            while (k < count && !(slots[k].chart == column.chart && slots[k].side == side)) ++k;
            if (k == count) {
                if (count == kMaxWithinSlots) continue;
                slots[count++] = {column.chart, side, entry, needs, column.weightBased, column.from24};
            }
            const Slot& slot = slots[k];
            const bool sameRows = slot.needs == needs && slot.weightBased == column.weightBased &&
                                  slot.from24 == column.from24 &&
                                  slot.entry->population == entry->population &&
                                  slot.entry->scoredAt == entry->scoredAt &&
                                  slot.entry->ageOptional == entry->ageOptional;
            if (sameRows) column.withinSlot[side] = static_cast<int>(k);
        }
    }
}

BivCutOffs RowScorer::CutOffs(BivMeasure measure) const noexcept {
    for (const FlagLimit& limit : style_.flagLimits) {
        if (limit.measure == measure) return limit.cutOffs;
    }
    return BivCutOffsFor(measure);
}

bool RowScorer::LimitsSet(BivMeasure measure) const noexcept {
    for (const FlagLimit& limit : style_.flagLimits) {
        if (limit.measure == measure) return true;
    }
    return false;
}

void RowScorer::PrepareRow(ScoreRow& row, RowResults& results, ScoreCounts& counts) const noexcept {
    if (row.Has(Quantity::Oedema) && row.Value(Quantity::Oedema) != 0.0) ++counts.oedemaRows;
    if (who_) {
        // Before the bmi, which is of the length or height as the position moves it.
        switch (ApplyWhoPosition(row)) {
        case PositionOutcome::Raised:
            ++counts.positionRaised;
            break;
        case PositionOutcome::Lowered:
            ++counts.positionLowered;
            break;
        case PositionOutcome::SetAside:
            ++counts.positionSetAside;
            break;
        case PositionOutcome::None:
        case PositionOutcome::Kept:
            break;
        }
    }
    const bool bmiColumn = !computeBmi_ && row.Has(Quantity::Bmi);
    if (computeBmi_ && row.Has(Quantity::Height) && row.Has(Quantity::Weight)) {
        // As a sheet chains BmiCompute into BmiZ: its 0 for a rejected height reaches the BMI scores.
        row.Set(Quantity::Bmi, calculator_.BmiCompute(row.Value(Quantity::Height), row.Value(Quantity::Weight)));
    }
    if (who_) SetWhoQuantities(row, bmiColumn);
    if (fillEmptyBmi_ && !row.Has(Quantity::Bmi) && row.Has(Quantity::Height) && row.Has(Quantity::Weight)) {
        // An empty bmi cell is computed from 24 months as the WHO's is under 24: from the weight and height.
        row.Set(Quantity::Bmi, calculator_.BmiCompute(row.Value(Quantity::Height), row.Value(Quantity::Weight)));
    }
    results.filled = 0;
    results.who = 0;
}

// Inlined into the loop that finds a column's cells read from others, where little else is held.
[[gnu::always_inline]] inline bool RowScorer::ReadOther(std::size_t i, const CellRule& rule, const ScoreRow& row,
                                                        const RowResults& results, std::uint64_t scored,
                                                        double& result) const {
    const Column& column = columns_[i];
    const ScoreColumn& entry = *rule.entry;
    const bool byWho = rule.byWho;
    const int z = column.percentileOfZ;
    const int modifiedZ = column.flagOf;
    // A column read from another is read only where both are the same reference's.
    const auto sameReference = [&](int other) { return (results.who >> other & 1u) == 0; };
    if (!byWho && z >= 0 && (scored >> z & 1u) != 0 && sameReference(z) && std::isfinite(results.value[z]) &&
        results.value[z] > InvalidZ) {
        result = calculator_.PctFromZ(results.value[z]);
    } else if (!byWho && modifiedZ >= 0 && (scored >> modifiedZ & 1u) != 0 && sameReference(modifiedZ)) {
        result = column.limits ? FlagCellWithin(*column.limits, results.value[modifiedZ])
                               : BivFlagCell(entry.chart->flagMeasure, results.value[modifiedZ]);
    } else if (byWho ? column.under24Limits.has_value() : column.limits.has_value()) {
        const ScoreColumn& source = byWho ? *column.under24Z : *column.zColumn;
        result = FlagCellWithin(byWho ? *column.under24Limits : *column.limits, source.call(calculator_, row));
    } else if (byWho && column.whoFlagOf >= 0 && (scored >> column.whoFlagOf & 1u) != 0 &&
               (results.who >> column.whoFlagOf & 1u) != 0) {
        result = BivFlagCell(entry.chart->flagMeasure, results.value[column.whoFlagOf]);
    } else {
        return false;
    }
    return true;
}

// Inlined into each loop over a column's rows, where its rule stays at hand from row to row.
[[gnu::always_inline]] inline void RowScorer::ScoreCell(std::size_t i, const CellRule& rule, const ScoreRow& row,
                                                        const double* computed, RowResults& results,
                                                        std::uint64_t& scored, std::uint64_t& outsideCharts,
                                                        ScoreCounts& counts) const {
    const unsigned needs = rule.needs;
    if ((row.present & needs) != needs) return;
    if (LeftForOedema(rule, row)) return;
    const bool outside = OutsideAges(rule, row);
    // Counted where --extrapolate would write a score, and wherever the reference has no table for the age; an
    // age the function rejects for other reasons is not. Once a row for its chart.
    const auto countOutside = [&] {
        const auto chart = static_cast<std::size_t>(rule.chart);
        if ((outsideCharts >> chart & 1u) == 0) ++counts.outsideAges[chart];
        outsideCharts |= std::uint64_t{1} << chart;
    };
    if (outside && rule.entry->agesFixed) {
        // No table holds the age: counted whatever the result, so it is not computed. The chart's other columns
        // are outside too, so none reads it.
        countOutside();
        return;
    }
    // Every column of the tables has its call.
    const double result = computed != nullptr ? *computed : rule.entry->call(calculator_, row);
    const std::uint64_t bit = std::uint64_t{1} << i;
    results.value[i] = result;
    scored |= bit;
    if (rule.byWho) results.who |= bit;
    // A result counts only above its function's sentinel (InvalidZ, InvalidPct, BmiCompute's 0), and NaN or an
    // infinity never does: validAbove is -infinity at the least.
    const bool valid = result > rule.validAbove && result < std::numeric_limits<double>::infinity();
    if (outside && valid) {
        countOutside();
        return;
    }
    if (rule.keepSentinels || valid) results.filled |= bit;
    if (rule.flag && result == kBivLow) ++counts.flaggedLow[i];
    if (rule.flag && result == kBivHigh) ++counts.flaggedHigh[i];
}

void RowScorer::Score(ScoreRow& row, RowResults& results, ScoreCounts& counts) const {
    PrepareRow(row, results, counts);
    std::uint64_t scored = 0;  // bit i: value[i] holds column i's result, written or not
    std::uint64_t outside = 0;
    const bool under24 = row.Has(Quantity::Age) && IsWhoLengthDay(row.Value(Quantity::Age));
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        const Column& column = columns_[i];
        const bool byWho = column.under24 != nullptr && under24;
        // A CDC growth chart from 24 months only, with no WHO column in its place: empty under 24 months.
        if (column.from24 && under24 && !byWho) continue;
        const CellRule& rule = column.rule[byWho ? 1 : 0];
        double read;
        const bool found = rule.readsOther && ReadOther(i, rule, row, results, scored, read);
        ScoreCell(i, rule, row, found ? &read : nullptr, results, scored, outside, counts);
    }
}

void RowScorer::ScoreBatch(std::span<ScoreRow> rows, std::span<RowResults> results, ScoreCounts& counts) const {
    const std::size_t n = std::min({rows.size(), results.size(), kBatchRows});
    // A missing quantity is scored too, and its result never used.
    BatchColumns all;
    RowGroup every;
    bool under24[kBatchRows];
    for (std::size_t r = 0; r < n; ++r) {
        PrepareRow(rows[r], results[r], counts);
        all.isMale[r] = rows[r].isMale;
        for (std::size_t q = 0; q < kQuantityCount; ++q) all.values[q][r] = rows[r].value[q];
        under24[r] = rows[r].Has(Quantity::Age) && IsWhoLengthDay(rows[r].Value(Quantity::Age));
        every.Add(r);
    }
    // With the CDC's recommendation a growth chart's passes take only the rows its reference scores: the WHO's
    // those under 24 months, the CDC's the others.
    RowGroup from24;
    RowGroup younger;
    if (byAgeGroups_) {
        for (std::size_t r = 0; r < n; ++r) (under24[r] ? younger : from24).Add(r);
    }
    double height[4][kBatchRows];  // ScoreHeight's four results
    if (heightScores_) {
        spans::ScoreHeight({std::span<const HostBool>(all.isMale, n), std::span(all.Column(Quantity::Age), n),
                            std::span(all.Column(Quantity::Height), n), std::span(all.Column(Quantity::Sbp), n),
                            std::span(all.Column(Quantity::Dbp), n)},
                           {std::span<double>(height[0], n), std::span<double>(height[1], n),
                            std::span<double>(height[2], n), std::span<double>(height[3], n)});
    }
    double extendedBmi[kExtendedBmiScores][kBatchRows];  // ScoreExtendedBmi's six results
    double bp2017[kBp2017Scores][kBatchRows];             // ScoreBp2017's five
    std::uint64_t scored[kBatchRows] = {};
    std::uint64_t outside[kBatchRows] = {};
    // The rows of each chart whose tables end at its ages that lie within them and have the chart's inputs:
    // found at its first column, where the others are counted outside its ages once, as ScoreCell counts them.
    RowGroup within[kMaxWithinSlots];
    bool withinFound[kMaxWithinSlots] = {};
    auto rowsWithin = [&](std::size_t i, int side, const RowGroup& group) -> const RowGroup& {
        const Column& column = columns_[i];
        const auto slot = static_cast<std::size_t>(column.withinSlot[side]);
        RowGroup& rowsOf = within[slot];
        if (withinFound[slot]) return rowsOf;
        const CellRule& rule = column.rule[side];
        const auto chart = static_cast<std::size_t>(column.chart);
        rowsOf.count = 0;
        for (std::size_t k = 0; k < group.count; ++k) {
            const std::size_t r = group.row[k];
            const ScoreRow& row = rows[r];
            if ((row.present & rule.needs) != rule.needs) continue;
            if (!OutsideAges(rule, row)) {
                rowsOf.Add(r);
            } else if (!LeftForOedema(rule, row)) {
                if ((outside[r] >> chart & 1u) == 0) ++counts.outsideAges[chart];
                outside[r] |= std::uint64_t{1} << chart;
            }
        }
        withinFound[slot] = true;
        return rowsOf;
    };
    // The rows of column i whose cells are scored on side 0 (not the WHO's under 24 months) or 1 (the WHO's).
    auto rowsOfSide = [&](std::size_t i, int side) -> const RowGroup& {
        const Column& column = columns_[i];
        const RowGroup& group = side == 1 ? younger : column.from24 ? from24 : every;
        return column.withinSlot[side] >= 0 ? rowsWithin(i, side, group) : group;
    };
    // The scores in passes by batch row, of the column and of the column before it, by turns: [0] the CDC's (or
    // the one reference's), [1] the WHO's under 24 months.
    double scoresOf[2][2][kBatchRows];
    bool inPasses[2] = {false, false};
    // The entry's scores of the group's rows into out, by batch row; a WHO percentile from zBefore, where given,
    // the Z-score of the same rows.
    auto runForm = [&](const ScoreColumn& entry, const RowGroup& group, const double* zBefore, double* out) {
        const std::size_t count = group.count;
        const std::size_t* batchRow = group.row;
        double scores[kBatchRows];
        if (zBefore != nullptr) {
            for (std::size_t k = 0; k < count; ++k) scores[k] = WhoPercentileFromZ(zBefore[batchRow[k]]);
        } else {
            // The spans take the call's three arguments: the sex, then age and measurement or length and weight;
            // the batch's own columns where the pass takes every row.
            const HostBool* isMale = all.isMale;
            const double* keys = all.Column(entry.reads.argument[1].quantity);
            const double* values = all.Column(entry.reads.argument[2].quantity);
            HostBool isMaleOf[kBatchRows];
            double keysOf[kBatchRows];
            double valuesOf[kBatchRows];
            if (&group != &every) {
                for (std::size_t k = 0; k < count; ++k) {
                    isMaleOf[k] = isMale[batchRow[k]];
                    keysOf[k] = keys[batchRow[k]];
                    valuesOf[k] = values[batchRow[k]];
                }
                isMale = isMaleOf;
                keys = keysOf;
                values = valuesOf;
            }
            const std::span<double> span(scores, count);
            if (entry.batch.ageSpan != nullptr) {
                entry.batch.ageSpan({{isMale, count}, {keys, count}, {values, count}}, span);
            } else {
                entry.batch.lengthSpan({{isMale, count}, {keys, count}, {values, count}}, span);
            }
        }
        // At the ages a chart does not score its call gives the sentinel without scoring; a row without an age
        // is scored.
        for (std::size_t k = 0; k < count; ++k) {
            const ScoreRow& row = rows[batchRow[k]];
            const bool scoredThere = entry.scoredAt == nullptr || !row.Has(Quantity::Age) ||
                                     entry.scoredAt(row.Value(Quantity::Age));
            out[batchRow[k]] = scoredThere ? scores[k] : entry.function->sentinel;
        }
    };
    auto hasSpan = [](const ScoreColumn* entry) {
        return entry != nullptr && (entry->batch.ageSpan != nullptr || entry->batch.lengthSpan != nullptr);
    };
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        const Column& column = columns_[i];
        const ScoreColumn& entry = *column.entry;
        const BatchForm& form = entry.batch;
        if (static_cast<int>(i) == firstExtendedBmi_) {
            ScoreExtendedBmi(rows, results, scored, column.from24 ? under24 : nullptr, extendedBmi);
        }
        if (static_cast<int>(i) == firstBp2017_) ScoreBp2017(rows.first(n), bp2017);
        double (&computed)[2][kBatchRows] = scoresOf[i % 2];
        const double (&before)[2][kBatchRows] = scoresOf[(i + 1) % 2];
        const bool beforeInPasses[2] = {inPasses[0], inPasses[1]};
        // Side 0 scores the rows not scored by the WHO under 24 months: a column of the CDC's charts from 24
        // months leaves those under 24 months empty.
        const RowGroup& sideRows = rowsOfSide(i, 0);
        const RowGroup* youngerRows = column.under24 != nullptr ? &rowsOfSide(i, 1) : nullptr;
        // A percentile of an earlier Z-score is mostly that score's PctFromZ: no pass for it.
        inPasses[0] = hasSpan(&entry) && column.percentileOfZ < 0;
        inPasses[1] = byAgeGroups_ && hasSpan(column.under24);
        if (inPasses[0]) {
            runForm(entry, sideRows, column.whoPercentileOfZ && beforeInPasses[0] ? before[0] : nullptr,
                    computed[0]);
        }
        if (inPasses[1]) {
            runForm(*column.under24, *youngerRows,
                    column.under24WhoPercentileOfZ && beforeInPasses[1] ? before[1] : nullptr, computed[1]);
        }
        // The column's scores computed beforehand, by batch row: in passes, or shared with other columns.
        const std::size_t sharedIndex = form.shared != SharedScore::None ? SharedIndex(form.shared) : 0;
        const double* beforehand = inPasses[0]                     ? computed[0]
                                   : IsHeightScore(form.shared)    ? height[sharedIndex]
                                   : IsBp2017Score(form.shared)    ? bp2017[sharedIndex]
                                   : form.shared != SharedScore::None ? extendedBmi[sharedIndex]
                                                                   : nullptr;
        // HtZ scores the stature, which is the height measured wherever the row has one: elsewhere ScoreHeight's
        // is not its score. The extended BMI's and the 2017 tables' are read only where the row has their inputs,
        // which ScoreCell checks first.
        const bool heightScore = !inPasses[0] && IsHeightScore(form.shared);
        const Quantity third = entry.reads.count > 2 ? entry.reads.argument[2].quantity : Quantity::Sex;
        const CellRule rule = column.rule[0];
        // The cells read from another column's result (ReadOther), by batch row: found in a loop of their own
        // before the column's cells, which take them in place of any other score.
        double read[kBatchRows];
        bool found[kBatchRows];
        auto readOthers = [&](const CellRule& cellRule, const RowGroup& group) {
            for (std::size_t k = 0; k < group.count; ++k) {
                const std::size_t r = group.row[k];
                const bool hasInputs = (rows[r].present & cellRule.needs) == cellRule.needs;
                found[r] = hasInputs && ReadOther(i, cellRule, rows[r], results[r], scored[r], read[r]);
            }
        };
        if (rule.readsOther) readOthers(rule, sideRows);
        auto scoreCell = [&](std::size_t r) {
            const ScoreRow& row = rows[r];
            const double* value = beforehand != nullptr ? &beforehand[r] : nullptr;
            if (heightScore && row.Value(third) != row.Value(Quantity::Height)) value = nullptr;
            if (rule.readsOther && found[r]) value = &read[r];
            ScoreCell(i, rule, row, value, results[r], scored[r], outside[r], counts);
        };
        if (&sideRows == &every) {
            for (std::size_t r = 0; r < n; ++r) scoreCell(r);
        } else {
            for (std::size_t k = 0; k < sideRows.count; ++k) scoreCell(sideRows.row[k]);
        }
        if (youngerRows != nullptr) {
            // The WHO's cells under 24 months: from its passes, or by its call.
            const CellRule whoRule = column.rule[1];
            if (whoRule.readsOther) readOthers(whoRule, *youngerRows);
            for (std::size_t k = 0; k < youngerRows->count; ++k) {
                const std::size_t r = youngerRows->row[k];
                const double* value = inPasses[1] ? &computed[1][r] : nullptr;
                if (whoRule.readsOther && found[r]) value = &read[r];
                ScoreCell(i, whoRule, rows[r], value, results[r], scored[r], outside[r], counts);
            }
        }
    }
}

void RowScorer::ScoreExtendedBmi(std::span<ScoreRow> rows, std::span<const RowResults> results,
                                 const std::uint64_t* scored, const bool* skip,
                                 double (*scores)[kBatchRows]) const noexcept {
    constexpr unsigned kNeeds = Bit(Quantity::Sex) | Bit(Quantity::Age) | Bit(Quantity::Bmi);
    for (std::size_t r = 0; r < rows.size() && r < results.size(); ++r) {
        const ScoreRow& row = rows[r];
        if ((row.present & kNeeds) != kNeeds || (skip != nullptr && skip[r])) continue;
        const double age = row.Value(Quantity::Age);
        const double bmi = row.Value(Quantity::Bmi);
        // The row's BmiZ where the CDC's is in its cell already.
        const int z = bmiZColumn_;
        const bool fromZ = z >= 0 && (scored[r] >> z & 1u) != 0 && (results[r].who >> z & 1u) == 0;
        const ExtendedBmiScores s = fromZ ? calculator_.ScoreExtendedBmiFromZ(row.isMale, age, bmi, results[r].value[z])
                                          : calculator_.ScoreExtendedBmi(row.isMale, age, bmi);
        scores[0][r] = s.z;
        scores[1][r] = s.percentile;
        scores[2][r] = s.pct95;
        scores[3][r] = s.pctMedian;
        scores[4][r] = s.distMedian;
        scores[5][r] = s.category;
    }
}

void RowScorer::ScoreBp2017(std::span<const ScoreRow> rows, double (*scores)[kBatchRows]) const noexcept {
    constexpr unsigned kNeeds = Bit(Quantity::Sex) | Bit(Quantity::Age) | Bit(Quantity::Height);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const ScoreRow& row = rows[r];
        if ((row.present & kNeeds) != kNeeds) continue;
        // A pressure the row lacks is scored too, and its result never read.
        const Bp2017Scores s = calculator_.ScoreBp2017(row.isMale, row.Value(Quantity::Age), row.Value(Quantity::Height),
                                                       row.Value(Quantity::Sbp), row.Value(Quantity::Dbp));
        scores[0][r] = s.zSystolic;
        scores[1][r] = s.zDiastolic;
        scores[2][r] = s.percentileSystolic;
        scores[3][r] = s.percentileDiastolic;
        scores[4][r] = s.stage;
    }
}

void RowScorer::SetWhoQuantities(ScoreRow& row, bool bmiColumn) const noexcept {
    double cm = 0.0;
    const bool lengthOrHeight = WhoLengthOrHeight(row, cm);
    if (lengthOrHeight) row.Set(Quantity::WhoLengthHeight, cm);
    bool lengthTable = false;
    double tableCm = 0.0;
    if (row.Has(Quantity::WhoAge)) {
        // By the day, at the length or height of the day's chart: each table's days (its chart's scoredAt) leave
        // the other's empty.
        if (lengthOrHeight) {
            row.Set(Quantity::WhoForLength, cm);
            row.Set(Quantity::WhoForHeight, cm);
        }
    } else if (WhoWeightForLengthTable(row, heightConvention_, lengthTable, tableCm)) {
        row.Set(lengthTable ? Quantity::WhoForLength : Quantity::WhoForHeight, tableCm);
    }
    if (bmiColumn) {
        row.Set(Quantity::WhoBmi, row.Value(Quantity::Bmi));
    } else if (lengthOrHeight && row.Has(Quantity::Weight)) {
        // The WHO's BMI is of the length or height its chart expects, as the WHO computes it.
        row.Set(Quantity::WhoBmi, calculator_.BmiCompute(cm, row.Value(Quantity::Weight)));
    }
}

std::size_t RowScorer::FormatCell(const RowResults& results, std::size_t i, char* buffer) const {
    if ((results.filled >> i & 1u) == 0) return 0;
    return FormatFilled(columns_[i], results.value[i], (results.who >> i & 1u) != 0, cellMark_, buffer);
}

// Inlined into the loop over a row's cells.
[[gnu::always_inline]] inline std::size_t RowScorer::FormatFilled(const Column& column, double value, bool who,
                                                                  char mark, char* buffer) const noexcept {
    if (column.names) {
        const std::string_view name = column.entry->valueNames[static_cast<std::size_t>(value)];
        name.copy(buffer, name.size());
        return name.size();
    }
    const std::size_t length = InTenths(column, who, value) ? WritePercentileTenths(value, buffer) : FormatNumber(value, buffer);
    if (mark != '.') {
        for (std::size_t k = 0; k < length; ++k) {
            if (buffer[k] == '.') buffer[k] = mark;
        }
    }
    return length;
}

bool RowScorer::ShownInTenths(const RowResults& results, std::size_t i) const noexcept {
    return InTenths(columns_[i], (results.who >> i & 1u) != 0, results.value[i]);
}

double RowScorer::CellValue(const RowResults& results, std::size_t i) const noexcept {
    if ((results.filled >> i & 1u) == 0) return std::numeric_limits<double>::quiet_NaN();
    const double value = results.value[i];
    // "nan" reads back as the plain NaN, whatever the sign of the one computed.
    if (std::isnan(value)) return std::numeric_limits<double>::quiet_NaN();
    // Both the tenths and ten are whole doubles, and their quotient is rounded once, to the nearest double, as
    // the decimal text W.T is read: the same double. Every other cell is the shortest text of its double.
    if (ShownInTenths(results, i)) return static_cast<double>(PercentileTenths(value)) / 10.0;
    return value;
}

void RowScorer::WriteHeaderCells(OutputBuffer& output, std::uint64_t skip) const {
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        if ((skip >> i & 1u) != 0) continue;
        output.Put(style_.delimiter);
        output.Write(columns_[i].entry->name);
    }
}

void RowScorer::WriteCells(const RowResults& results, OutputBuffer& output, std::uint64_t skip) const {
    // Room for every cell at its longest, so that each is formatted straight into the output.
    const std::size_t count = columns_.size();
    char* const begin = output.Reserve(count * (1 + kMaxCellText));
    // Read once: the cells are written through a char pointer, which could alias anything read after a write.
    const Column* const columns = columns_.data();
    const char delimiter = style_.delimiter;
    const char mark = cellMark_;
    const std::uint64_t filled = results.filled;
    const std::uint64_t who = results.who;
    const std::uint64_t all = count == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1;
    char* cell = begin;
    // The columns written, lowest first.
    for (std::uint64_t written = all & ~skip; written != 0; written &= written - 1) {
        const auto i = static_cast<std::size_t>(std::countr_zero(written));
        *cell++ = delimiter;
        if ((filled >> i & 1u) != 0) {
            cell += FormatFilled(columns[i], results.value[i], (who >> i & 1u) != 0, mark, cell);
        }
    }
    output.Commit(static_cast<std::size_t>(cell - begin));
}

}  // namespace somatrix
