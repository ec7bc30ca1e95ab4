// design_sums.cpp - the sums kept per domain and unit, and how two sets of them merge.
#include "design_sums.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace somatrix {
namespace {

constexpr std::size_t kNoBlock = SIZE_MAX;
// What the row's scratch sums have room for beyond a block.
constexpr std::size_t kScratchPadding = 64;

std::uint64_t BlockKey(std::uint32_t domain, std::uint32_t unit) noexcept {
    return (std::uint64_t{domain} << 32) | unit;
}

// Blocks are a whole number of these doubles (the last ones 0), so that the loops over them have no remainder.
constexpr std::size_t kBlockStep = SumLayout::kValueStep;

// Adds a block's sums to another's, a different one.
void AddBlock(double* __restrict into, const double* __restrict from, std::size_t size) noexcept {
    for (std::size_t i = 0; i < size; i += kBlockStep) {
        for (std::size_t j = 0; j < kBlockStep; ++j) into[i + j] += from[i + j];
    }
}

// Byte by byte: the names of strata and clusters are shorter than a call to compare them costs.
bool SameBytes(const char* a, const char* b, std::size_t count) noexcept {
    for (std::size_t i = 0; i < count; ++i) {
        if (a[i] != b[i]) return false;
    }
    return true;
}

// The names of strata and clusters the recent units hold: up to this many bytes, in one word.
constexpr std::size_t kRecentNameBytes = 8;

std::uint64_t Load(const char* bytes, std::size_t count) noexcept {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes, count);
    return word;
}

// A name of up to kRecentNameBytes as a word, every byte in it (loaded from both ends, overlapping where it
// is shorter than the loads): with its size it tells the name from every other.
std::uint64_t NameWord(std::string_view name) noexcept {
    const char* bytes = name.data();
    const std::size_t n = name.size();
    if (n == 8) return Load(bytes, 8);
    if (n >= 4) return Load(bytes, 4) | Load(bytes + n - 4, 4) << 32;
    if (n == 0) return 0;
    return static_cast<unsigned char>(bytes[0]) | std::uint64_t{static_cast<unsigned char>(bytes[n / 2])} << 8 |
           std::uint64_t{static_cast<unsigned char>(bytes[n - 1])} << 16;
}

// Sets out to values times weight.
void Weigh(double* __restrict out, const double* __restrict values, double weight, std::size_t size) noexcept {
    for (std::size_t i = 0; i < size; i += kBlockStep) {
        for (std::size_t j = 0; j < kBlockStep; ++j) out[i + j] = weight * values[i + j];
    }
}

}  // namespace

DesignSums::DesignSums(SumLayout layout, PsuKind kind) : layout_(std::move(layout)), kind_(kind) {
    for (std::size_t numerators : layout_.numerators) {
        valueOffset_.push_back(layout_.ValueOffset(familyOffset_.size()));
        familyOffset_.push_back(blockSize_);
        blockSize_ += 2 + numerators + (kind_ == PsuKind::Rows ? 1 + 2 * numerators : 0);
    }
    familyEnd_ = blockSize_;
    blockSize_ = (blockSize_ + kBlockStep - 1) / kBlockStep * kBlockStep;
    // Room beyond one row's sums, so that no other thread's data shares the lines Add writes.
    rowSums_.reserve(blockSize_ + kScratchPadding);
    rowSums_.assign(blockSize_, 0.0);
}

std::uint32_t DesignSums::StratumId(std::string_view name) {
    const std::uint32_t found = stratumIds_.Find(name);
    if (found != NameIds::kNone) return found;
    const std::uint32_t id = stratumIds_.Add(name);
    strata_.emplace_back();
    if (kind_ == PsuKind::Rows) {
        unitStratum_.push_back(id);
        KeepUnitBlocks();
    }
    return id;
}

std::string_view DesignSums::UnitKey(std::string_view stratum, std::string_view cluster) {
    const auto length = static_cast<std::uint32_t>(stratum.size());
    unitKey_.resize(sizeof length + stratum.size() + cluster.size());
    char* key = unitKey_.data();
    std::memcpy(key, &length, sizeof length);
    std::copy(stratum.begin(), stratum.end(), key + sizeof length);
    std::copy(cluster.begin(), cluster.end(), key + sizeof length + stratum.size());
    return unitKey_;
}

bool DesignSums::IsUnit(std::uint32_t unit, std::string_view stratum, std::string_view cluster) const noexcept {
    const std::string& key = unitIds_.Name(unit);
    std::uint32_t length = 0;
    std::memcpy(&length, key.data(), sizeof length);
    if (length != stratum.size() || key.size() != sizeof length + stratum.size() + cluster.size()) return false;
    const char* bytes = key.data() + sizeof length;
    return SameBytes(stratum.data(), bytes, stratum.size()) &&
           SameBytes(cluster.data(), bytes + stratum.size(), cluster.size());
}

