// prevalence_sums.cpp - a row's design fields read, its values added to the sums of each of its groups.
#include "prevalence_sums.h"

#include <cmath>

namespace somatrix {
namespace {

// What each scratch buffer of a row holds room for, far more than it uses: see PrevalenceSums.
constexpr std::size_t kScratchValues = 256;

std::string_view Trimmed(std::string_view text) noexcept {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

std::size_t HistogramBin(double z) noexcept {
    if (z < kHistogramFrom) return 0;
    const double bin = std::floor((z - kHistogramFrom) / kHistogramBinWidth);
    return bin >= static_cast<double>(kHistogramBins) ? kHistogramBins + 1 : 1 + static_cast<std::size_t>(bin);
}

}  // namespace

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

PrevalenceSums::PrevalenceSums(const PrevalencePlan& plan)
    : plan_(plan), sums_(plan.indicators.Layout(), plan.Kind()), groupIds_(plan.columns.by.size()),
      lastGroup_(plan.columns.by.size()),
      histograms_(2 * plan.indicators.Variables().size(), std::vector<std::uint64_t>(kHistogramBins + 2, 0)) {
    values_.values.reserve(kScratchValues);
    zValues_.reserve(kScratchValues);
    domains_.reserve(kScratchValues);
}

std::uint32_t PrevalenceSums::GroupDomain(std::size_t column, std::string_view text) {
    // Files keep a cluster's rows together, and with them its region.
    LastGroup& last = lastGroup_[column];
    if (last.domain != UINT32_MAX && text == last.text) return last.domain;
    const std::uint32_t domain = FindGroupDomain(column, text);
    last.text = text;
    last.domain = domain;
    return domain;
}

std::uint32_t PrevalenceSums::FindGroupDomain(std::size_t column, std::string_view text) {
    auto& ids = groupIds_[column];
    const auto found = ids.find(text);
    if (found != ids.end()) return found->second;
    if (ids.size() >= kMaxGroupValues) {
        if (overfullColumn_ < 0) overfullColumn_ = static_cast<int>(column);
        return UINT32_MAX;
    }
    const std::uint32_t domain = DomainOfGroupValue(groupValues_.size());
    groupValues_.push_back({column, std::string(text)});
    ids.emplace(std::string(text), domain);
    return domain;
}

void PrevalenceSums::ReadSample(const CsvScanner& scanner, SampleRow& sample) {
    const DesignColumns& columns = plan_.columns;
    const auto field = [&](int slot, std::string_view& text) {
        if (slot < 0) return true;
        text = Trimmed(scanner.Captured(static_cast<std::size_t>(slot)).text);
        if (text.empty()) return false;
        // No missing-value code of the usual ones starts with a digit.
        const bool digit = text.front() >= '0' && text.front() <= '9';
        return (digit && plan_.missing.Added().empty()) || !plan_.missing.IsMissing(text);
    };
    std::string_view weightText;
    std::string_view clusterText;
    std::string_view stratumText;
    const bool hasWeight = field(plan_.weightSlot, weightText);
    const bool hasCluster = field(plan_.clusterSlot, clusterText);
    const bool hasStratum = field(plan_.stratumSlot, stratumText);
    sample.weight = 1.0;
    bool weightRead = hasWeight;
    if (hasWeight && columns.weight >= 0) {
        weightRead = ReadMeasurement(weightText, plan_.marks, 0, sample.weight) == MeasurementRead::Number &&
                     sample.weight >= 0.0;
    }
    sample.inSample = weightRead && hasCluster && hasStratum;
    sample.groupCount = 0;
    for (std::size_t c = 0; c < columns.by.size(); ++c) {
        std::string_view text;
        if (plan_.bySlots[c] < 0 || !field(plan_.bySlots[c], text)) continue;
        const std::uint32_t domain = GroupDomain(c, text);
        if (domain != UINT32_MAX) sample.groupDomains[sample.groupCount++] = domain;
    }
    if (!sample.inSample) {
        ++leftOut_.rows;
        leftOut_.weight += weightRead ? 0 : 1;
        leftOut_.cluster += hasCluster ? 0 : 1;
        leftOut_.stratum += hasStratum ? 0 : 1;
        return;
    }
    ++sampleRows_;
    sample.unit = sums_.Register(stratumText, clusterText);
}

void PrevalenceSums::Add(const ScoreRow& row, const RowResults& results, bool oedema, const SampleRow& sample) {
    if (!sample.inSample || !(sample.weight > 0.0)) return;
    double groupMonths = 0.0;
    const IndicatorSet& indicators = plan_.indicators;
    if (!indicators.InAges(row, groupMonths)) return;
    indicators.RowValues(row, results, oedema, values_, zValues_);
    if (values_.present == 0) return;
    const FixedDomains& fixed = plan_.domains;
    const int ageGroup = plan_.ages.GroupOf(groupMonths);
    const bool hasSex = row.Has(Quantity::Sex);
    const bool male = row.isMale != 0;
    domains_.assign(1, fixed.Cell(ageGroup, hasSex, male));
    domains_.insert(domains_.end(), sample.groupDomains, sample.groupDomains + sample.groupCount);
    sums_.Add(domains_, sample.unit, sample.weight, values_);
    if (!hasSex) return;
    for (std::size_t v = 0; v < zValues_.size(); ++v) {
        if (!std::isnan(zValues_[v])) ++histograms_[2 * v + (male ? 0 : 1)][HistogramBin(zValues_[v])];
    }
}

void PrevalenceSums::Merge(const PrevalenceSums& other) {
    const std::uint32_t fixedCount = plan_.domains.Count();
    std::vector<std::uint32_t> domainOf(fixedCount + other.groupValues_.size());
    for (std::uint32_t d = 0; d < fixedCount; ++d) domainOf[d] = d;
    for (std::size_t i = 0; i < other.groupValues_.size(); ++i) {
        const GroupValue& value = other.groupValues_[i];
        const std::uint32_t domain = FindGroupDomain(value.column, value.text);
        // Past the limit the value's sums go nowhere; the table is not written then.
        domainOf[fixedCount + i] = domain == UINT32_MAX ? fixedCount + static_cast<std::uint32_t>(kMaxGroupValues * groupIds_.size()) : domain;
    }
    if (other.overfullColumn_ >= 0 && overfullColumn_ < 0) overfullColumn_ = other.overfullColumn_;
    sums_.Merge(other.sums_, domainOf);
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
    const FixedDomains& fixed = plan_.domains;
    for (std::size_t a = 0; a < fixed.ageGroups; ++a) {
        for (bool male : {true, false}) {
            sums_.AddDomain(fixed.AgeBySex(a, male), fixed.Age(a));
            sums_.AddDomain(fixed.AgeBySex(a, male), fixed.Sex(male));
        }
        sums_.AddDomain(fixed.AgeWithoutSex(a), fixed.Age(a));
    }
    for (bool male : {true, false}) sums_.AddDomain(fixed.SexWithoutAge(male), fixed.Sex(male));
    for (bool male : {true, false}) sums_.AddDomain(fixed.Sex(male), fixed.All());
    for (std::size_t a = 0; a < fixed.ageGroups; ++a) sums_.AddDomain(fixed.AgeWithoutSex(a), fixed.All());
    sums_.AddDomain(fixed.Neither(), fixed.All());
}

void PrevalenceSums::Clear() {
    sums_.Clear();
    leftOut_ = LeftOut{};
    sampleRows_ = 0;
    for (auto& ids : groupIds_) ids.clear();
    for (LastGroup& last : lastGroup_) last.domain = UINT32_MAX;
    groupValues_.clear();
    overfullColumn_ = -1;
    for (auto& histogram : histograms_) histogram.assign(histogram.size(), 0);
}

}  // namespace somatrix
