// prevalence_indicators.h - what a prevalence table estimates from a row's scores: for the WHO's standards
// the shares of each Z-score beyond -3, -2, -1, +1, +2 and +3, stunting and wasting together, the mean and
// standard deviation of each Z-score; for the CDC's charts the BMI categories and the same for stature and
// weight. Each family of estimates shares its rows; what a row adds to each family is worked out here.
#pragma once

#include "bmi_categories.h"
#include "design_estimates.h"
#include "design_sums.h"
#include "row_scorer.h"
#include "score_row.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace somatrix {

enum class PrevalenceReference { Who, Cdc };

// The ages a reference's prevalence covers: the WHO's to day 1826 (under 5 years), the CDC's from 2 to
// under 20 years.
inline constexpr int kWhoPrevalenceLastDay = 1826;
inline constexpr double kCdcPrevalenceFromMonths = 24.0;
inline constexpr double kCdcPrevalenceToMonths = 240.0;

// Whether the child has bilateral pitting oedema, as the row's oedema column says.
inline bool RowHasOedema(const ScoreRow& row) noexcept {
    return row.Has(Quantity::Oedema) && row.Value(Quantity::Oedema) != 0.0;
}

enum class IndicatorKind { Share, Mean, StandardDeviation };

// One line of the table for every group: numerator `numerator` of family `family`.
struct Indicator {
    std::size_t family;
    std::size_t numerator;
    IndicatorKind kind;
    std::string_view name;         // "WhoLenHtZ < -2"
    std::string_view description;  // "stunting"
    int variable;                  // the Z-score it is read from (index into Variables()), -1 for several
};

// A Z-score whose distribution the report draws.
struct ZVariable {
    std::string_view column;       // the score column: "WhoLenHtZ"
    std::string_view description;  // "length/height-for-age"
};

class IndicatorSet {
public:
    // The set for the reference of the scorer's columns, or an empty set (Applies() false) where the
    // scorer has none of the Z-scores it reads.
    explicit IndicatorSet(const RowScorer& scorer);

    bool Applies() const noexcept { return applies_; }
    PrevalenceReference Reference() const noexcept { return reference_; }
    const SumLayout& Layout() const noexcept { return layout_; }
    const std::vector<Indicator>& Indicators() const noexcept { return indicators_; }
    const std::vector<ZVariable>& Variables() const noexcept { return variables_; }

    // Whether the row's age is within the reference's prevalence ages; its age for the age groups, in
    // months (for the WHO the completed months of the day its tables are read at).
    bool InAges(const ScoreRow& row, double& groupMonths) const noexcept;
    // The same, but for the WHO the day in place of the months (for the CDC, whoDay -1).
    bool InAges(const ScoreRow& row, double& groupMonths, int& whoDay) const noexcept;
    // A WHO day's age for the age groups: the completed months.
    static double WhoGroupMonths(int day) noexcept;

    // What a scored row adds: its families and their numerators in values (sized by the layout), and each
    // Z-score variable's usable value (NaN where none) for the report's distributions. oedema: the child
    // has bilateral pitting oedema. The values but the counts are times weight (values.weight). A family of
    // Z-score shares holds the row's band between the cut-offs (1 in one numerator at most: below -3, -3 to
    // -2, -2 to -1, +1 to +2, +2 to +3, above +3), made the shares by CumulateShares once the rows are summed.
    void RowValues(const ScoreRow& row, const RowResults& results, bool oedema, FamilyValues& values,
                   std::vector<double>& zValues, double weight = 1.0) const;

    // The usable Z-score of each variable (NaN where none), as RowValues gives them: for the WHO,
    // weight-for-height standing in for weight-for-length, and none of the weight-based scores of an
    // oedematous child.
    void RowZ(const RowResults& results, bool oedema, std::vector<double>& zValues) const;
    // For the WHO's families: whether a row with these Z-scores (RowZ's) enters one of them.
    static bool EntersWhoFamily(bool oedema, const std::vector<double>& zValues) noexcept;
    // For the WHO's families: RowValues from the row's Z-scores (RowZ's).
    void WhoValuesOfZ(bool oedema, double weight, const std::vector<double>& zValues, FamilyValues& values) const;
    // For the WHO's families: adds what RowValues would give for the row, weighted, to the sums of a unit of
    // a clustered sample (a block of DesignSums), without the families the row does not enter.
    void AddWhoRow(bool oedema, double weight, const std::vector<double>& zValues, double* sums) const;
    // Makes the sums of the bands of the share families the sums of their shares (below -3, -2, -1, above
    // +1, +2, +3), once, when every row is summed and every part merged.
    void CumulateShares(DesignSums& sums) const;

private:
    // A Z-score that is scored and not flagged; NaN otherwise.
    double UsableZ(const RowResults& results, int zColumn, int flagColumn) const noexcept;
    void SetValueOffsets();

    bool applies_ = false;
    PrevalenceReference reference_ = PrevalenceReference::Who;
    SumLayout layout_;
    std::vector<Indicator> indicators_;
    std::vector<ZVariable> variables_;
    std::vector<std::size_t> shareFamilies_;  // the families of Z-score shares
    std::vector<int> zColumn_;     // by variable, and a second column for weight-for-length/height
    std::vector<int> flagColumn_;
    int heightTableZ_ = -1;        // WhoWtHtZ beside WhoWtLenZ
    int heightTableFlag_ = -1;
    int bmiPct95_ = -1;
    // Where each family's values start in FamilyValues::values (SumLayout::ValueOffset).
    std::vector<std::size_t> valueOffset_;
    std::size_t valueCount_ = 0;
};

}  // namespace somatrix
