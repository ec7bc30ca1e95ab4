// row_scorer.cpp - calling the worksheet functions for one row and writing their results.
#include "row_scorer.h"

#include "chart_spans.h"
#include "number_text.h"
#include "who_standards.h"

#include <algorithm>
#include <cmath>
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
    add(mapping.Has(Input::Weight), Quantity::Weight);
    add(mapping.Has(Input::Head), Quantity::Head);
    add(mapping.Has(Input::Bmi) || computeBmi, Quantity::Bmi);
    add(mapping.Has(Input::Sbp), Quantity::Sbp);
    add(mapping.Has(Input::Dbp), Quantity::Dbp);
    add(mapping.Has(Input::Hr), Quantity::Hr);
    add(mapping.Has(Input::Rr), Quantity::Rr);
    const bool lengthOrHeight = (mapped & (Bit(Quantity::Length) | Bit(Quantity::Stature))) != 0;
    add(mapping.HasAge() && lengthOrHeight, Quantity::WhoLengthHeight);
    add(mapping.Has(Input::Bmi) || ((mapped & Bit(Quantity::WhoLengthHeight)) != 0 && mapping.Has(Input::Weight)),
        Quantity::WhoBmi);
    return mapped;
}

bool Applies(const ScoreColumn& entry, unsigned mapped, unsigned fromColumns) noexcept {
    return (mapped & entry.needs) == entry.needs && (fromColumns & entry.unlessInput) == 0;
}

// The columns a reference scores, in output order: the CDC's as they stand; the WHO's in place of the
// CDC's growth charts; or the CDC's with the WHO's under 24 months, then the reference of each row.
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
        if (reference == GrowthReference::Who && growth) {
            if (!whoPlaced) {
                for (const ScoreColumn& who : WhoScoreColumns()) chosen.push_back({&who, nullptr, false});
                whoPlaced = true;
            }
            continue;
        }
        const bool recommended = reference == GrowthReference::CdcWho && growth;
        chosen.push_back({&entry, recommended ? WhoColumnUnder24(entry) : nullptr, recommended});
    }
    if (reference == GrowthReference::CdcWho) chosen.push_back({&ReferenceNameColumn(), nullptr, false});
    return chosen;
}

// A result counts only above its function's sentinel (InvalidZ, InvalidPct, BmiCompute's 0), and
// NaN or an infinity never does.
bool IsValidResult(double sentinel, double value) noexcept {
    return std::isfinite(value) && (std::isnan(sentinel) || value > sentinel);
}

// A percentile, a multiple of a tenth from 0 to 100, with its one decimal: "68.3", "50.0".
std::size_t WritePercentileTenths(double value, char* buffer) noexcept {
    const auto tenths = static_cast<unsigned>(value * 10.0 + 0.5);
    std::size_t length = 0;
    const unsigned whole = tenths / 10;
    if (whole >= 100) buffer[length++] = static_cast<char>('0' + whole / 100);
    if (whole >= 10) buffer[length++] = static_cast<char>('0' + whole / 10 % 10);
    buffer[length++] = static_cast<char>('0' + whole % 10);
    buffer[length++] = '.';
    buffer[length++] = static_cast<char>('0' + tenths % 10);
    return length;
}

