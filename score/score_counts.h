// score_counts.h - what the closing summary reports, counted row by row; counts of two parts of a file add up.
#pragma once

#include "score_columns.h"

#include <cstdint>

namespace somatrix {

struct ScoreCounts {
    std::uint64_t rows = 0;              // records after the header, blank lines not counted
    std::uint64_t rowsWithErrors = 0;    // a field could not be read, or the record is malformed
    std::uint64_t malformedRows = 0;     // of those, records whose scores are all empty
    std::uint64_t implausibleRows = 0;   // a value no person has, taken as missing
    std::uint64_t firstImplausibleLine = 0;
    std::uint64_t outsideAges[kMaxScoreColumns] = {};  // by the scorer's column index: left empty for their age
    // For the check that catches ages in years read as months.
    std::uint64_t rowsWithAgeAndSize = 0;
    std::uint64_t rowsTooBigForAge = 0;  // under 24 months, yet over 100 cm or 25 kg

    void Add(const ScoreCounts& other) noexcept {
        rows += other.rows;
        rowsWithErrors += other.rowsWithErrors;
        malformedRows += other.malformedRows;
        if (other.implausibleRows != 0 &&
            (implausibleRows == 0 || other.firstImplausibleLine < firstImplausibleLine)) {
            firstImplausibleLine = other.firstImplausibleLine;
        }
        implausibleRows += other.implausibleRows;
        for (std::size_t i = 0; i < kMaxScoreColumns; ++i) outsideAges[i] += other.outsideAges[i];
        rowsWithAgeAndSize += other.rowsWithAgeAndSize;
        rowsTooBigForAge += other.rowsTooBigForAge;
    }
};

}  // namespace somatrix
