// prevalence_sums.h - what `somatrix score --prevalence` keeps while the rows go by: the design's running
// sums for every group, the distributions of the Z-scores by sex, and the rows left out. Each part of a
// file has its own; they merge in input order.
#pragma once

#include "csv_scanner.h"
#include "design_sums.h"
#include "field_values.h"
#include "name_ids.h"
#include "prevalence_groups.h"
#include "prevalence_indicators.h"
#include "row_scorer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace somatrix {

// The bins of the Z-score distributions: kHistogramBins of kHistogramBinWidth from kHistogramFrom, and one
// below and one above them.
inline constexpr double kHistogramFrom = -6.0;
inline constexpr double kHistogramBinWidth = 0.25;
inline constexpr std::size_t kHistogramBins = 48;
// A grouping column with more values than this is taken for a mistake (an identifier).
inline constexpr std::size_t kMaxGroupValues = 1000;
// The most --by columns.
inline constexpr std::size_t kMaxGroupingColumns = 16;

// The design and grouping columns, by header index, -1 where not given.
struct DesignColumns {
    int weight = -1;
    int cluster = -1;
    int stratum = -1;
    std::vector<int> by;
    std::vector<std::string> byNames;  // as the header names them
};

// What every part shares: the indicators, the groups and where the design's fields are.
struct PrevalencePlan {
    PrevalencePlan(const RowScorer& scorer, DesignColumns columns_, AgeGroups ages_, DecimalMarks marks_,
                   const MissingCodes& missing_)
        : indicators(scorer), columns(std::move(columns_)), ages(std::move(ages_)), domains{ages.Count()},
          marks(marks_), missing(missing_) {
        for (int day = 0; day <= kWhoPrevalenceLastDay; ++day) {
            whoDayGroups.push_back(ages.GroupOf(IndicatorSet::WhoGroupMonths(day)));
        }
    }

    IndicatorSet indicators;
    DesignColumns columns;
    AgeGroups ages;
    FixedDomains domains;
    DecimalMarks marks;
    const MissingCodes& missing;
    // The age group of each WHO day of the prevalence ages, looked up rather than searched a row.
    std::vector<int> whoDayGroups;
    // The scanner's slots of the weight, cluster and stratum columns and of each grouping column (-1 for a
    // column not given); set by AddSlots.
    int weightSlot = -1;
    int clusterSlot = -1;
    int stratumSlot = -1;
    std::vector<int> bySlots;

    PsuKind Kind() const noexcept { return columns.cluster >= 0 ? PsuKind::Clusters : PsuKind::Rows; }
    // Gives each design and grouping column a slot after the reader's (slotCount of them): one a column,
    // which may serve as several (the strata, and a grouping by them). slotOfColumn[c] is -1 for a column
    // not kept, or its slot.
    void AddSlots(std::vector<int>& slotOfColumn, std::size_t& slotCount);
};

// Why a row was left out of the sample.
struct LeftOut {
    std::uint64_t weight = 0;   // missing, unreadable or negative
    std::uint64_t cluster = 0;  // missing
    std::uint64_t stratum = 0;  // missing
    std::uint64_t rows = 0;     // any of them
};

// A cluster, stratum or grouping field longer than the scanner keeps (CapturedField::kMaxCapturedBytes):
// two such values that begin alike could not be told apart, so no table is written. The first one in the
// file's order.
struct LongDesignField {
    std::uint64_t line = 0;  // 0: none
    int column = -1;         // header index
};

// A row's place in the sample, read before it is scored.
struct SampleRow {
    bool inSample = false;
    std::uint32_t unit = 0;
    double weight = 1.0;
    // By grouping column, the first groupCount: the domain of its value, kNoGroup where it has none.
    std::uint32_t groupDomains[kMaxGroupingColumns];
    std::size_t groupCount = 0;
    static constexpr std::uint32_t kNoGroup = UINT32_MAX;
};

// Aligned to a cache line, and its buffers larger than a row needs: the sums of two parts, on two threads at
// once, share no line that each writes for every row.
class alignas(64) PrevalenceSums {
public:
    explicit PrevalenceSums(const PrevalencePlan& plan);