// The CDC columns that ScoreBatch computes for all its rows at once: by a span form, given the rows' values of
// one quantity, from the height Z-score that a row's HtZ, BPZ and BPI share (ScoreHeight's results, in
// order), or from the extended BMI reference that a row's three extended scores share (ScoreExtendedBmi's, in
// order). Each gives the double of its column's call, and is used only for the column of that name and
// function.
struct BatchFormEntry {
    std::string_view column;
    std::string_view function;
    void (*span)(const ChartRows& rows, std::span<double> scores) noexcept;
    Quantity value;
    int heightScore;
    int extendedBmiScore = -1;
    // Scored on a chart keyed by length or stature (value), of the row's weight.
    void (*lengthSpan)(const LengthRows& rows, std::span<double> scores) noexcept = nullptr;
    // The WHO's weight for length is scored to day 730 and for height from day 731: on the other days the
    // column's call gives this sentinel without scoring.
    WhoDays days = WhoDays::Any;
    double otherDays = InvalidZ;
    // The WHO's percentile of the chart whose Z-score column is named so: 100 Φ(z) of that column's value where
    // it was computed for the same rows just before (WhoPercentileFromZ, the same double as the call).
    std::string_view percentileOfWhoZ = {};
};
constexpr BatchFormEntry kBatchForms[] = {
    {"WhoLenHtZ", "WhoLenHtZ", spans::WhoLenHtZ, Quantity::WhoLengthHeight, -1},
    {"WhoLenHtPercentile", "WhoLenHtPercentile", spans::WhoLenHtPercentile, Quantity::WhoLengthHeight, -1, -1,
     nullptr, WhoDays::Any, InvalidPct, "WhoLenHtZ"},
    {"WhoWtZ", "WhoWtZ", spans::WhoWtZ, Quantity::Weight, -1},
    {"WhoWtPercentile", "WhoWtPercentile", spans::WhoWtPercentile, Quantity::Weight, -1, -1, nullptr, WhoDays::Any,
     InvalidPct, "WhoWtZ"},
    {"WhoOFCZ", "WhoOFCZ", spans::WhoOFCZ, Quantity::Head, -1},
    {"WhoOFCPercentile", "WhoOFCPercentile", spans::WhoOFCPercentile, Quantity::Head, -1, -1, nullptr,
     WhoDays::Any, InvalidPct, "WhoOFCZ"},
    {"WhoBmiZ", "WhoBmiZ", spans::WhoBmiZ, Quantity::WhoBmi, -1},
    {"WhoBmiPercentile", "WhoBmiPercentile", spans::WhoBmiPercentile, Quantity::WhoBmi, -1, -1, nullptr,
     WhoDays::Any, InvalidPct, "WhoBmiZ"},
    {"WhoWtLenZ", "WhoWtLenZ", nullptr, Quantity::WhoLengthHeight, -1, -1, spans::WhoWtLenZ, WhoDays::Length},
    {"WhoWtLenPercentile", "WhoWtLenPercentile", nullptr, Quantity::WhoLengthHeight, -1, -1,
     spans::WhoWtLenPercentile, WhoDays::Length, InvalidPct, "WhoWtLenZ"},
    {"WhoWtHtZ", "WhoWtHtZ", nullptr, Quantity::WhoLengthHeight, -1, -1, spans::WhoWtHtZ, WhoDays::Height},
    {"WhoWtHtPercentile", "WhoWtHtPercentile", nullptr, Quantity::WhoLengthHeight, -1, -1,
     spans::WhoWtHtPercentile, WhoDays::Height, InvalidPct, "WhoWtHtZ"},
    {"BmiZ", "BmiZ", spans::BmiZ, Quantity::Bmi, -1},
    {"LenZ", "LenZ", spans::LenZ, Quantity::Length, -1},
    {"WtZ", "WtZ", spans::WtZ, Quantity::Weight, -1},
    {"OFCZ", "OFCZ", spans::OFCZ, Quantity::Head, -1},
    {"LenPercentile", "LenPercentile", spans::LenPercentile, Quantity::Length, -1},
    {"WtPercentile", "WtPercentile", spans::WtPercentile, Quantity::Weight, -1},
    {"OFCPercentile", "OFCPercentile", spans::OFCPercentile, Quantity::Head, -1},
    {"HtModZ", "HtModZ", spans::HtModZ, Quantity::Stature, -1},
    {"LenModZ", "LenModZ", spans::LenModZ, Quantity::Length, -1},
    {"WtModZ", "WtModZ", spans::WtModZ, Quantity::Weight, -1},
    {"OFCModZ", "OFCModZ", spans::OFCModZ, Quantity::Head, -1},
    {"BmiModZ", "BmiModZ", spans::BmiModZ, Quantity::Bmi, -1},
    {"HtZ", "HtZ", nullptr, Quantity::Stature, 0},
    {"BPZ_systolic", "BPZ", nullptr, Quantity::Height, 1},
    {"BPZ_diastolic", "BPZ", nullptr, Quantity::Height, 2},
    {"BPI", "BPI", nullptr, Quantity::Height, 3},
    {"BmiExtZ", "BmiExtZ", nullptr, Quantity::Bmi, -1, 0},
    {"BmiExtPercentile", "BmiExtPercentile", nullptr, Quantity::Bmi, -1, 1},
    {"BmiPct95", "BmiPct95", nullptr, Quantity::Bmi, -1, 2},
    {"WtLenZ", "WtLenZ", nullptr, Quantity::Length, -1, -1, spans::WtLenZ},
    {"WtLenModZ", "WtLenModZ", nullptr, Quantity::Length, -1, -1, spans::WtLenModZ},
    {"WtHtZ", "WtHtZ", nullptr, Quantity::Stature, -1, -1, spans::WtHtZ},
    {"WtHtModZ", "WtHtModZ", nullptr, Quantity::Stature, -1, -1, spans::WtHtModZ},
};

}  // namespace