std::uint32_t DesignSums::UnitId(std::string_view stratum, std::string_view key) {
    const std::uint32_t found = unitIds_.Find(key);
    if (found != NameIds::kNone) return found;
    const std::uint32_t stratumId = StratumId(stratum);
    const std::uint32_t id = unitIds_.Add(key);
    unitStratum_.push_back(stratumId);
    KeepUnitBlocks();
    ++strata_[stratumId].units;
    return id;
}

void DesignSums::KeepUnitBlocks() {
    // The lists of blocks of units before a Clear are kept, emptied, for the units after it.
    if (unitStratum_.size() > blockOf_.size()) blockOf_.emplace_back();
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
    if (lastUnit_ != UINT32_MAX && IsUnit(lastUnit_, stratum, cluster)) return lastUnit_;
    lastUnit_ = ClusterUnit(stratum, cluster);
    return lastUnit_;
}

std::uint32_t DesignSums::ClusterUnit(std::string_view stratum, std::string_view cluster) {
    if (stratum.size() > kRecentNameBytes || cluster.size() > kRecentNameBytes) {
        return UnitId(stratum, UnitKey(stratum, cluster));
    }
    const std::uint64_t stratumWord = NameWord(stratum);
    const std::uint64_t clusterWord = NameWord(cluster);
    const auto sizes = static_cast<std::uint32_t>(stratum.size() | cluster.size() << 4);
    std::uint64_t hash = (stratumWord * 0x9e3779b97f4a7c15ull) ^ (clusterWord * 0xc2b2ae3d27d4eb4full) ^ sizes;
    hash ^= hash >> 29;
    hash *= 0xbf58476d1ce4e5b9ull;
    if (recentUnits_.empty()) recentUnits_.assign(kRecentUnits, RecentUnit{0, 0, kNoSizes, 0});
    RecentUnit& slot = recentUnits_[hash >> 56];
    static_assert(kRecentUnits == 256);
    if (slot.sizes == sizes && slot.stratum == stratumWord && slot.cluster == clusterWord) return slot.unit;
    slot = {stratumWord, clusterWord, sizes, UnitId(stratum, UnitKey(stratum, cluster))};
    return slot.unit;
}

std::size_t DesignSums::BlockOffset(std::uint32_t domain, std::uint32_t unit) {
    const std::vector<std::size_t>& ofDomain = blockOf_[unit];
    if (domain < ofDomain.size() && ofDomain[domain] != kNoBlock) return ofDomain[domain];
    return static_cast<std::size_t>(Block(domain, unit) - blocks_.data());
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
        AddBlock(into, blocks_.data() + b * blockSize_, blockSize_);
    }
}

void DesignSums::AddNumerator(std::size_t family, std::size_t from, std::size_t to) {
    const std::size_t count = layout_.numerators[family];
    for (std::size_t at = familyOffset_[family]; at < blocks_.size(); at += blockSize_) {
        double* sums = blocks_.data() + at;
        sums[2 + to] += sums[2 + from];
        if (kind_ == PsuKind::Rows) {
            // Of values 0 or 1 never both 1 on a row, the sums of w² y and of w² y² add as the sums of w y do.
            double* squares = sums + 2 + count;
            squares[1 + 2 * to] += squares[1 + 2 * from];
            squares[2 + 2 * to] += squares[2 + 2 * from];
        }
    }
}

void DesignSums::AddUnitDomains(std::uint32_t unit, std::uint32_t first, std::uint32_t end, std::uint32_t to) {
    const auto held = [&] {
        const std::vector<std::size_t>& ofDomain = blockOf_[unit];
        for (std::uint32_t d = first; d < end && d < ofDomain.size(); ++d) {
            if (ofDomain[d] != kNoBlock) return true;
        }
        return false;
    };
    // A unit without sums in them has none in `to` either.
    if (!held()) return;
    // Made first: making it may move the others.
    double* into = Block(to, unit);
    const std::vector<std::size_t>& ofDomain = blockOf_[unit];
    for (std::uint32_t d = first; d < end && d < ofDomain.size(); ++d) {
        if (ofDomain[d] != kNoBlock) AddBlock(into, blocks_.data() + ofDomain[d], blockSize_);
    }
}

