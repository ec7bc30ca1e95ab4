// prevalence_indicators.cpp - the indicator families of the WHO's and the CDC's prevalence tables, and what
// one row adds to them.
#include "prevalence_indicators.h"

#include "normal_distribution.h"
#include "who_standards.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <string>

namespace somatrix {
namespace {

// Turns a row's scores into weighted values for families of sums, each family having its own
// weight, count and numerators. The IndicatorSet constructor picks the reference from the scorer's
// columns and fixes the family numbers, which the row code then computes again by formula, so the
// two must agree. For a row, RowZ reduces the scores to usable Z-scores, with NaN as the mark for
// none, and the values are either written to a FamilyValues or, for the WHO, added straight to
// sums. Share families hold separate bands until CumulateShares turns them into shares after the
// last row.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The cut-offs of the Z-score shares, in numerator order: below -3, -2, -1, above +1, +2, +3.
constexpr double kShareCutOffs[] = {-3.0, -2.0, -1.0, 1.0, 2.0, 3.0};
// Also the length of each row of the share texts and the size of a share family; BandOf asserts
// that it fits the cut-offs.
constexpr std::size_t kShareCount = 6;
constexpr double kWastingBelow = -2.0;
constexpr double kStuntingBelow = -2.0;

// The z and flag names are looked up among the scorer's columns, so they must match its entries
// exactly.
struct VariableColumns {
    const char* z;
    const char* flag;
    const char* description;
    bool weightBased;  // an oedematous child counts below -3 and is left out of the mean
};

// A variable's position here is its index in the share texts, the mean names and the Z-scores from
// RowZ, and it sets the family numbers 2v and 2v + 1. Reordering needs all of these changed
// together.
constexpr VariableColumns kWhoVariables[] = {
    {"WhoLenHtZ", "WhoLenHtBiv", "length/height-for-age", false},
    {"WhoWtZ", "WhoWtBiv", "weight-for-age", true},
    {"WhoWtLenZ", "WhoWtLenBiv", "weight-for-length/height", true},
    {"WhoBmiZ", "WhoBmiBiv", "BMI-for-age", true},
};
// Positions in kWhoVariables, used by WhoFamilies and RowZ to pick single scores; they have to
// follow any change of its order.
constexpr std::size_t kWhoLenHt = 0;
constexpr std::size_t kWhoWtLenHt = 2;

constexpr VariableColumns kCdcVariables[] = {
    {"HtZ", "HtBiv", "stature-for-age", false},
    {"WtZ", "WtBiv", "weight-for-age", false},
    {"BmiZ", "BmiBiv", "BMI-for-age", false},
};
// BMI has to stay last: RowValues takes the last family of the layout as its mean, and the formula
// for the other variables counts on none without a share family coming before them.
constexpr std::size_t kCdcBmi = 2;

// The names and descriptions of the shares of each variable, by cut-off.
struct ShareText {
    const char* name;
    const char* description;
};
// First index the variable, second the cut-off in the order of kShareCutOffs. The indicators keep
// views of these texts, which live as long as the program.
constexpr ShareText kWhoShareTexts[][kShareCount] = {
    {{"WhoLenHtZ < -3", "length/height-for-age below -3: severe stunting"},
     {"WhoLenHtZ < -2", "length/height-for-age below -2: stunting"},
     {"WhoLenHtZ < -1", "length/height-for-age below -1"},
     {"WhoLenHtZ > +1", "length/height-for-age above +1"},
     {"WhoLenHtZ > +2", "length/height-for-age above +2"},
     {"WhoLenHtZ > +3", "length/height-for-age above +3"}},
    {{"WhoWtZ < -3", "weight-for-age below -3 (or oedema): severe underweight"},
     {"WhoWtZ < -2", "weight-for-age below -2 (or oedema): underweight"},
     {"WhoWtZ < -1", "weight-for-age below -1 (or oedema)"},
     {"WhoWtZ > +1", "weight-for-age above +1"},
     {"WhoWtZ > +2", "weight-for-age above +2"},
     {"WhoWtZ > +3", "weight-for-age above +3"}},
    {{"WhoWtLenHtZ < -3", "weight-for-length/height below -3 (or oedema): severe wasting"},
     {"WhoWtLenHtZ < -2", "weight-for-length/height below -2 (or oedema): wasting"},
     {"WhoWtLenHtZ < -1", "weight-for-length/height below -1 (or oedema)"},
     {"WhoWtLenHtZ > +1", "weight-for-length/height above +1: possible risk of overweight"},
     {"WhoWtLenHtZ > +2", "weight-for-length/height above +2: overweight"},
     {"WhoWtLenHtZ > +3", "weight-for-length/height above +3: obesity"}},
    {{"WhoBmiZ < -3", "BMI-for-age below -3 (or oedema)"},
     {"WhoBmiZ < -2", "BMI-for-age below -2 (or oedema)"},
     {"WhoBmiZ < -1", "BMI-for-age below -1 (or oedema)"},
     {"WhoBmiZ > +1", "BMI-for-age above +1: possible risk of overweight"},
     {"WhoBmiZ > +2", "BMI-for-age above +2: overweight"},
     {"WhoBmiZ > +3", "BMI-for-age above +3: obesity"}},
};
constexpr const char* kWhoMeanNames[][2] = {
    {"WhoLenHtZ mean", "WhoLenHtZ SD"}, {"WhoWtZ mean", "WhoWtZ SD"},
    {"WhoWtLenHtZ mean", "WhoWtLenHtZ SD"}, {"WhoBmiZ mean", "WhoBmiZ SD"}};

constexpr ShareText kCdcShareTexts[][kShareCount] = {
    {{"HtZ < -3", "stature-for-age below -3"}, {"HtZ < -2", "stature-for-age below -2: short stature"},
     {"HtZ < -1", "stature-for-age below -1"}, {"HtZ > +1", "stature-for-age above +1"},
     {"HtZ > +2", "stature-for-age above +2"}, {"HtZ > +3", "stature-for-age above +3"}},
    {{"WtZ < -3", "weight-for-age below -3"}, {"WtZ < -2", "weight-for-age below -2"},
     {"WtZ < -1", "weight-for-age below -1"}, {"WtZ > +1", "weight-for-age above +1"},
     {"WtZ > +2", "weight-for-age above +2"}, {"WtZ > +3", "weight-for-age above +3"}},
};
constexpr const char* kCdcMeanNames[][2] = {{"HtZ mean", "HtZ SD"}, {"WtZ mean", "WtZ SD"}, {"BmiZ mean", "BmiZ SD"}};
// In numerator order, as RowValues fills them. The first four exclude one another, while severe
// obesity is a part of obesity, so the five shares can add up to more than 1.
constexpr ShareText kBmiCategoryTexts[] = {
    {"underweight", "BMI-for-age below the 5th percentile"},
    {"healthy weight", "BMI-for-age from the 5th to below the 85th percentile"},
    {"overweight", "BMI-for-age from the 85th to below the 95th percentile"},
    {"obesity", "BMI-for-age at or above the 95th percentile"},
    {"severe obesity", "BMI at or above 120% of the 95th percentile, or 35"},
};
constexpr std::size_t kBmiCategoryCount = 5;

// A missing column is no error: the -1 is stored as it is, and Filled turns it into "no value" for
// each row.
int ColumnIndex(const RowScorer& scorer, std::string_view name) {
    for (std::size_t i = 0; i < scorer.Columns().size(); ++i) {
        if (name == scorer.Columns()[i].entry->name) return static_cast<int>(i);
    }
    return -1;
}

bool Filled(const RowResults& results, int column) noexcept {
    // The sign test has to come first, since shifting by -1 is undefined. The mask has one bit a
    // column, so column must stay below 64.
    return column >= 0 && (results.filled & (std::uint64_t{1} << column)) != 0;
}

// The weight where the condition holds, else 0: the weight times 1 or 0, to the bit, by a mask of its bits,
// which the compiler keeps free of a branch (a Z-score's side of a cut-off is not predictable).
double WeightIf(bool condition, double weight) noexcept {
    // 0 - 1 wraps to 64 set bits and keeps the weight whole; 0 - 0 keeps no bit, which is the
    // double 0.0.
    return std::bit_cast<double>(std::bit_cast<std::uint64_t>(weight) & (0 - static_cast<std::uint64_t>(condition)));
}

// A row's shares are summed by the band of its Z-score between the cut-offs, one sum a row rather than one a
// cut-off: below -3, -3 to -2, -2 to -1 in numerators 0 to 2, then +1 to +2, +2 to +3, above +3 in
// numerators 3 to 5; the band from -1 to +1 is summed nowhere. The share beyond a cut-off is the sum of the
// bands beyond it, made when the rows are done (IndicatorSet::CumulateShares).
struct ShareBand {
    // The middle band also names a numerator, 3, but with value 0, so callers can store or add it
    // without a test.
    std::size_t numerator;
    double value;  // the weight, or 0 in the middle band
};

// NaN fails each comparison and would land in band 0, below -3, so callers must sort out missing
// scores first.
ShareBand BandOf(double z, double weight) noexcept {
    static_assert(kShareCount == 6 && kShareCutOffs[0] == -3.0 && kShareCutOffs[1] == -2.0 &&
                  kShareCutOffs[2] == -1.0 && kShareCutOffs[3] == 1.0 && kShareCutOffs[4] == 2.0 &&
                  kShareCutOffs[5] == 3.0);
    // Counts the cut-offs passed: z = -2.5 passes one and goes to numerator 1; z = 1.5 passes four
    // and, with the middle band 3 taken out, goes to numerator 3. The lower tests use >= and the
    // upper ones >, so exactly -2 is not below -2 and exactly +1 is not above +1.
    const std::size_t band = static_cast<std::size_t>(z >= -3.0) + static_cast<std::size_t>(z >= -2.0) +
                             static_cast<std::size_t>(z >= -1.0) + static_cast<std::size_t>(z > 1.0) +
                             static_cast<std::size_t>(z > 2.0) + static_cast<std::size_t>(z > 3.0);
    constexpr std::size_t kMiddle = 3;
    return {band - static_cast<std::size_t>(band > kMiddle), WeightIf(band != kMiddle, weight)};
}
// Where an oedematous child's weight-based shares go: below -3.
constexpr std::size_t kLowestBand = 0;

void SetShares(double z, double weight, double* values) noexcept {
    for (std::size_t k = 0; k < kShareCount; ++k) values[k] = 0.0;
    const ShareBand band = BandOf(z, weight);
    values[band.numerator] = band.value;
}

// A family entered: its weight and count of 1; where its numerators go.
double* Enter(double* family, double weight) noexcept {
    // The first value sums to the weighted denominator of the family's estimates, the second to
    // the unweighted number of rows.
    family[0] = weight;
    family[1] = 1.0;
    return family + SumLayout::kValuesBeforeNumerators;
}

void SetZeros(double* values, std::size_t count) noexcept {
    for (std::size_t i = 0; i < count; ++i) values[i] = 0.0;
}

// Where WhoFamilies puts a row's values: written into the row's values, the families it does not enter zero;
// or added to a unit's sums, those families left as they are (adding zeros would change no sum).
struct WrittenValues {
    double* out;
    void Put(std::size_t at, double value) const noexcept { out[at] = value; }
    // Needed because the caller's buffer is reused and may still hold the values of the row
    // before.
    void Absent(std::size_t at, std::size_t count) const noexcept { SetZeros(out + at, count); }
    void Band(std::size_t at, ShareBand band) const noexcept {
        SetZeros(out + at, kShareCount);
        out[at + band.numerator] = band.value;
    }
};
struct AddedValues {
    double* out;
    void Put(std::size_t at, double value) const noexcept { out[at] += value; }
    void Absent(std::size_t, std::size_t) const noexcept {}
    // Touches one sum of the six; the other bands of this row would only add 0.
    void Band(std::size_t at, ShareBand band) const noexcept { out[at + band.numerator] += band.value; }
};

// The WHO's families of a row with the usable Z-scores z (those RowZ gives), weighted, by family offset;
// which it enters. An oedematous child is below -3 on every weight-based score, whatever was measured.
template <class Out>
std::uint64_t WhoFamilies(const std::vector<std::size_t>& offsets, bool oedema, double weight, const double* z, Out out) {
    constexpr std::size_t kBefore = SumLayout::kValuesBeforeNumerators;
    std::uint64_t present = 0;
    // Does what Enter does, but through out, so that the same code serves writing and adding.
    const auto enter = [&](std::size_t at) {
        out.Put(at, weight);
        out.Put(at + 1, 1.0);
        return at + kBefore;
    };
    for (std::size_t v = 0; v < std::size(kWhoVariables); ++v) {
        const std::size_t shares = offsets[2 * v];
        const std::size_t mean = offsets[2 * v + 1];
        // Taken before the score is looked at, as RowZ has already made it NaN for such a child.
        // Only the share family is entered, bit 2v: there is no score to put into a mean.
        if (oedema && kWhoVariables[v].weightBased) {
            present |= std::uint64_t{1} << (2 * v);
            out.Band(enter(shares), ShareBand{kLowestBand, weight});
            out.Absent(mean, kBefore + 2);
            continue;
        }
        const double value = z[v];
        if (std::isnan(value)) {
            out.Absent(shares, kBefore + kShareCount);
            out.Absent(mean, kBefore + 2);
            continue;
        }
        // The two bits are the share family 2v and the mean family 2v + 1; for v = 1 these are
        // bits 2 and 3.
        present |= std::uint64_t{3} << (2 * v);
        out.Band(enter(shares), BandOf(value, weight));
        const std::size_t moments = enter(mean);
        out.Put(moments, weight * value);
        // The weighted sum of squares, from which a standard deviation can be had beside the mean:
        // z = -2 with weight 1.5 adds -3 to the first moment and 6 to the second.
        out.Put(moments + 1, weight * (value * value));
    }
    // Family 8, after the two families of each of the four variables; the constructor adds it last
    // to match.
    const std::size_t bothFamily = 2 * std::size(kWhoVariables);
    const double stunting = z[kWhoLenHt];
    const double wasting = z[kWhoWtLenHt];
    // The child counts in the denominator only if both conditions can be judged. Oedema settles
    // wasting without a score, but stunting always needs one: with oedema, a height score of -2.4
    // enters the numerator, -1 only the denominator, and a missing one neither.
    if (!std::isnan(stunting) && (oedema || !std::isnan(wasting))) {
        present |= std::uint64_t{1} << bothFamily;
        out.Put(enter(offsets[bothFamily]),
                WeightIf(stunting < kStuntingBelow && (oedema || wasting < kWastingBelow), weight));
    } else {
        out.Absent(offsets[bothFamily], kBefore + 1);
    }
    return present;
}

}  // namespace

IndicatorSet::IndicatorSet(const RowScorer& scorer) {
    // Either column is enough to choose the WHO, which wins if the scorer has the CDC's columns as
    // well. Any other column may be missing; its variable then never has a usable score.
    const bool who = ColumnIndex(scorer, "WhoLenHtZ") >= 0 || ColumnIndex(scorer, "WhoWtZ") >= 0;
    const bool cdc = ColumnIndex(scorer, "BmiZ") >= 0 || ColumnIndex(scorer, "HtZ") >= 0 ||
                     ColumnIndex(scorer, "WtZ") >= 0;
    // Leaves applies_ false and the layout without families; callers find out through Applies().
    if (!who && !cdc) return;
    applies_ = true;
    if (who) {
        reference_ = PrevalenceReference::Who;
        for (std::size_t v = 0; v < std::size(kWhoVariables); ++v) {
            const VariableColumns& columns = kWhoVariables[v];
            // This variable is shown under its own name because its score may come from WhoWtLenZ
            // or from WhoWtHtZ.
            variables_.push_back({v == kWhoWtLenHt ? "WhoWtLenHtZ" : columns.z, columns.description});
            zColumn_.push_back(ColumnIndex(scorer, columns.z));
            flagColumn_.push_back(ColumnIndex(scorer, columns.flag));
            // Read before the pushes below, so that it is the number of the share family and
            // shares + 1 that of the mean.
            const std::size_t shares = layout_.Families();
            shareFamilies_.push_back(layout_.Families());
            layout_.numerators.push_back(kShareCount);
            // The two moments, the sums of weighted z and of weighted z squared.
            layout_.numerators.push_back(2);
            for (std::size_t k = 0; k < kShareCount; ++k) {
                indicators_.push_back({shares, k, IndicatorKind::Share, kWhoShareTexts[v][k].name,
                                       kWhoShareTexts[v][k].description, static_cast<int>(v)});
            }
            indicators_.push_back({shares + 1, 0, IndicatorKind::Mean, kWhoMeanNames[v][0],
                                   std::string_view(columns.description), static_cast<int>(v)});
            // Points to the same family and numerator as the mean, since both are worked out from
            // the same two moments; only the kind tells them apart.
            indicators_.push_back({shares + 1, 0, IndicatorKind::StandardDeviation, kWhoMeanNames[v][1],
                                   std::string_view(columns.description), static_cast<int>(v)});
        }
        heightTableZ_ = ColumnIndex(scorer, "WhoWtHtZ");
        heightTableFlag_ = ColumnIndex(scorer, "WhoWtHtBiv");
        layout_.numerators.push_back(1);
        // Variable -1, as the share rests on two Z-scores and belongs to no single distribution.
        indicators_.push_back({layout_.Families() - 1, 0, IndicatorKind::Share, "stunted and wasted",
                               "length/height-for-age and weight-for-length/height both below -2 (or oedema)", -1});
        SetValueOffsets();
        return;
    }
    reference_ = PrevalenceReference::Cdc;
    // The categories come first, so they are family 0, which RowValues enters by that number.
    layout_.numerators.push_back(kBmiCategoryCount);
    for (std::size_t k = 0; k < kBmiCategoryCount; ++k) {
        indicators_.push_back({0, k, IndicatorKind::Share, kBmiCategoryTexts[k].name, kBmiCategoryTexts[k].description,
                               static_cast<int>(kCdcBmi)});
    }
    for (std::size_t v = 0; v < std::size(kCdcVariables); ++v) {
        const VariableColumns& columns = kCdcVariables[v];
        variables_.push_back({columns.z, columns.description});
        zColumn_.push_back(ColumnIndex(scorer, columns.z));
        flagColumn_.push_back(ColumnIndex(scorer, columns.flag));
        // BMI is reported by categories instead of cut-off shares, so it gets a mean family only.
        // The CDC numbers come to 0 for the categories, 1 and 2 for stature, 3 and 4 for weight,
        // and 5 for the BMI mean.
        if (v != kCdcBmi) {
            shareFamilies_.push_back(layout_.Families());
            layout_.numerators.push_back(kShareCount);
            for (std::size_t k = 0; k < kShareCount; ++k) {
                indicators_.push_back({layout_.Families() - 1, k, IndicatorKind::Share, kCdcShareTexts[v][k].name,
                                       kCdcShareTexts[v][k].description, static_cast<int>(v)});
            }
        }
        layout_.numerators.push_back(2);
        indicators_.push_back({layout_.Families() - 1, 0, IndicatorKind::Mean, kCdcMeanNames[v][0],
                               std::string_view(columns.description), static_cast<int>(v)});
        indicators_.push_back({layout_.Families() - 1, 0, IndicatorKind::StandardDeviation, kCdcMeanNames[v][1],
                               std::string_view(columns.description), static_cast<int>(v)});
    }
    bmiPct95_ = ColumnIndex(scorer, "BmiPct95");
    SetValueOffsets();
}

void IndicatorSet::SetValueOffsets() {
    // Appends to the offsets, so it has to run just once and after the last family is in the
    // layout; a family added later would have no offset.
    for (std::size_t f = 0; f < layout_.Families(); ++f) valueOffset_.push_back(layout_.ValueOffset(f));
    valueCount_ = layout_.ValueSlots();
}

// Completed months keep a day in the group its label names. With the WHO's month of 30.4375 days,
// day 1826 is 59.99 months and gives 59, inside the group that ends under 60.
double IndicatorSet::WhoGroupMonths(int day) noexcept { return std::floor(day / kWhoDaysPerMonth); }

bool IndicatorSet::InAges(const ScoreRow& row, double& groupMonths) const noexcept {
    int whoDay = 0;
    if (!InAges(row, groupMonths, whoDay)) return false;
    // A day of 0 or more means the WHO's reference, for which the other overload leaves
    // groupMonths alone; for the CDC it has set the months itself.
    if (whoDay >= 0) groupMonths = WhoGroupMonths(whoDay);
    return true;
}

bool IndicatorSet::InAges(const ScoreRow& row, double& groupMonths, int& whoDay) const noexcept {
    whoDay = -1;
    // Required even if the row has a WhoAge, which only replaces the value used below.
    if (!row.Has(Quantity::Age)) return false;
    const double months = row.Value(Quantity::Age);
    if (reference_ == PrevalenceReference::Who) {
        int day = 0;
        const double whoMonths = row.Has(Quantity::WhoAge) ? row.Value(Quantity::WhoAge) : months;
        // Rejects an age that WhoAgeDay can't turn into a day as well as one past the last day
        // covered.
        if (!WhoAgeDay(whoMonths, day) || day > kWhoPrevalenceLastDay) return false;
        whoDay = day;
        return true;
    }
    // Set before the range test, so groupMonths can change even when the result is false; use it
    // only on true.
    groupMonths = months;
    return months >= kCdcPrevalenceFromMonths && months < kCdcPrevalenceToMonths;
}

double IndicatorSet::UsableZ(const RowResults& results, int zColumn, int flagColumn) const noexcept {
    if (!Filled(results, zColumn)) return kNaN;
    const double z = results.value[zColumn];
    if (!std::isfinite(z)) return kNaN;
    // A flag that was not filled counts as not flagged, so a score without a flag column is still
    // used.
    if (Filled(results, flagColumn) && results.value[flagColumn] != 0.0) return kNaN;
    return z;
}

void IndicatorSet::RowValues(const ScoreRow& row, const RowResults& results, bool oedema, FamilyValues& values,
                             std::vector<double>& zValues, double weight) const {
    RowZ(results, oedema, zValues);
    if (reference_ == PrevalenceReference::Who) {
        // WhoValuesOfZ sets the whole of values itself, so nothing is prepared before this return.
        WhoValuesOfZ(oedema, weight, zValues, values);
        return;
    }
    values.present = 0;
    values.weight = weight;
    values.values.resize(valueCount_);
    // resize leaves old elements as they were, and the code below writes only the families the row
    // enters; without the fill, the last row's values would stay in the others.
    std::fill(values.values.begin(), values.values.end(), 0.0);
    const auto enter = [&](std::size_t family) {
        values.present |= std::uint64_t{1} << family;
        return Enter(values.values.data() + valueOffset_[family], weight);
    };
    for (std::size_t v = 0; v < variables_.size(); ++v) {
        const double z = zValues[v];
        if (std::isnan(z)) continue;
        // Families: the BMI categories, then each variable's shares (not BMI's) and its mean.
        const std::size_t meanFamily = v == kCdcBmi ? layout_.Families() - 1 : 2 + 2 * v;
        // A variable's share family sits just before its mean: 1 and 2 for stature, 3 and 4 for
        // weight.
        if (v != kCdcBmi) SetShares(z, weight, enter(meanFamily - 1));
        double* mean = enter(meanFamily);
        mean[0] = weight * z;
        mean[1] = weight * (z * z);
    }
    const double bmiZ = zValues[kCdcBmi];
    if (std::isnan(bmiZ)) return;
    // The categories are defined by percentiles, so the Z-score goes through the normal
    // distribution: z = 1.2 gives about 88.5, which is overweight.
    const double percentile = 100.0 * NormalCdf(bmiZ);
    // NaN makes the comparison with the class 2 limit false, so a row without this column can
    // still reach severe obesity by its BMI alone.
    const double pct95 = Filled(results, bmiPct95_) ? results.value[bmiPct95_] : kNaN;
    const bool obesity = percentile >= kObesityFromPercentile;
    double* categories = enter(0);
    categories[0] = weight * (percentile < kUnderweightBelowPercentile);
    categories[1] = weight * (percentile >= kUnderweightBelowPercentile && percentile < kOverweightFromPercentile);
    categories[2] = weight * (percentile >= kOverweightFromPercentile && percentile < kObesityFromPercentile);
    // A severely obese child is counted here and in the next numerator, not moved from one to the
    // other.
    categories[3] = weight * obesity;
    // Severe obesity is class 2 and above.
    categories[4] = weight * (obesity && (pct95 >= kClass2FromPercentOfP95 ||
                                          (row.Has(Quantity::Bmi) && row.Value(Quantity::Bmi) >= kClass2FromBmi)));
}

void IndicatorSet::RowZ(const RowResults& results, bool oedema, std::vector<double>& zValues) const {
    zValues.resize(variables_.size());
    for (std::size_t v = 0; v < variables_.size(); ++v) zValues[v] = UsableZ(results, zColumn_[v], flagColumn_[v]);
    if (reference_ != PrevalenceReference::Who) return;
    // The second column is tried whenever the first gives nothing usable, which includes a flagged
    // score, and it must pass its own flag too.
    if (std::isnan(zValues[kWhoWtLenHt])) zValues[kWhoWtLenHt] = UsableZ(results, heightTableZ_, heightTableFlag_);
    // Has to follow the fallback above, which would otherwise fill the weight-for-length score of
    // an oedematous child again.
    for (std::size_t v = 0; v < std::size(kWhoVariables); ++v) {
        if (oedema && kWhoVariables[v].weightBased) zValues[v] = kNaN;
    }
}

bool IndicatorSet::EntersWhoFamily(bool oedema, const std::vector<double>& zValues) noexcept {
    // Oedema alone enters the share families of the weight-based scores, even with no score at
    // all.
    if (oedema) return true;
    for (double z : zValues) {
        if (!std::isnan(z)) return true;
    }
    return false;
}

void IndicatorSet::WhoValuesOfZ(bool oedema, double weight, const std::vector<double>& zValues,
                                FamilyValues& values) const {
    values.weight = weight;
    values.values.resize(valueCount_);
    double* out = values.values.data();
    // No clearing is needed first, since WrittenValues sets each family's values, zero for those
    // not entered. zValues must come from RowZ, which gives the four scores in the order expected.
    values.present = WhoFamilies(valueOffset_, oedema, weight, zValues.data(), WrittenValues{out});
    // The layout may have more slots than its families use; the rest is zeroed so that no old
    // values remain there.
    const std::size_t used = layout_.ValueOffset(layout_.Families());
    SetZeros(out + used, valueCount_ - used);
}

void IndicatorSet::CumulateShares(DesignSums& sums) const {
    static_assert(kShareCount == 6);
    // The order matters, as each step passes on a sum already made. Lower bands of 2, 3 and 5
    // become 2, 5 and 10; upper bands of 10, 4 and 1 become 15, 5 and 1. A second call would add
    // the bands again.
    for (std::size_t family : shareFamilies_) {
        // Below -3, -2, -1: the bands from the lowest up; above +3, +2, +1: from the highest down.
        sums.AddNumerator(family, 0, 1);
        sums.AddNumerator(family, 1, 2);
        sums.AddNumerator(family, 5, 4);
        sums.AddNumerator(family, 4, 3);
    }
}

void IndicatorSet::AddWhoRow(bool oedema, double weight, const std::vector<double>& zValues, double* sums) const {
    // Each value is added to what sums already holds, so the block must start from zeros or
    // earlier rows. The mask of entered families is dropped: the ones not entered were simply left
    // alone.
    WhoFamilies(valueOffset_, oedema, weight, zValues.data(), AddedValues{sums});
}

}  // namespace somatrix