RowScorer::RowScorer(const ColumnMapping& mapping, const CellStyle& style) : style_(style) {
    computeBmi_ = !mapping.Has(Input::Bmi) && mapping.Has(Input::Height) && mapping.Has(Input::Weight);
    who_ = style.reference != GrowthReference::Cdc;
    const unsigned mapped = MappedQuantities(mapping, computeBmi_);
    const unsigned fromColumns = mapping.Has(Input::Bmi) ? Bit(Quantity::Bmi) : 0u;
    for (const ColumnChoice& choice : ChooseColumns(style.reference)) {
        const ScoreColumn& entry = *choice.entry;
        const bool whoApplies = choice.under24 != nullptr && Applies(*choice.under24, mapped, fromColumns);
        if (!Applies(entry, mapped, fromColumns) && !whoApplies) continue;
        // A column of names (the reference of the row) has no function and no sentinel.
        Column column{&entry, entry.function != nullptr ? entry.function->kind : ResultKind::Ratio,
                      entry.function != nullptr ? entry.function->sentinel : kNoSentinel, -1, -1,
                      whoApplies ? choice.under24 : nullptr, choice.from24};
        for (std::size_t i = 0; i < columns_.size(); ++i) {
            const std::string_view name = columns_[i].entry->name;
            if (entry.percentileOfZ != nullptr && name == entry.percentileOfZ) column.percentileOfZ = static_cast<int>(i);
            if (entry.flagOf != nullptr && name == entry.flagOf) column.flagOf = static_cast<int>(i);
            const ScoreColumn* whoBefore = columns_[i].under24;
            if (column.under24 != nullptr && column.under24->flagOf != nullptr && whoBefore != nullptr &&
                std::string_view(whoBefore->name) == column.under24->flagOf) {
                column.whoFlagOf = static_cast<int>(i);
            }
        }
        const BatchForm form = FormOf(entry, false);
        under24Forms_.push_back(column.under24 != nullptr ? FormOf(*column.under24, true) : BatchForm{});
        byAgeGroups_ = byAgeGroups_ || column.from24;
        heightScores_ = heightScores_ || form.heightScore >= 0;
        if (form.extendedBmiScore >= 0 && firstExtendedBmi_ < 0) {
            firstExtendedBmi_ = static_cast<int>(columns_.size());
            for (std::size_t i = 0; i < columns_.size(); ++i) {
                const ScoreColumn& earlier = *columns_[i].entry;
                if (earlier.name == std::string_view("BmiZ") && earlier.function != nullptr &&
                    earlier.function->name == std::string_view("BmiZ")) {
                    bmiZColumn_ = static_cast<int>(i);
                }
            }
        }
        columns_.push_back(column);
        batchForms_.push_back(form);
    }
}

RowScorer::BatchForm RowScorer::FormOf(const ScoreColumn& entry, bool under24) const noexcept {
    BatchForm form;
    for (const BatchFormEntry& batch : kBatchForms) {
        if (batch.column != entry.name || entry.function == nullptr || batch.function != entry.function->name) continue;
        form = {batch.span, batch.value, batch.heightScore, batch.extendedBmiScore, batch.lengthSpan, batch.days,
                batch.otherDays, -1};
        // Only from the column just before, whose value is still at hand when this one is scored.
        const std::size_t before = columns_.size() - 1;
        if (!batch.percentileOfWhoZ.empty() && !columns_.empty()) {
            const ScoreColumn* z = under24 ? columns_[before].under24 : columns_[before].entry;
            if (z != nullptr && z->name == batch.percentileOfWhoZ) form.percentileOfWhoZ = static_cast<int>(before);
        }
    }
    return form;
}

