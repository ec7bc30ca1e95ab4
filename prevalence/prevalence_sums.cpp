// prevalence_sums.cpp - a row's design fields read, its values added to the sums of each of its groups.
#include "prevalence_sums.h"

#include "plain_text.h"

#include <algorithm>
#include <cmath>

namespace somatrix {
namespace {

// What each scratch buffer of a row holds room for, far more than it uses: see PrevalenceSums.
constexpr std::size_t kScratchValues = 256;

// The width is a power of two: multiplying by its inverse is dividing by it, to the bit.
constexpr double kBinsPerUnit = 1.0 / kHistogramBinWidth;
// The 4.0 pins the width to a quarter as well, so a change of kHistogramBinWidth stops the build
// here until this is looked at.
static_assert(kBinsPerUnit * kHistogramBinWidth == 1.0 && kBinsPerUnit == 4.0);

// From kHistogramFrom on the bin's number is not negative: its floor is its truncation.
std::size_t HistogramBin(double z) noexcept {
    // Must come before the cast: truncation goes towards zero, so -6.1, at -0.4 bins, would
    // otherwise land in bin 1.
    if (z < kHistogramFrom) return 0;
    const double bin = (z - kHistogramFrom) * kBinsPerUnit;
    // -5.9 gives 0.4 and bin 1; 5.99 gives 47.96 and bin 48; 6.0 gives 48 and goes to the bin
    // above. Comparing as doubles first keeps huge values away from the cast. NaN must not get
    // here; Add filters it out.
    return bin >= static_cast<double>(kHistogramBins) ? kHistogramBins + 1 : 1 + static_cast<std::size_t>(bin);
}

}  // namespace

// A column that already has a slot, from the reader or an earlier call of add, keeps it. With
// slotCount 5, a weight in column 3 and strata and a grouping both in column 7, the weight gets
// slot 5 and the other two share slot 6, leaving slotCount at 7.
void PrevalencePlan::AddSlots(std::vector<int>& slotOfColumn, std::size_t& slotCount) {
    const auto add = [&](int column) {
        if (column < 0) return -1;
        int& slot = slotOfColumn[static_cast<std::size_t>(column)];
        if (slot < 0) slot = static_cast<int>(slotCount++);
        return slot;
    };
    weightSlot = add(columns.weight);
    clusterSlot = add(columns.cluster);
    stratumSlot = add(columns.stratum);
    bySlots.clear();
    for (int column : columns.by) bySlots.push_back(add(column));
}

// The plan is held by reference and must outlive the sums. Histograms come in pairs, boys at 2v
// and girls at 2v + 1, each with the 48 bins and the two outer ones.
PrevalenceSums::PrevalenceSums(const PrevalencePlan& plan)
    : plan_(plan), sums_(plan.indicators.Layout(), plan.Kind()), groupIds_(plan.columns.by.size()),
      groupDomains_(plan.columns.by.size()), lastGroup_(plan.columns.by.size()),
      histograms_(2 * plan.indicators.Variables().size(), std::vector<std::uint64_t>(kHistogramBins + 2, 0)) {
    values_.values.reserve(kScratchValues);
    zValues_.reserve(kScratchValues);
}

// Remembers the value as the column's last one for ReadSample's shortcut. Merge calls
// FindGroupDomain instead, so the values it brings in do not displace the last row's.
std::uint32_t PrevalenceSums::GroupDomain(std::size_t column, std::string_view text) {
    const std::uint32_t domain = FindGroupDomain(column, text);
    LastGroup& last = lastGroup_[column];
    last.text = text;
    last.domain = domain;
    return domain;
}

// The id that NameIds finds is the index into groupDomains_[column], so ids.Add and the push_back
// below must stay together. Domains are numbered over all columns in order of first appearance,
// after the fixed ones: with 20 fixed domains the third new value gets 22.
std::uint32_t PrevalenceSums::FindGroupDomain(std::size_t column, std::string_view text) {
    NameIds& ids = groupIds_[column];
    const std::uint32_t found = ids.Find(text);
    if (found != NameIds::kNone) return groupDomains_[column][found];
    // A value already known is still found in a full column; only a new one is refused. The
    // UINT32_MAX returned equals SampleRow::kNoGroup, so the row simply has no group there.
    if (ids.Size() >= kMaxGroupValues) {
        if (overfullColumn_ < 0) overfullColumn_ = static_cast<int>(column);
        return UINT32_MAX;
    }
    const std::uint32_t domain = DomainOfGroupValue(groupValues_.size());
    groupValues_.push_back({column, std::string(text)});
    ids.Add(text);
    groupDomains_[column].push_back(domain);
    return domain;
}

// The inverse of DomainOfGroupValue, valid only for a registered grouping domain. The view points
// into groupValues_, which may move when a value is registered, so compare it at once and do not
// keep it.
std::string_view PrevalenceSums::GroupText(std::uint32_t domain) const noexcept {
    return groupValues_[domain - plan_.domains.Count()].text;
}

// Keeps the lowest line, whatever order the parts report in; of two fields on one line, the one
// noted first stays.
void PrevalenceSums::NoteLongField(std::uint64_t line, int column) noexcept {
    if (longField_.line != 0 && longField_.line <= line) return;
    longField_.line = line;
    longField_.column = column;
}

void PrevalenceSums::ReadSample(const CsvScanner& scanner, std::uint64_t line, SampleRow& sample) {
    const DesignColumns& columns = plan_.columns;
    const auto isMissing = [&](std::string_view text) {
        if (text.empty()) return true;
        // No missing-value code of the usual ones starts with a digit.
        const bool digit = text.front() >= '0' && text.front() <= '9';
        // The lookup is skipped only while no codes were added, since an added code such as 999
        // may start with a digit.
        return !(digit && plan_.missing.Added().empty()) && plan_.missing.IsMissing(text);
    };
    // A cluster's or stratum's text; false where there is none. One cut short is noted.
    const auto field = [&](int slot, int column, std::string_view& text) {
        // A column not given counts as present with empty text, so a design without strata or
        // clusters loses no rows for it.
        if (slot < 0) return true;
        const CapturedField& captured = scanner.Captured(static_cast<std::size_t>(slot));
        if (captured.truncated) NoteLongField(line, column);
        text = TrimSpaces(captured.text);
        return !isMissing(text);
    };
    std::string_view clusterText;
    std::string_view stratumText;
    // Cluster, stratum and weight are each read whatever the others gave, so that LeftOut counts
    // every reason and a long field is noted even in a row left out.
    const bool hasCluster = field(plan_.clusterSlot, columns.cluster, clusterText);
    const bool hasStratum = field(plan_.stratumSlot, columns.stratum, stratumText);
    sample.weight = 1.0;
    bool weightRead = true;
    if (plan_.weightSlot >= 0) {
        // A number longer than the scanner keeps is none that can be read.
        const CapturedField& captured = scanner.Captured(static_cast<std::size_t>(plan_.weightSlot));
        const std::string_view weightText = TrimSpaces(captured.text);
        // A weight of zero passes: the row belongs to the sample and registers its unit, though
        // Add gives it no values.
        weightRead = !captured.truncated && !isMissing(weightText) &&
                     ReadMeasurement(weightText, plan_.marks, 0, sample.weight) == MeasurementRead::Number &&
                     sample.weight >= 0.0;
    }
    sample.inSample = weightRead && hasCluster && hasStratum;
    // The unit is registered before age or Z-scores are looked at, whether or not Add later takes
    // the row.
    if (sample.inSample) sample.unit = sums_.Register(stratumText, clusterText);
    const std::size_t byCount = columns.by.size();
    sample.groupCount = byCount;
    std::fill(sample.groupDomains, sample.groupDomains + byCount, SampleRow::kNoGroup);
    // Entries lie at unit * byCount + column, so unit 4 with two columns needs 10 of them. New
    // ones hold UINT32_MAX, no value remembered.
    if (sample.inSample && byCount != 0 && unitGroups_.size() < (sample.unit + 1) * byCount) {
        unitGroups_.resize((sample.unit + 1) * byCount, UINT32_MAX);
    }
    for (std::size_t c = 0; c < byCount; ++c) {
        if (plan_.bySlots[c] < 0) continue;
        const CapturedField& captured = scanner.Captured(static_cast<std::size_t>(plan_.bySlots[c]));
        if (captured.truncated) {
            NoteLongField(line, columns.by[c]);
            continue;
        }
        const std::string_view text = TrimSpaces(captured.text);
        // A cluster's rows have its region, and files keep them together: the value of the unit's last row,
        // or of the file's last row, is looked up no further.
        std::uint32_t* ofUnit = sample.inSample ? &unitGroups_[sample.unit * byCount + c] : nullptr;
        std::uint32_t domain = ofUnit != nullptr ? *ofUnit : UINT32_MAX;
        // The test for UINT32_MAX must come first, as GroupText has no text for it.
        if (domain == UINT32_MAX || text != GroupText(domain)) {
            const LastGroup& last = lastGroup_[c];
            domain = last.domain;
            if (domain == UINT32_MAX || text != last.text) {
                // Tested this late because a remembered text is never a missing one: GroupDomain
                // is reached only past this line. A missing value leaves kNoGroup in place and the
                // unit's remembered value as it was.
                if (isMissing(text)) continue;
                domain = GroupDomain(c, text);
            }
            if (ofUnit != nullptr) *ofUnit = domain;
        }
        sample.groupDomains[c] = domain;
    }
    if (!sample.inSample) {
        ++leftOut_.rows;
        leftOut_.weight += weightRead ? 0 : 1;
        leftOut_.cluster += hasCluster ? 0 : 1;
        leftOut_.stratum += hasStratum ? 0 : 1;
        return;
    }
    ++sampleRows_;
}

// Writes the row's cell to domains[0], then the grouping domains to add to directly. Call it once,
// and only for a row whose values are added right after: the state it records already counts the
// row as one of its unit's.
std::size_t PrevalenceSums::RowDomains(const ScoreRow& row, int whoDay, double groupMonths, const SampleRow& sample,
                                       std::uint32_t* domains) {
    const int ageGroup =
        whoDay >= 0 ? plan_.whoDayGroups[static_cast<std::size_t>(whoDay)] : plan_.ages.GroupOf(groupMonths);
    domains[0] = plan_.domains.Cell(ageGroup, row.Has(Quantity::Sex), row.isMale != 0);
    std::size_t count = 1;
    const std::size_t byCount = sample.groupCount;
    if (byCount == 0) return count;
    if (unitGroupOfRows_.size() < (sample.unit + 1) * byCount) unitGroupOfRows_.resize((sample.unit + 1) * byCount, kUnseen);
    std::uint32_t* ofRows = &unitGroupOfRows_[sample.unit * byCount];
    for (std::size_t c = 0; c < byCount; ++c) {
        const std::uint32_t group = sample.groupDomains[c];
        std::uint32_t& state = ofRows[c];
        if (state == kUnseen) {
            // kNoGroup has the same value as kUnseen and cannot be stored as a state, so a unit
            // whose first row has no value starts as mixed. It has no earlier rows to make up for.
            state = group == SampleRow::kNoGroup ? kMixed : group;
            if (state != kMixed) continue;
        } else if (state != kMixed) {
            // For a unit with rows North, North, South, the first sets the state and the second
            // passes here. The third has the cells so far added to North, marks the unit mixed and
            // goes to South directly, as do all later rows to their own values.
            if (state == group) continue;
            // The unit's rows so far, all of the one value, are its cells' (this row not yet added).
            sums_.AddUnitDomains(sample.unit, 0, plan_.domains.Count(), state);
            state = kMixed;
        }
        if (group != SampleRow::kNoGroup) domains[count++] = group;
    }
    return count;
}

// Since every state ends as kMixed, a second call adds nothing twice. Units registered afterwards
// start as kUnseen again when RowDomains grows the vector.
void PrevalenceSums::SettleGroups() {
    const std::size_t byCount = plan_.columns.by.size();
    if (byCount == 0) return;
    for (std::size_t i = 0; i < unitGroupOfRows_.size(); ++i) {
        const std::uint32_t state = unitGroupOfRows_[i];
        if (state == kUnseen || state == kMixed) continue;
        sums_.AddUnitDomains(static_cast<std::uint32_t>(i / byCount), 0, plan_.domains.Count(), state);
    }
    // Every unit known now, merged ones too, may have sums of any domain: rows are added to them from now on.
    unitGroupOfRows_.assign(sums_.Units() * byCount, kMixed);
}

void PrevalenceSums::Add(const ScoreRow& row, const RowResults& results, bool oedema, const SampleRow& sample) {
    if (!sample.inSample || !(sample.weight > 0.0)) return;
    double groupMonths = 0.0;
    int whoDay = -1;
    const IndicatorSet& indicators = plan_.indicators;
    if (!indicators.InAges(row, groupMonths, whoDay)) return;
    std::uint32_t domains[1 + kMaxGroupingColumns];
    if (indicators.Reference() == PrevalenceReference::Who && plan_.Kind() == PsuKind::Clusters) {
        indicators.RowZ(results, oedema, zValues_);
        // Rows that add nothing must leave before RowDomains, which would otherwise record their
        // group in the unit's state.
        if (!IndicatorSet::EntersWhoFamily(oedema, zValues_)) return;
        const std::size_t count = RowDomains(row, whoDay, groupMonths, sample, domains);
        if (count == 1) {
            // Most rows add to one domain: their values go to its sums with no row of values between.
            indicators.AddWhoRow(oedema, sample.weight, zValues_, sums_.UnitBlock(domains[0], sample.unit));
        } else {
            indicators.WhoValuesOfZ(oedema, sample.weight, zValues_, values_);
            sums_.Add(std::span<const std::uint32_t>(domains, count), sample.unit, sample.weight, values_);
        }
    } else {
        // A clustered sample's unit sums take the row's values weighted, as they are made.
        indicators.RowValues(row, results, oedema, values_, zValues_,
                             plan_.Kind() == PsuKind::Clusters ? sample.weight : 1.0);
        if (values_.present == 0) return;
        const std::size_t count = RowDomains(row, whoDay, groupMonths, sample, domains);
        sums_.Add(std::span<const std::uint32_t>(domains, count), sample.unit, sample.weight, values_);
    }
    // The charts are by sex, so a child of unknown sex is in the sums but in no histogram. The
    // counts are unweighted and cover only rows that got this far.
    if (!row.Has(Quantity::Sex)) return;
    const bool male = row.isMale != 0;
    for (std::size_t v = 0; v < zValues_.size(); ++v) {
        if (!std::isnan(zValues_[v])) ++histograms_[2 * v + (male ? 0 : 1)][HistogramBin(zValues_[v])];
    }
}

// Changes other too, by settling it. Both sides need complete sums for their grouping domains
// first, because a state made from one part's cells says nothing of the other part's rows.
void PrevalenceSums::Merge(PrevalenceSums& other) {
    SettleGroups();
    other.SettleGroups();
    const std::uint32_t fixedCount = plan_.domains.Count();
    // Maps other's domain numbers to the ones here. The fixed domains agree; with 20 of them, a
    // value that is 20 in other but second here gives domainOf[20] = 21.
    std::vector<std::uint32_t> domainOf(fixedCount + other.groupValues_.size());
    for (std::uint32_t d = 0; d < fixedCount; ++d) domainOf[d] = d;
    for (std::size_t i = 0; i < other.groupValues_.size(); ++i) {
        const GroupValue& value = other.groupValues_[i];
        const std::uint32_t domain = FindGroupDomain(value.column, value.text);
        // Past the limit the value's sums go nowhere; the table is not written then.
        domainOf[fixedCount + i] = domain == UINT32_MAX ? fixedCount + static_cast<std::uint32_t>(kMaxGroupValues * groupIds_.size()) : domain;
    }
    if (other.overfullColumn_ >= 0 && overfullColumn_ < 0) overfullColumn_ = other.overfullColumn_;
    if (other.longField_.line != 0) NoteLongField(other.longField_.line, other.longField_.column);
    sums_.Merge(other.sums_, domainOf);
    // Adds nothing, as the call above left only kMixed; it extends that state to the units that
    // came with other.
    SettleGroups();
    leftOut_.weight += other.leftOut_.weight;
    leftOut_.cluster += other.leftOut_.cluster;
    leftOut_.stratum += other.leftOut_.stratum;
    leftOut_.rows += other.leftOut_.rows;
    sampleRows_ += other.sampleRows_;
    for (std::size_t h = 0; h < histograms_.size(); ++h) {
        for (std::size_t b = 0; b < histograms_[h].size(); ++b) histograms_[h][b] += other.histograms_[h][b];
    }
}

void PrevalenceSums::Finish() {
    // Must precede the totals below: settling adds up a unit's whole range of fixed domains, and
    // with age, sex or overall sums already in it each row would count more than once.
    SettleGroups();
    plan_.indicators.CumulateShares(sums_);
    const FixedDomains& fixed = plan_.domains;
    for (std::size_t a = 0; a < fixed.ageGroups; ++a) {
        for (bool male : {true, false}) {
            // A cell with both age and sex feeds an age group and a sex, but not the overall
            // group, which it reaches through its sex.
            sums_.AddDomain(fixed.AgeBySex(a, male), fixed.Age(a));
            sums_.AddDomain(fixed.AgeBySex(a, male), fixed.Sex(male));
        }
        sums_.AddDomain(fixed.AgeWithoutSex(a), fixed.Age(a));
    }
    for (bool male : {true, false}) sums_.AddDomain(fixed.SexWithoutAge(male), fixed.Sex(male));
    // Only after the sexes are complete. Children without a sex are in neither, so their cells are
    // added to the overall group separately, which brings each child in exactly once.
    for (bool male : {true, false}) sums_.AddDomain(fixed.Sex(male), fixed.All());
    for (std::size_t a = 0; a < fixed.ageGroups; ++a) sums_.AddDomain(fixed.AgeWithoutSex(a), fixed.All());
    sums_.AddDomain(fixed.Neither(), fixed.All());
}

void PrevalenceSums::Clear() {
    sums_.Clear();
    leftOut_ = LeftOut{};
    sampleRows_ = 0;
    for (NameIds& ids : groupIds_) ids.Clear();
    for (auto& domains : groupDomains_) domains.clear();
    // The text may stay: a domain of UINT32_MAX keeps ReadSample from comparing it. Domains
    // remembered here or by unit would otherwise point to values no longer in groupValues_.
    for (LastGroup& last : lastGroup_) last.domain = UINT32_MAX;
    unitGroups_.clear();
    unitGroupOfRows_.clear();
    groupValues_.clear();
    overfullColumn_ = -1;
    longField_ = LongDesignField{};
    for (auto& histogram : histograms_) histogram.assign(histogram.size(), 0);
}

}  // namespace somatrix
