// row_scorer.cpp - calling the worksheet functions for one row and writing their results.
#include "row_scorer.h"

#include "number_text.h"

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
    return mapped;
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

}  // namespace

RowScorer::RowScorer(const ColumnMapping& mapping, const CellStyle& style) : style_(style) {
    computeBmi_ = !mapping.Has(Input::Bmi) && mapping.Has(Input::Height) && mapping.Has(Input::Weight);
    const unsigned mapped = MappedQuantities(mapping, computeBmi_);
    const unsigned fromColumns = mapping.Has(Input::Bmi) ? Bit(Quantity::Bmi) : 0u;
    for (const ScoreColumn& entry : ScoreColumns()) {
        if ((mapped & entry.needs) != entry.needs || (fromColumns & entry.unlessInput) != 0) continue;
        Column column{&entry, entry.function->kind, entry.function->sentinel, -1, -1};
        for (std::size_t i = 0; i < columns_.size(); ++i) {
            const std::string_view name = columns_[i].entry->name;
            if (entry.percentileOfZ != nullptr && name == entry.percentileOfZ) column.percentileOfZ = static_cast<int>(i);
            if (entry.flagOf != nullptr && name == entry.flagOf) column.flagOf = static_cast<int>(i);
        }
        columns_.push_back(column);
    }
}

void RowScorer::Score(ScoreRow& row, RowResults& results, ScoreCounts& counts) const {
    if (computeBmi_ && row.Has(Quantity::Height) && row.Has(Quantity::Weight)) {
        // As a sheet chains BmiCompute into BmiZ: its 0 for a rejected height reaches the BMI scores.
        row.Set(Quantity::Bmi, calculator_.BmiCompute(row.Value(Quantity::Height), row.Value(Quantity::Weight)));
    }
    results.filled = 0;
    std::uint64_t scored = 0;  // bit i: value[i] holds column i's result, written or not
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        const Column& column = columns_[i];
        const ScoreColumn& entry = *column.entry;
        if ((row.present & entry.needs) != entry.needs) continue;
        const bool outside = (entry.needs & Bit(Quantity::Age)) != 0 && !style_.extrapolate &&
                             !entry.population.Contains(row.Value(Quantity::Age));
        double result;
        const int z = column.percentileOfZ;
        const int modifiedZ = column.flagOf;
        if (z >= 0 && (scored >> z & 1u) != 0 && std::isfinite(results.value[z]) && results.value[z] > InvalidZ) {
            result = calculator_.PctFromZ(results.value[z]);
        } else if (modifiedZ >= 0 && (scored >> modifiedZ & 1u) != 0) {
            result = BivFlagCell(entry.flagMeasure, results.value[modifiedZ]);
        } else {
            result = entry.call(calculator_, row);
        }
        results.value[i] = result;
        scored |= std::uint64_t{1} << i;
        const bool valid = IsValidResult(column.sentinel, result);
        if (outside && valid) {
            // Counted where --extrapolate would write a score; an age the function rejects is not.
            ++counts.outsideAges[i];
            continue;
        }
        if (style_.keepSentinels || valid) results.filled |= std::uint64_t{1} << i;
        if (entry.flagOf != nullptr && result == kBivLow) ++counts.flaggedLow[i];
        if (entry.flagOf != nullptr && result == kBivHigh) ++counts.flaggedHigh[i];
    }
}

std::size_t RowScorer::FormatCell(const RowResults& results, std::size_t i, char* buffer) const {
    if ((results.filled >> i & 1u) == 0) return 0;
    const double value = results.value[i];
    if (style_.exact) return FormatNumber(value, buffer);
    std::size_t length = columns_[i].kind == ResultKind::Percentile && value >= 0.0 && value <= 100.0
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