void RowScorer::PrepareRow(ScoreRow& row, RowResults& results) const noexcept {
    const bool bmiColumn = !computeBmi_ && row.Has(Quantity::Bmi);
    if (computeBmi_ && row.Has(Quantity::Height) && row.Has(Quantity::Weight)) {
        // As a sheet chains BmiCompute into BmiZ: its 0 for a rejected height reaches the BMI scores.
        row.Set(Quantity::Bmi, calculator_.BmiCompute(row.Value(Quantity::Height), row.Value(Quantity::Weight)));
    }
    // With the CDC's recommendation only the rows under 24 months are scored on the WHO's charts.
    const bool whoScored = style_.reference == GrowthReference::Who ||
                           (row.Has(Quantity::Age) && IsWhoLengthDay(row.Value(Quantity::Age)));
    if (who_ && whoScored) SetWhoQuantities(row, bmiColumn);
    results.filled = 0;
    results.who = 0;
}

void RowScorer::ScoreCell(std::size_t i, const ScoreRow& row, bool under24, const double* computed,
                          RowResults& results, std::uint64_t& scored, ScoreCounts& counts) const {
    const Column& column = columns_[i];
    const bool byWho = column.under24 != nullptr && under24;
    if (column.from24 && under24 && !byWho) return;
    const ScoreColumn& entry = byWho ? *column.under24 : *column.entry;
    if ((row.present & entry.needs) != entry.needs) return;
    const bool outside = (entry.needs & Bit(Quantity::Age)) != 0 && (entry.agesFixed || !style_.extrapolate) &&
                         !entry.population.Contains(row.Value(Quantity::Age));
    double result;
    const int z = column.percentileOfZ;
    const int modifiedZ = column.flagOf;
    // A column read from another is read only where both are the same reference's.
    const auto sameReference = [&](int other) { return (results.who >> other & 1u) == 0; };
    if (!byWho && z >= 0 && (scored >> z & 1u) != 0 && sameReference(z) && std::isfinite(results.value[z]) &&
        results.value[z] > InvalidZ) {
        result = calculator_.PctFromZ(results.value[z]);
    } else if (!byWho && modifiedZ >= 0 && (scored >> modifiedZ & 1u) != 0 && sameReference(modifiedZ)) {
        result = BivFlagCell(entry.flagMeasure, results.value[modifiedZ]);
    } else if (byWho && column.whoFlagOf >= 0 && (scored >> column.whoFlagOf & 1u) != 0 &&
               (results.who >> column.whoFlagOf & 1u) != 0) {
        result = BivFlagCell(entry.flagMeasure, results.value[column.whoFlagOf]);
    } else if (computed != nullptr) {
        result = *computed;
    } else {
        result = entry.call(calculator_, row);
    }
    results.value[i] = result;
    scored |= std::uint64_t{1} << i;
    if (byWho) results.who |= std::uint64_t{1} << i;
    const bool valid = IsValidResult(byWho ? entry.function->sentinel : column.sentinel, result);
    if (outside && (valid || entry.agesFixed)) {
        // Counted where --extrapolate would write a score, and wherever the reference has no table
        // for the age; an age the function rejects for other reasons is not.
        ++counts.outsideAges[i];
        return;
    }
    if (style_.keepSentinels || valid) results.filled |= std::uint64_t{1} << i;
    if (entry.flagOf != nullptr && result == kBivLow) ++counts.flaggedLow[i];
    if (entry.flagOf != nullptr && result == kBivHigh) ++counts.flaggedHigh[i];
}

void RowScorer::Score(ScoreRow& row, RowResults& results, ScoreCounts& counts) const {
    PrepareRow(row, results);
    std::uint64_t scored = 0;  // bit i: value[i] holds column i's result, written or not
    const bool under24 = row.Has(Quantity::Age) && IsWhoLengthDay(row.Value(Quantity::Age));
    for (std::size_t i = 0; i < columns_.size(); ++i) ScoreCell(i, row, under24, nullptr, results, scored, counts);
}

