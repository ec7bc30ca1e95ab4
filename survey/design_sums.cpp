// design_sums.cpp - the sums kept per domain and unit, and how two sets of them merge.
#include "design_sums.h"

#include <algorithm>
#include <utility>

namespace somatrix {
namespace {

constexpr std::size_t kNoBlock = SIZE_MAX;
constexpr std::size_t kScratchBlocks = 64;

std::uint64_t BlockKey(std::uint32_t domain, std::uint32_t unit) noexcept {
    return (std::uint64_t{domain} << 32) | unit;
}

}  // namespace

DesignSums::DesignSums(SumLayout layout, PsuKind kind) : layout_(std::move(layout)), kind_(kind) {
    // Room beyond one row's domains, so that no other thread's data shares the lines Add writes.
    blockOfRow_.reserve(kScratchBlocks);
    for (std::size_t numerators : layout_.numerators) {
        valueOffset_.push_back(valueCount_);
        valueCount_ += numerators;
        familyOffset_.push_back(blockSize_);
        blockSize_ += 2 + numerators + (kind_ == PsuKind::Rows ? 1 + 2 * numerators : 0);
    }
}

std::uint32_t DesignSums::StratumId(std::string_view name) {
    const auto found = stratumIds_.find(name);
    if (found != stratumIds_.end()) return found->second;
    const auto id = static_cast<std::uint32_t>(strata_.size());
    stratumIds_.emplace(std::string(name), id);
    stratumNames_.emplace_back(name);
    strata_.emplace_back();
    if (kind_ == PsuKind::Rows) {
        unitStratum_.push_back(id);
        blockOf_.emplace_back();
    }
    return id;
}

std::uint32_t DesignSums::UnitId(std::uint32_t stratum, std::string_view cluster, bool& added) {
    unitKey_.assign(reinterpret_cast<const char*>(&stratum), sizeof stratum);
    unitKey_ += cluster;
    const auto found = unitIds_.find(std::string_view(unitKey_));
    added = found == unitIds_.end();
    if (!added) return found->second;
    const auto id = static_cast<std::uint32_t>(unitKeys_.size());
    unitIds_.emplace(unitKey_, id);
    unitKeys_.emplace_back(cluster);
    unitStratum_.push_back(stratum);
    blockOf_.emplace_back();
    ++strata_[stratum].units;
    return id;
}

std::uint32_t DesignSums::Register(std::string_view stratum, std::string_view cluster) {
    if (kind_ == PsuKind::Rows) {
        const std::uint32_t id = lastUnit_ != UINT32_MAX && stratum == lastStratum_ ? lastUnit_ : StratumId(stratum);
        if (id != lastUnit_) {
            lastStratum_ = stratum;
            lastUnit_ = id;
        }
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
    std::vector<std::size_t>& ofDomain = blockOf_[unit];
    if (domain >= ofDomain.size()) ofDomain.resize(domain + 1, kNoBlock);
    if (ofDomain[domain] == kNoBlock) {
        ofDomain[domain] = blocks_.size();
        blocks_.resize(blocks_.size() + blockSize_, 0.0);
        blockKeys_.push_back(BlockKey(domain, unit));
        if (domain >= domains_) domains_ = domain + 1;
    }
    return blocks_.data() + ofDomain[domain];
}

void DesignSums::AddDomain(std::uint32_t from, std::uint32_t to) {
    const std::size_t blocks = blockKeys_.size();
    for (std::size_t b = 0; b < blocks; ++b) {
        if (static_cast<std::uint32_t>(blockKeys_[b] >> 32) != from) continue;
        double* into = Block(to, static_cast<std::uint32_t>(blockKeys_[b] & 0xffffffffu));
        const double* source = blocks_.data() + b * blockSize_;
        for (std::size_t i = 0; i < blockSize_; ++i) into[i] += source[i];
    }
}

void DesignSums::Add(std::span<const std::uint32_t> domains, std::uint32_t unit, double weight,
                     const FamilyValues& row) {
    if (!(weight > 0.0) || row.present == 0) return;
    // Every block made first: making one may move the others.
    for (std::uint32_t domain : domains) Block(domain, unit);
    blockOfRow_.clear();
    for (std::uint32_t domain : domains) blockOfRow_.push_back(blocks_.data() + blockOf_[unit][domain]);
    const double weight2 = weight * weight;
    for (std::size_t f = 0; f < layout_.Families(); ++f) {
        if ((row.present & (std::uint64_t{1} << f)) == 0) continue;
        const double* values = row.values.data() + valueOffset_[f];
        const std::size_t count = layout_.numerators[f];
        for (double* block : blockOfRow_) {
            double* sums = block + familyOffset_[f];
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
    if (kind_ == PsuKind::Rows) {
        for (std::size_t s = 0; s < other.strata_.size(); ++s) {
            unitOf[s] = StratumId(other.stratumNames_[s]);
            strata_[unitOf[s]].units += other.strata_[s].units;
        }
    } else {
        for (std::size_t u = 0; u < other.unitKeys_.size(); ++u) {
            bool added = false;
            unitOf[u] = UnitId(StratumId(other.stratumNames_[other.unitStratum_[u]]), other.unitKeys_[u], added);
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
    DesignSums empty(layout_, kind_);
    *this = std::move(empty);
}

std::size_t DesignSums::Bytes() const noexcept {
    std::size_t bytes = blocks_.capacity() * sizeof(double) + blockKeys_.capacity() * sizeof(std::uint64_t);
    for (const std::vector<std::size_t>& ofDomain : blockOf_) bytes += ofDomain.capacity() * sizeof(std::size_t);
    return bytes + unitKeys_.size() * 64 + stratumNames_.size() * 64;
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
