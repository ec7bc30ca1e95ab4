// row_scorer.h - the score columns that apply to a mapping, and the cells of one row.
#pragma once

#include "chart_spans.h"
#include "column_mapping.h"
#include "flag_limits.h"
#include "growth_calculator.h"
#include "number_text.h"
#include "output_buffer.h"
#include "score_columns.h"
#include "score_counts.h"
#include "score_row.h"
#include "who_score_columns.h"
#include "worksheet_functions.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace somatrix {

// Rows that ScoreBatch takes at most.
inline constexpr std::size_t kBatchRows = 64;
// The scores ScoreExtendedBmi gives a row, in the order of SharedScore from BmiExtZ.
inline constexpr std::size_t kExtendedBmiScores = 6;
// The scores ScoreBp2017 gives a row, in the order of SharedScore from Bp2017ZSystolic.
inline constexpr std::size_t kBp2017Scores = 5;

struct CellStyle {
    bool keepSentinels = false;  // the functions' rejection values (-10000, -1, 0) instead of empty cells
    bool extrapolate = false;    // score ages outside each reference's population too
    bool exact = false;          // every cell as `somatrix eval` prints it
    char delimiter = ',';
    char decimalMark = '.';
    GrowthReference reference = GrowthReference::Cdc;  // the growth charts the scores are read from
    std::vector<FlagLimit> flagLimits;  // --flag-limits: limits in place of a measure's own
};

// One row's results, by the scorer's column index.
struct RowResults {
    std::uint64_t filled = 0;  // bit i: value[i] is to be written
    std::uint64_t who = 0;     // bit i: value[i] is the WHO's, in place of the CDC's under 24 months
    double value[kMaxScoreColumns];
};

// Charts a scorer keeps the rows within the ages of, in a batch; further ones score every row as Score does.
inline constexpr std::size_t kMaxWithinSlots = 16;

// Longest cell text: a number as FormatNumber writes it, or a percentile with its one decimal.
inline constexpr std::size_t kMaxCellText = kMaxNumberText;

class RowScorer {
public:
    // How a cell of a column is scored on one side (entry's, or under 24 months the WHO's under24), set once for
    // every row: what ScoreCell would otherwise work out for each cell.
    struct CellRule {
        const ScoreColumn* entry = nullptr;
        unsigned needs = 0;  // entry->Needs()
        bool byWho = false;
        // The cell may lie outside the ages: it reads the age (or may) and keeps to them (agesFixed, or no
        // --extrapolate). Then it does where the row has an age (always where the age is needed) outside the
        // population or not scoredAt, as OutsideAges says.
        bool agesChecked = false;
        bool ageNeeded = false;
        AgeRange population = kAnyAge;
        bool (*scoredAt)(double ageMonths) noexcept = nullptr;
        // Read from another column's result (a percentile, a flag) or from --flag-limits's Z-score, where those
        // are at hand; else computed beforehand or by the call.
        bool readsOther = false;
        bool flag = false;
        // A result counts above it: the function's sentinel, or -infinity for one that rejects nothing.
        double validAbove = 0.0;
        // Column's weightBased and chart, and --sentinels: a result that does not count is written too.
        bool weightBased = false;
        int chart = -1;
        bool keepSentinels = false;
    };

    struct Column {
        const ScoreColumn* entry;
        ResultKind kind;   // from the worksheet function
        double sentinel;
        int percentileOfZ;  // index of the Z-score column of the same chart, or -1
        int flagOf;         // index of the modified Z-score column a flag is read from, or -1
        // With the CDC's recommendation: the WHO column scored under 24 months in its place, and whether
        // it is a CDC growth chart, scored from 24 months only.
        const ScoreColumn* under24 = nullptr;
        bool from24 = false;
        // ScoreColumn::Needs() of entry and of under24, kept for each cell.
        unsigned needs = 0;
        unsigned under24Needs = 0;
        // Left empty for a child with oedema: a score of weight or BMI, whose weight the oedema's fluid adds to.
        bool weightBased = false;
        // For a flag whose limits --flag-limits sets: the limits, and the column that computes its Z-score
        // where the Z-score's own column is not scored before it (under24Z for the WHO's flag under 24 months).
        std::optional<BivCutOffs> limits{};
        std::optional<BivCutOffs> under24Limits{};
        const ScoreColumn* zColumn = nullptr;
        const ScoreColumn* under24Z = nullptr;
        // The first column of its chart (or of its reference, for the columns that are no chart's: the
        // blood pressures, the extended BMI): a row outside the ages is counted there, once for the chart.
        int chart = -1;
        // Under 24 months: the index of the column whose WHO Z-score under24, a WHO flag, is read from, or -1.
        int whoFlagOf = -1;
        // A WHO percentile (entry's, and under24's) read in ScoreBatch from the WHO Z-score of the column just
        // before it, where that was computed in passes.
        bool whoPercentileOfZ = false;
        bool under24WhoPercentileOfZ = false;
        // For a chart whose tables end at its ages, of entry's [0] and under24's [1]: the index of the rows the
        // chart scores in a batch, shared by its columns, or -1.
        int withinSlot[2] = {-1, -1};
        // [0] entry's, [1] under24's.
        CellRule rule[2] = {};
        // How a filled cell is written: the name of its value (valueNames), or a number; a percentile of [0]
        // entry's or [1] under24's from 0 to 100 with its one decimal (not with --exact).
        bool names = false;
        bool inTenths[2] = {false, false};
    };