namespace {

// Rows of a batch scored together in passes, each quantity side by side as the span forms take them: all of the
// batch, or with the CDC's recommendation the rows of one reference.
struct RowGroup {
    std::size_t count = 0;
    std::size_t row[kBatchRows];  // the batch row of each
    HostBool isMale[kBatchRows];
    double values[kQuantityCount][kBatchRows];

    void Add(std::size_t batchRow, const RowGroup& all) noexcept {
        row[count] = batchRow;
        isMale[count] = all.isMale[batchRow];
        for (std::size_t q = 0; q < kQuantityCount; ++q) values[q][count] = all.values[q][batchRow];
        ++count;
    }
    std::span<const HostBool> Sexes() const noexcept { return {isMale, count}; }
    std::span<const double> Column(Quantity quantity) const noexcept {
        return {values[static_cast<std::size_t>(quantity)], count};
    }
};

bool ScoredOn(WhoDays days, double ageMonths) noexcept {
    return days == WhoDays::Any || IsWhoLengthDay(ageMonths) == (days == WhoDays::Length);
}

}  // namespace

void RowScorer::ScoreBatch(std::span<ScoreRow> rows, std::span<RowResults> results, ScoreCounts& counts) const {
    const std::size_t n = std::min({rows.size(), results.size(), kBatchRows});
    // A missing quantity is scored too, and its result never used.
    RowGroup all;
    bool under24[kBatchRows];
    for (std::size_t r = 0; r < n; ++r) {
        PrepareRow(rows[r], results[r]);
        all.row[r] = r;
        all.isMale[r] = rows[r].isMale;
        for (std::size_t q = 0; q < kQuantityCount; ++q) all.values[q][r] = rows[r].value[q];
        under24[r] = rows[r].Has(Quantity::Age) && IsWhoLengthDay(rows[r].Value(Quantity::Age));
    }
    all.count = n;
    // With the CDC's recommendation a growth chart's passes take only the rows its reference scores: the WHO's
    // those under 24 months, the CDC's the others.
    RowGroup from24;
    RowGroup younger;
    if (byAgeGroups_) {
        for (std::size_t r = 0; r < n; ++r) (under24[r] ? younger : from24).Add(r, all);
    }
    double height[4][kBatchRows];  // ScoreHeight's four results
    if (heightScores_) {
        spans::ScoreHeight({all.Sexes(), all.Column(Quantity::Age), all.Column(Quantity::Height),
                            all.Column(Quantity::Sbp), all.Column(Quantity::Dbp)},
                           {std::span<double>(height[0], n), std::span<double>(height[1], n),
                            std::span<double>(height[2], n), std::span<double>(height[3], n)});
    }
    double extendedBmi[3][kBatchRows];  // ScoreExtendedBmi's three results
    std::uint64_t scored[kBatchRows] = {};
    // The scores of the column in passes, by batch row, and of the column before it: the CDC's (or the
    // reference's) in [0], the WHO's under 24 months in [1].
    double scoresOf[2][2][kBatchRows];  // [the column's, the one before][the CDC's, the WHO's]
    bool computedInPasses[2] = {false, false};
    // The form's scores of the group's rows into out, by batch row.
    auto runForm = [&](const BatchForm& form, const RowGroup& group, const double* zBefore, double* out) {
        double scores[kBatchRows];
        const std::span<double> span(scores, group.count);
        if (form.percentileOfWhoZ >= 0 && zBefore != nullptr) {
            for (std::size_t k = 0; k < group.count; ++k) scores[k] = WhoPercentileFromZ(zBefore[group.row[k]]);
        } else if (form.span != nullptr) {
            form.span({group.Sexes(), group.Column(Quantity::Age), group.Column(form.value)}, span);
        } else {
            form.lengthSpan({group.Sexes(), group.Column(form.value), group.Column(Quantity::Weight)}, span);
        }
        for (std::size_t k = 0; k < group.count; ++k) {
            const std::size_t r = group.row[k];
            out[r] = ScoredOn(form.days, group.values[static_cast<std::size_t>(Quantity::Age)][k]) ? scores[k]
                                                                                                  : form.otherDays;
        }
    };
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        const Column& column = columns_[i];
        const BatchForm& form = batchForms_[i];
        const BatchForm& whoForm = under24Forms_[i];
        if (static_cast<int>(i) == firstExtendedBmi_) {
            ScoreExtendedBmi(rows, results, scored, column.from24 ? under24 : nullptr, extendedBmi);
        }
        double (&computed)[2][kBatchRows] = scoresOf[i % 2];
        const double (&before)[2][kBatchRows] = scoresOf[(i + 1) % 2];
        const bool beforeInPasses[2] = {computedInPasses[0], computedInPasses[1]};
        // A percentile of an earlier Z-score is mostly that score's PctFromZ: no pass for it.
        computedInPasses[0] = form.InPasses() && column.percentileOfZ < 0;
        computedInPasses[1] = whoForm.InPasses() && byAgeGroups_;
        if (computedInPasses[0]) {
            runForm(form, column.from24 ? from24 : all, beforeInPasses[0] ? before[0] : nullptr, computed[0]);
        }
        if (computedInPasses[1]) runForm(whoForm, younger, beforeInPasses[1] ? before[1] : nullptr, computed[1]);
        for (std::size_t r = 0; r < n; ++r) {
            const bool byWho = column.under24 != nullptr && under24[r];
            const double* value = nullptr;
            if (byWho) {
                if (computedInPasses[1]) value = &computed[1][r];
            } else if (computedInPasses[0]) {
                value = &computed[0][r];
            } else if (form.heightScore >= 0 && rows[r].Value(form.value) == rows[r].Value(Quantity::Height)) {
                // HtZ scores the stature, which is the height measured wherever the row has one.
                value = &height[form.heightScore][r];
            } else if (form.extendedBmiScore >= 0) {
                // Read only where the row has the three inputs, which ScoreCell checks first.
                value = &extendedBmi[form.extendedBmiScore][r];
            }
            ScoreCell(i, rows[r], under24[r], value, results[r], scored[r], counts);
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
    }
}

