// row_reader.h - reading the mapped fields of one row into the inputs of the scores.
#pragma once

#include "column_mapping.h"
#include "csv_scanner.h"
#include "date_text.h"
#include "field_values.h"
#include "score_counts.h"
#include "score_row.h"

#include <cstdint>
#include <string>
#include <vector>

namespace somatrix {

// A field that could not be read.
struct FieldError {
    int column;           // index into the header
    std::string problem;  // "not a number"
    std::string value;    // the field's text, quoted, shortened and made printable
};

// The largest values a person can have, in the worksheet functions' units; above them, or at 0 or
// below, a measurement is taken as missing and the row is counted as implausible.
struct PlausibleLimit {
    Input input;
    double max;
};
inline constexpr PlausibleLimit kPlausibleLimits[] = {
    {Input::Height, 250.0}, {Input::Length, 250.0}, {Input::Weight, 300.0}, {Input::Head, 100.0},
    {Input::Bmi, 200.0},    {Input::Sbp, 300.0},    {Input::Dbp, 250.0},    {Input::Hr, 350.0},
    {Input::Rr, 200.0},     {Input::Arm, 100.0},    {Input::Triceps, 100.0}, {Input::Subscapular, 100.0},
    {Input::Father, 250.0}, {Input::Mother, 250.0},
};
// An age above 130 years or below 0 is implausible too; an age of 0 is a newborn's.
inline constexpr double kMaxPlausibleAgeMonths = 130.0 * 12.0;

struct ReadSettings {
    DecimalMarks marks;
    MissingCodes missing;
    DateFormat dateFormat = DateFormat::Unset;
    PositionCodes positions;  // --position-codes
};

class RowReader {
public:
    RowReader(const ColumnMapping& mapping, std::size_t headerColumns, ReadSettings settings);

    // What the scanner must keep: slot of each header column (or -1), and the number of slots.
    const std::vector<int>& SlotOfColumn() const noexcept { return slotOfColumn_; }
    std::size_t SlotCount() const noexcept { return slotCount_; }

    // Reads the kept fields of the record just scanned, which starts on line. A missing value (an
    // empty field, a missing-value code) and a field that cannot be read both leave their input out of
    // the row; only the second is added to errors. An empty age is read from the fallback column, else
    // from the dates. Counts implausible rows, the codes that removed values, the rows without a sex or
    // an age, the ages taken from elsewhere and the checks of the age.
    // Returns whether every field could be read.
    bool Read(const CsvScanner& scanner, std::uint64_t line, ScoreRow& row, std::vector<FieldError>& errors,
              ScoreCounts& counts) const;

private:
    ColumnMapping mapping_;
    ReadSettings settings_;
    std::vector<int> slotOfColumn_;
    int slotOfInput_[kInputCount];
    std::size_t slotCount_ = 0;
};

}  // namespace somatrix