    // chosen, where given, says which of the columns that apply are written (--scores).
    RowScorer(const ColumnMapping& mapping, const CellStyle& style,
              bool (*chosen)(const ScoreColumn& column, const void* context) = nullptr, const void* context = nullptr);

    const std::vector<Column>& Columns() const noexcept { return columns_; }

    // Scores a row (it gains its bmi, computed where the file has none). Keeps no state: rows may be
    // scored in any order, on any thread, each into its own results and counts.
    void Score(ScoreRow& row, RowResults& results, ScoreCounts& counts) const;
    // Scores rows (at most kBatchRows) as Score does one by one, with the same results and counts, the
    // chart scores of all the rows computed together in passes and the height Z-score once a row.
    void ScoreBatch(std::span<ScoreRow> rows, std::span<RowResults> results, ScoreCounts& counts) const;

    // The limits a flag of the measure is read with: --flag-limits's, else the measure's own; and whether
    // they are --flag-limits's.
    BivCutOffs CutOffs(BivMeasure measure) const noexcept;
    bool LimitsSet(BivMeasure measure) const noexcept;
    const std::vector<FlagLimit>& FlagLimits() const noexcept { return style_.flagLimits; }

    // The text of column i's cell, empty for an empty cell; buffer holds kMaxCellText characters.
    std::size_t FormatCell(const RowResults& results, std::size_t i, char* buffer) const;
    // The double column i's cell reads back as, the decimal mark being '.': NaN for an empty cell, a
    // percentile at its one decimal, any other number itself; for a column of names (valueNames), the
    // index of its name.
    double CellValue(const RowResults& results, std::size_t i) const noexcept;

    // Each cell is written after a delimiter, so that the cells follow the row's own fields. Columns
    // marked in skip (by index) are not written: they go in place of an existing column.
    void WriteHeaderCells(OutputBuffer& output, std::uint64_t skip = 0) const;
    void WriteCells(const RowResults& results, OutputBuffer& output, std::uint64_t skip = 0) const;

private:
    // Whether column i's cell, filled, shows a percentile with its one decimal.
    bool ShownInTenths(const RowResults& results, std::size_t i) const noexcept;
    // The text of a filled cell of the column, its value by the WHO's under 24 months where who.
    // mark is the decimal mark it is written with.
    std::size_t FormatFilled(const Column& column, double value, bool who, char mark, char* buffer) const noexcept;
    // The row's bmi where the file has none, and the WHO's quantities and conventions; the results emptied.
    void PrepareRow(ScoreRow& row, RowResults& results, ScoreCounts& counts) const noexcept;
    // Scores column i of a row by its rule (rule[1] for the WHO's cell under 24 months), as Score does; it reads
    // nothing else of the column, so that a copy of the rule held by a loop over the rows can stay in registers.
    // computed, where not null, is the cell's result found beforehand: read from another column (ReadOther), or
    // the column's score computed in passes or shared with other columns. scored marks the columns that hold a
    // result; outside the charts (by their first column) for which the row is counted outside the ages.
    void ScoreCell(std::size_t i, const CellRule& rule, const ScoreRow& row, const double* computed,
                   RowResults& results, std::uint64_t& scored, std::uint64_t& outside, ScoreCounts& counts) const;
    // A cell's result read from another column's, or from --flag-limits's Z-score, into result; false where
    // none applies.
    bool ReadOther(std::size_t i, const CellRule& rule, const ScoreRow& row, const RowResults& results,
                   std::uint64_t scored, double& result) const;
    // Column::rule of a column.
    void SetRules(Column& column) const noexcept;
    // ScoreExtendedBmi's six results of each row with the inputs, into scores[0 to 5][row]; from the row's
    // BmiZ where its column is scored already.
    // Rows marked in skip, where not null, are not scored (under 24 months, where those columns stay empty).
    void ScoreExtendedBmi(std::span<ScoreRow> rows, std::span<const RowResults> results, const std::uint64_t* scored,
                          const bool* skip, double (*scores)[kBatchRows]) const noexcept;
    // ScoreBp2017's five results of each row with its sex, age and height, into scores[0 to 4][row].
    void ScoreBp2017(std::span<const ScoreRow> rows, double (*scores)[kBatchRows]) const noexcept;
    // Column::withinSlot of each column.
    void AssignWithinSlots() noexcept;
    // The WHO's length or height and BMI of the row; bmiColumn: the row's bmi is the file's.
    void SetWhoQuantities(ScoreRow& row, bool bmiColumn) const noexcept;

    GrowthCalculator calculator_;
    std::vector<Column> columns_;
    bool heightScores_ = false;          // a column's CDC score rests on the height Z-score
    bool byAgeGroups_ = false;           // a column is scored on the CDC's charts from 24 months only
    int firstExtendedBmi_ = -1;          // the first column of an extended BMI score, computed there
    int bmiZColumn_ = -1;                // the CDC's BmiZ before it, or -1
    int firstBp2017_ = -1;               // the first column of a 2017 blood-pressure score, computed there
    CellStyle style_;
    bool computeBmi_ = false;
    bool who_ = false;  // the WHO's length or height and BMI are needed
    HeightConvention heightConvention_ = HeightConvention::ByAge;
    bool fillEmptyBmi_ = false;  // with the CDC's recommendation, an empty bmi cell is computed at every age
    char cellMark_ = '.';        // the decimal mark of the cells: --exact's are as eval prints them
};

}  // namespace somatrix
