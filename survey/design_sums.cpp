// design_sums.cpp - the sums kept per domain and unit, and how two sets of them merge.
#include "design_sums.h"

#include <utility>

namespace somatrix {
namespace {

constexpr std::size_t kNoBlock = SIZE_MAX;

std::uint64_t BlockKey(std::uint32_t domain, std::uint32_t unit) noexcept {
    return (std::uint64_t{domain} << 32) | unit;
}

}  // namespace

DesignSums::DesignSums(SumLayout layout, PsuKind kind) : layout_(std::move(layout)), kind_(kind) {
    for (std::size_t numerators : layout_.numerators) {
        valueOffset_.push_back(valueCount_);
        valueCount_ += numerators;
        familyOffset_.push_back(blockSize_);
        blockSize_ += 2 + numerators + (kind_ == PsuKind::Rows ? 1 + 2 * numerators : 0);
    }
}

std::uint32_t DesignSums::StratumId(std::string_view name) {
    const auto [it, added] = stratumIds_.try_emplace(std::string(name), static_cast<std::uint32_t>(strata_.size()));
    if (added) {
        stratumNames_.emplace_back(name);
        strata_.emplace_back();
        if (kind_ == PsuKind::Rows) unitStratum_.push_back(it->second);
    }
    return it->second;
}

std::uint32_t DesignSums::UnitId(std::uint32_t stratum, std::string_view cluster, bool& added) {
    std::string key = std::to_string(stratum);
    key += '\0';
    key += cluster;
    const auto [it, isNew] = unitIds_.try_emplace(std::move(key), static_cast<std::uint32_t>(unitKeys_.size()));
    added = isNew;
    if (isNew) {
        unitKeys_.emplace_back(cluster);
        unitStratum_.push_back(stratum);
        ++strata_[stratum].units;
    }
    return it->second;
}

std::uint32_t DesignSums::Register(std::string_view stratum, std::string_view cluster) {
    if (kind_ == PsuKind::Rows) {
        const std::uint32_t id = lastUnit_ != UINT32_MAX && stratum == lastStratum_ ? lastUnit_ : StratumId(stratum);
        lastStratum_ = stratum;
        lastUnit_ = id;
        ++strata_[id].units;
        return id;
    }
    if (lastUnit_ != UINT32_MAX && stratum == lastStratum_ && cluster == lastCluster_) return lastUnit_;
    bool added = false;
    lastUnit_ = UnitId(StratumId(stratum), cluster, added);
    lastStratum_ = stratum;
    lastCluster_ = cluster;
    return lastUnit_;
}

double* DesignSums::Block(std::uint32_t domain, std::uint32_t unit) {
    if (domain >= lastBlock_.size()) lastBlock_.resize(domain + 1, {UINT32_MAX, kNoBlock});
    if (domain >= domains_) domains_ = domain + 1;
    auto& last = lastBlock_[domain];
    if (last.first != unit) {
        const auto [it, added] = blockOf_.try_emplace(BlockKey(domain, unit), blocks_.size());
        if (added) {
            blocks_.resize(blocks_.size() + blockSize_, 0.0);
            blockKeys_.push_back(BlockKey(domain, unit));
        }
        last = {unit, it->second};
    }
    return blocks_.data() + last.second;
}

void DesignSums::Add(std::span<const std::uint32_t> domains, std::uint32_t unit, double weight,
                     const FamilyValues& row) {
    if (!(weight > 0.0) || row.present == 0) return;
    const double weight2 = weight * weight;
    for (std::uint32_t domain : domains) {
        double* block = Block(domain, unit);
        for (std::size_t f = 0; f < layout_.Families(); ++f) {
            if ((row.present & (std::uint64_t{1} << f)) == 0) continue;
            double* sums = block + familyOffset_[f];
            const double* values = row.values.data() + valueOffset_[f];
            const std::size_t count = layout_.numerators[f];
            sums[0] += weight;
            sums[1] += 1.0;
            for (std::size_t k = 0; k < count; ++k) sums[2 + k] += weight * values[k];
            if (kind_ != PsuKind::Rows) continue;
            double* squares = sums + 2 + count;
            squares[0] += weight2;
            for (std::size_t k = 0; k < count; ++k) {
                const double wy = weight2 * values[k];
                squares[1 + 2 * k] += wy;
                squares[2 + 2 * k] += wy * values[k];
            }
        }
    }
}

void DesignSums::Merge(const DesignSums& other, std::span<const std::uint32_t> domainOf) {
    // Other's units as these ones.
    std::vector<std::uint32_t> unitOf(other.unitStratum_.size());
    std::vector<std::uint32_t> stratumOf(other.strata_.size());
    for (std::size_t s = 0; s < other.strata_.size(); ++s) stratumOf[s] = StratumId(other.stratumNames_[s]);
    if (kind_ == PsuKind::Rows) {
        for (std::size_t s = 0; s < other.strata_.size(); ++s) {
            strata_[stratumOf[s]].units += other.strata_[s].units;
            unitOf[s] = stratumOf[s];
        }
    } else {
        for (std::size_t u = 0; u < other.unitKeys_.size(); ++u) {
            bool added = false;
            unitOf[u] = UnitId(stratumOf[other.unitStratum_[u]], other.unitKeys_[u], added);
        }
    }
    for (std::size_t b = 0; b < other.blockKeys_.size(); ++b) {
        const std::uint64_t key = other.blockKeys_[b];
        const std::uint32_t domain = domainOf[static_cast<std::uint32_t>(key >> 32)];
        const std::uint32_t unit = unitOf[static_cast<std::uint32_t>(key & 0xffffffffu)];
        double* into = Block(domain, unit);
        const double* from = other.blocks_.data() + b * blockSize_;
        for (std::size_t i = 0; i < blockSize_; ++i) into[i] += from[i];
    }
    lastUnit_ = UINT32_MAX;
}

void DesignSums::Clear() {
    stratumIds_.clear();
    stratumNames_.clear();
    strata_.clear();
    unitIds_.clear();
    unitKeys_.clear();
    unitStratum_.clear();
    lastStratum_.clear();
    lastCluster_.clear();
    lastUnit_ = UINT32_MAX;
    blockOf_.clear();
    blockKeys_.clear();
    blocks_.clear();
    lastBlock_.clear();
    domains_ = 0;
}

std::uint32_t DesignSums::Domains() const noexcept { return domains_; }

std::vector<DesignSums::UnitSums> DesignSums::DomainSums(std::uint32_t domain) const {
    std::vector<UnitSums> sums;
    for (std::size_t b = 0; b < blockKeys_.size(); ++b) {
        if (static_cast<std::uint32_t>(blockKeys_[b] >> 32) != domain) continue;
        sums.push_back({static_cast<std::uint32_t>(blockKeys_[b] & 0xffffffffu), blocks_.data() + b * blockSize_});
    }
    return sums;
}

}  // namespace somatrix