void RowScorer::SetWhoQuantities(ScoreRow& row, bool bmiColumn) const noexcept {
    double cm = 0.0;
    const bool lengthOrHeight = WhoLengthOrHeight(row, cm);
    if (lengthOrHeight) row.Set(Quantity::WhoLengthHeight, cm);
    if (bmiColumn) {
        row.Set(Quantity::WhoBmi, row.Value(Quantity::Bmi));
    } else if (lengthOrHeight && row.Has(Quantity::Weight)) {
        // The WHO's BMI is of the length or height its chart expects, as the WHO computes it.
        row.Set(Quantity::WhoBmi, calculator_.BmiCompute(cm, row.Value(Quantity::Weight)));
    }
}

std::size_t RowScorer::FormatCell(const RowResults& results, std::size_t i, char* buffer) const {
    if ((results.filled >> i & 1u) == 0) return 0;
    const double value = results.value[i];
    const Column& column = columns_[i];
    if (column.entry->valueNames != nullptr) {
        const std::string_view name = column.entry->valueNames[static_cast<std::size_t>(value)];
        name.copy(buffer, name.size());
        return name.size();
    }
    if (style_.exact) return FormatNumber(value, buffer);
    const ResultKind kind = (results.who >> i & 1u) != 0 ? column.under24->function->kind : column.kind;
    std::size_t length = kind == ResultKind::Percentile && value >= 0.0 && value <= 100.0
                             ? WritePercentileTenths(value, buffer)
                             : FormatNumber(value, buffer);
    if (style_.decimalMark != '.') {
        for (std::size_t k = 0; k < length; ++k) {
            if (buffer[k] == '.') buffer[k] = style_.decimalMark;
        }
    }
    return length;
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
    char* const begin = output.Reserve(columns_.size() * (1 + kMaxCellText));
    char* cell = begin;
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        if ((skip >> i & 1u) != 0) continue;
        *cell++ = style_.delimiter;
        cell += FormatCell(results, i, cell);
    }
    output.Commit(static_cast<std::size_t>(cell - begin));
}

}  // namespace somatrix