// A family the row does not enter adds zeros: the sums, never -0, are the same to the bit as without them.
void DesignSums::FillRowSums(double weight, const FamilyValues& row) {
    const double* values = row.values.data();
    double* out = rowSums_.data();
    const double weight2 = weight * weight;
    for (std::size_t f = 0; f < layout_.Families(); ++f) {
        const std::size_t count = layout_.numerators[f];
        double* sums = out + familyOffset_[f];
        const std::size_t size = (f + 1 < layout_.Families() ? familyOffset_[f + 1] : familyEnd_) - familyOffset_[f];
        if ((row.present & (std::uint64_t{1} << f)) == 0) {
            for (std::size_t i = 0; i < size; ++i) sums[i] = 0.0;
            continue;
        }
        const double* numerators = values + valueOffset_[f] + SumLayout::kValuesBeforeNumerators;
        sums[0] = weight;
        sums[1] = 1.0;
        for (std::size_t k = 0; k < count; ++k) sums[2 + k] = weight * numerators[k];
        double* squares = sums + 2 + count;
        squares[0] = weight2;
        for (std::size_t k = 0; k < count; ++k) {
            const double wy = weight2 * numerators[k];
            squares[1 + 2 * k] = wy;
            squares[2 + 2 * k] = wy * numerators[k];
        }
    }
}

void DesignSums::Add(std::span<const std::uint32_t> domains, std::uint32_t unit, double weight,
                     const FamilyValues& row) {
    if (!(weight > 0.0) || row.present == 0) return;
    const double* rowSums = rowSums_.data();
    if (kind_ == PsuKind::Clusters && row.weight == weight) {
        // Weighted already: the values are the block.
        rowSums = row.values.data();
    } else if (kind_ == PsuKind::Clusters) {
        // A clustered sample's block is the row's values weighted, its counts as they are.
        const double* values = row.values.data();
        Weigh(rowSums_.data(), values, weight, blockSize_);
        for (std::size_t offset : familyOffset_) rowSums_[offset + 1] = values[offset + 1];
    } else {
        FillRowSums(weight, row);
    }
    for (std::size_t first = 0; first < domains.size(); first += kMaxRowDomains) {
        // Every block made first: making one may move the others.
        std::size_t offsets[kMaxRowDomains];
        const std::size_t count = std::min(domains.size() - first, kMaxRowDomains);
        for (std::size_t d = 0; d < count; ++d) offsets[d] = BlockOffset(domains[first + d], unit);
        double* blocks = blocks_.data();
        for (std::size_t d = 0; d < count; ++d) AddBlock(blocks + offsets[d], rowSums, blockSize_);
    }
}

void DesignSums::Merge(const DesignSums& other, std::span<const std::uint32_t> domainOf) {
    // Other's units as these ones.
    std::vector<std::uint32_t> unitOf(other.unitStratum_.size());
    if (kind_ == PsuKind::Rows) {
        for (std::uint32_t s = 0; s < other.strata_.size(); ++s) {
            unitOf[s] = StratumId(other.stratumIds_.Name(s));
            strata_[unitOf[s]].units += other.strata_[s].units;
        }
    } else {
        for (std::uint32_t u = 0; u < other.unitIds_.Size(); ++u) {
            unitOf[u] = UnitId(other.stratumIds_.Name(other.unitStratum_[u]), other.unitIds_.Name(u));
        }
    }
    for (std::size_t b = 0; b < other.blockKeys_.size(); ++b) {
        const std::uint64_t key = other.blockKeys_[b];
        const std::uint32_t domain = domainOf[static_cast<std::uint32_t>(key >> 32)];
        const std::uint32_t unit = unitOf[static_cast<std::uint32_t>(key & 0xffffffffu)];
        AddBlock(Block(domain, unit), other.blocks_.data() + b * blockSize_, blockSize_);
    }
    lastUnit_ = UINT32_MAX;
}

void DesignSums::Clear() {
    // What was allocated stays for the sums that follow: a part's sums fill it again at once.
    stratumIds_.Clear();
    strata_.clear();
    unitIds_.Clear();
    unitStratum_.clear();
    lastUnit_ = UINT32_MAX;
    recentUnits_.clear();
    for (std::vector<std::size_t>& ofDomain : blockOf_) ofDomain.clear();
    blockKeys_.clear();
    blocks_.clear();
    domains_ = 0;
}

std::size_t DesignSums::Bytes() const noexcept {
    std::size_t bytes = blocks_.size() * sizeof(double) + blockKeys_.size() * sizeof(std::uint64_t);
    for (const std::vector<std::size_t>& ofDomain : blockOf_) bytes += ofDomain.size() * sizeof(std::size_t);
    return bytes + unitIds_.Size() * 64 + stratumIds_.Size() * 64;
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