    // Reads the design and grouping fields of the record just scanned, which starts on line.
    void ReadSample(const CsvScanner& scanner, std::uint64_t line, SampleRow& sample);
    // Adds a scored row. oedema: the child has oedema.
    void Add(const ScoreRow& row, const RowResults& results, bool oedema, const SampleRow& sample);
    // Adds other's sums, and settles its grouping columns' sums and these first (see SettleGroups).
    void Merge(PrevalenceSums& other);
    void Clear();
    std::size_t Bytes() const noexcept { return sums_.Bytes(); }
    // Makes the sums of every grouping value's domain that are made of a unit's cells so far (see
    // unitGroupOfRows_), and adds rows to every domain row by row from then on, for every unit registered.
    // Merge and Finish do it first; a part's thread does it at the part's end, sparing the merging thread.
    void SettleGroups();
    // Makes the groups of all, age and sex from the cells the rows were summed in; once, after the rows.
    void Finish();

    const DesignSums& Sums() const noexcept { return sums_; }
    const LeftOut& Left() const noexcept { return leftOut_; }
    std::uint64_t SampleRows() const noexcept { return sampleRows_; }
    // A domain of a grouping column's value: its column (index into plan.columns.by) and text.
    struct GroupValue {
        std::size_t column;
        std::string text;
    };
    const std::vector<GroupValue>& GroupValues() const noexcept { return groupValues_; }
    std::uint32_t DomainOfGroupValue(std::size_t index) const noexcept {
        return plan_.domains.Count() + static_cast<std::uint32_t>(index);
    }
    // Too many values in a grouping column: its index, or -1.
    int OverfullColumn() const noexcept { return overfullColumn_; }
    const LongDesignField& LongField() const noexcept { return longField_; }
    // Counts of variable v's usable Z-scores by sex (0 boys, 1 girls) and bin (0 below, 1 to kHistogramBins,
    // then above).
    const std::vector<std::uint64_t>& Histogram(std::size_t v, int sex) const { return histograms_[2 * v + sex]; }

private:
    // The domain of a grouping column's value, registered where new; UINT32_MAX past kMaxGroupValues.
    std::uint32_t GroupDomain(std::size_t column, std::string_view text);
    std::uint32_t FindGroupDomain(std::size_t column, std::string_view text);

    void NoteLongField(std::uint64_t line, int column) noexcept;

    const PrevalencePlan& plan_;
    DesignSums sums_;
    LeftOut leftOut_;
    std::uint64_t sampleRows_ = 0;
    // By grouping column: its values, and the domain of each.
    std::vector<NameIds> groupIds_;
    std::vector<std::vector<std::uint32_t>> groupDomains_;
    std::vector<GroupValue> groupValues_;
    struct LastGroup {
        std::string text;
        std::uint32_t domain = UINT32_MAX;
    };
    std::vector<LastGroup> lastGroup_;  // by grouping column: the last row's value
    // By unit, then grouping column: the domain of the unit's last row's value, or UINT32_MAX.
    std::vector<std::uint32_t> unitGroups_;
    std::string_view GroupText(std::uint32_t domain) const noexcept;
    // A cluster's rows mostly have one value of a grouping column (its region): while every row a unit has
    // added has the same one, the unit's sums of that value's domain are those of its cells, and are not
    // added row by row but made of the cells when a row of another value (or of none) comes, or when the
    // sums are merged or finished. By unit, then grouping column: that domain, or kUnseen before the unit's
    // first row, or kMixed where the rows' domains are added to.
    std::vector<std::uint32_t> unitGroupOfRows_;
    static constexpr std::uint32_t kUnseen = UINT32_MAX;
    static constexpr std::uint32_t kMixed = UINT32_MAX - 1;
    // The domains a row in the ages is summed in: its cell and the grouping values it is added to; how many.
    std::size_t RowDomains(const ScoreRow& row, int whoDay, double groupMonths, const SampleRow& sample,
                           std::uint32_t* domains);
    int overfullColumn_ = -1;
    LongDesignField longField_;
    std::vector<std::vector<std::uint64_t>> histograms_;
    // Scratch of Add.
    FamilyValues values_;
    std::vector<double> zValues_;
};

}  // namespace somatrix
