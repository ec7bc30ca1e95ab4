// row_reader.h - reading the mapped fields of one row into the inputs of the scores.
#pragma once

#include "column_mapping.h"
#include "csv_scanner.h"
#include "row_scorer.h"

#include <string>
#include <vector>

namespace somatrix {

// A field that could not be read.
struct FieldError {
    int column;           // index into the header
    std::string problem;  // "not a number"
    std::string value;    // the field's text, shortened and made printable
};

class RowReader {
public:
    RowReader(const ColumnMapping& mapping, std::size_t headerColumns);

    // What the scanner must keep: slot of each header column (or -1), and the number of slots.
    const std::vector<int>& SlotOfColumn() const noexcept { return slotOfColumn_; }
    std::size_t SlotCount() const noexcept { return slotCount_; }

    // Reads the kept fields of the record just scanned. An empty field leaves its input absent.
    // False when any field could not be read; every such field is added to errors.
    bool Read(const CsvScanner& scanner, ScoreInputs& inputs, std::vector<FieldError>& errors) const;

private:
    ColumnMapping mapping_;
    std::vector<int> slotOfColumn_;
    int slotOfInput_[kInputCount];
    std::size_t slotCount_ = 0;
};

}  // namespace somatrix
