// score_counts.h - what the closing summary reports, counted row by row; counts of two parts of a file add up.
#pragma once

#include "field_values.h"
#include "score_columns.h"

#include <cstdint>

namespace somatrix {

struct ScoreCounts {
    std::uint64_t rows = 0;              // records after the header, blank lines not counted
    std::uint64_t rowsWithErrors = 0;    // any of the four below: the exit status is 1
    std::uint64_t unreadableRows = 0;    // a field could not be read
    std::uint64_t malformedRows = 0;     // another number of fields than the header: every score empty
    std::uint64_t longQuotedRows = 0;    // a quoted field over more than kMaxQuotedLineBreaks line breaks
    std::uint64_t firstLongQuoteOpen = 0;   // the lines where the first of those opens and closes
    std::uint64_t firstLongQuoteClose = 0;
    std::uint64_t unclosedQuoteLine = 0;  // a quoted field still open at the end of the input opens here
    std::uint64_t implausibleRows = 0;   // a value no person has, taken as missing
    std::uint64_t firstImplausibleLine = 0;
    std::uint64_t outsideAges[kMaxScoreColumns] = {};  // by the scorer's column index: left empty for their age
    std::uint64_t flaggedLow[kMaxScoreColumns] = {};   // by the index of a flag column: written -1 or 1
    std::uint64_t flaggedHigh[kMaxScoreColumns] = {};
    // The WHO's conventions: rows with oedema, whose weight-based scores are left empty; lengths and heights
    // moved 0.7 cm by their position (a standing height before day 731 raised, a lying length from day 731
    // lowered); standing heights before day 274 whose position was set aside.
    std::uint64_t oedemaRows = 0;
    std::uint64_t positionRaised = 0;
    std::uint64_t positionLowered = 0;
    std::uint64_t positionSetAside = 0;
    // For the check that catches ages in years read as months.
    std::uint64_t rowsWithAgeAndSize = 0;
    std::uint64_t rowsTooBigForAge = 0;  // under 24 months, yet over 100 cm or 25 kg
    std::uint64_t missingCodeHits[kMaxMissingCodes] = {};  // by the index of a code --na added: values it removed
    std::uint64_t agesFromFallback = 0;  // the age field empty, the age read from --age-fallback's column
    std::uint64_t agesFromDates = 0;     // the age field empty, the age read from the dates
    std::uint64_t rowsWithoutSex = 0;    // a sex column, but no sex read in the row
    std::uint64_t rowsWithoutAge = 0;    // an age column or dates, but no age read in the row
    // For the warning that children are scored at whole years.
    std::uint64_t agesInYears = 0;
    std::uint64_t wholeYearAges = 0;
    // With a gestational age: rows scored at a corrected age, rows before term-equivalent age scored on the
    // postnatal preterm standard, and those before it outside its 27 to 64 weeks, left empty.
    std::uint64_t correctedRows = 0;
    std::uint64_t pretermRows = 0;
    std::uint64_t beforeTermUnscored = 0;

    void Add(const ScoreCounts& other) noexcept {
        rows += other.rows;
        rowsWithErrors += other.rowsWithErrors;
        unreadableRows += other.unreadableRows;
        malformedRows += other.malformedRows;
        if (other.longQuotedRows != 0 &&
            (longQuotedRows == 0 || other.firstLongQuoteOpen < firstLongQuoteOpen)) {
            firstLongQuoteOpen = other.firstLongQuoteOpen;
            firstLongQuoteClose = other.firstLongQuoteClose;
        }
        longQuotedRows += other.longQuotedRows;
        if (other.unclosedQuoteLine != 0) unclosedQuoteLine = other.unclosedQuoteLine;
        if (other.implausibleRows != 0 &&
            (implausibleRows == 0 || other.firstImplausibleLine < firstImplausibleLine)) {
            firstImplausibleLine = other.firstImplausibleLine;
        }
        implausibleRows += other.implausibleRows;
        for (std::size_t i = 0; i < kMaxScoreColumns; ++i) {
            outsideAges[i] += other.outsideAges[i];
            flaggedLow[i] += other.flaggedLow[i];
            flaggedHigh[i] += other.flaggedHigh[i];
        }
        oedemaRows += other.oedemaRows;
        positionRaised += other.positionRaised;
        positionLowered += other.positionLowered;
        positionSetAside += other.positionSetAside;
        rowsWithAgeAndSize += other.rowsWithAgeAndSize;
        rowsTooBigForAge += other.rowsTooBigForAge;
        for (std::size_t i = 0; i < kMaxMissingCodes; ++i) missingCodeHits[i] += other.missingCodeHits[i];
        agesFromFallback += other.agesFromFallback;
        agesFromDates += other.agesFromDates;
        rowsWithoutSex += other.rowsWithoutSex;
        rowsWithoutAge += other.rowsWithoutAge;
        agesInYears += other.agesInYears;
        wholeYearAges += other.wholeYearAges;
        correctedRows += other.correctedRows;
        pretermRows += other.pretermRows;
        beforeTermUnscored += other.beforeTermUnscored;
    }
};

}  // namespace somatrix
