// design_sums.h - the running sums that design-based estimates of shares and means are computed from, for
// a stratified sample of clusters drawn with replacement: for every domain (a group of the rows) and every
// primary sampling unit, sums of weights and of weighted values. No row is kept, so memory is bounded by
// the domains times the units. Sums of two parts of a file merge.
#pragma once

#include "name_ids.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace somatrix {

// What is summed for each domain: families of estimates, each the rows where its variable is known (the
// denominator) and some values on those rows (numerators: 0 or 1 for a share, the value for a mean).
struct SumLayout {
    std::vector<std::size_t> numerators;  // by family

    std::size_t Families() const noexcept { return numerators.size(); }
    // Where family f's values start in FamilyValues::values; with f = Families(), how many there are.
    std::size_t ValueOffset(std::size_t family) const noexcept {
        std::size_t offset = 0;
        for (std::size_t f = 0; f < family; ++f) offset += kValuesBeforeNumerators + numerators[f];
        return offset;
    }
    // A family's values begin with its weight and count before weighting.
    static constexpr std::size_t kValuesBeforeNumerators = 2;
    // FamilyValues::values holds the families' values and zeros after them to a whole number of steps, so
    // that the loops over a row's sums have no remainder.
    static constexpr std::size_t kValueStep = 4;
    std::size_t ValueSlots() const noexcept {
        return (ValueOffset(Families()) + kValueStep - 1) / kValueStep * kValueStep;
    }
};

// How the rows were sampled. Without a cluster column every row is its own primary sampling unit; without
// strata the whole sample is one stratum; without weights every row weighs 1.
enum class PsuKind { Rows, Clusters };

// One row's values for the families: which families it enters (bit f of present), and for each family, one
// after the other, 1 and 1 where the row enters it (its weight and count before weighting), then its
// numerators' values; zeros for a family it does not enter. Times the row's weight, the count left as it is,
// they are the sums the row adds to a unit of a clustered sample. Where weight is not 1 they are so already:
// every value but the counts is times weight.
struct FamilyValues {
    std::uint64_t present = 0;
    double weight = 1.0;
    std::vector<double> values;  // SumLayout::ValueSlots() of them
};

class DesignSums {
public:
    DesignSums(SumLayout layout, PsuKind kind);

    const SumLayout& Layout() const noexcept { return layout_; }
    PsuKind Kind() const noexcept { return kind_; }

    // Registers a row of the sample in its stratum and cluster (the cluster is ignored for PsuKind::Rows)
    // and returns its unit, to add its values with. Clusters of the same name in two strata are two
    // units. Every row of the sample is registered, those outside every domain too: a stratum's units
    // are all of the sample's.
    std::uint32_t Register(std::string_view stratum, std::string_view cluster);

    // Adds a row of weight w > 0 to each of domains, in its unit. A weight of 0 adds nothing. For
    // PsuKind::Rows the row's values are not weighted (row.weight 1); for PsuKind::Clusters they may be
    // weighted by w already (row.weight w), the sums a unit gains as they are.
    void Add(std::span<const std::uint32_t> domains, std::uint32_t unit, double weight, const FamilyValues& row);

    // A domain's sums in a unit (made where new, zero), for PsuKind::Clusters: what a row adds to them is its
    // values weighted (see Add), which a caller may add itself. Valid until another block is made.
    double* UnitBlock(std::uint32_t domain, std::uint32_t unit) {
        // Found, or made (which may move blocks_), before blocks_ is read.
        const std::size_t offset = BlockOffset(domain, unit);
        return blocks_.data() + offset;
    }

    // Adds the sums of domain `from` in every unit to those of domain `to`: a domain made of others.
    void AddDomain(std::uint32_t from, std::uint32_t to);
    // Adds numerator `from`'s sums of a family to numerator `to`'s, in every block: a numerator that is the sum
    // of others (0 or 1 each on a row, never both 1).
    void AddNumerator(std::size_t family, std::size_t from, std::size_t to);
    // Adds a unit's sums of the domains from first to before end to its sums of domain `to` (not one of them):
    // a domain whose rows of the unit are those of these domains.
    void AddUnitDomains(std::uint32_t unit, std::uint32_t first, std::uint32_t end, std::uint32_t to);
    // The units registered (for PsuKind::Rows, the strata).
    std::size_t Units() const noexcept { return unitStratum_.size(); }

    // Adds other's sums; domainOf maps other's domains to these ones.
    void Merge(const DesignSums& other, std::span<const std::uint32_t> domainOf);
    // Forgets every name and sum, as newly made, keeping the memory they took for the next ones.
    void Clear();
    // What the sums and names held take in memory, roughly; what was kept after a Clear is not counted.
    std::size_t Bytes() const noexcept;

    // What the estimates read.
    struct UnitSums {
        std::uint32_t unit;
        const double* sums;  // Block layout: see BlockSize
    };
    std::size_t Strata() const noexcept { return strata_.size(); }
    std::uint32_t StratumOfUnit(std::uint32_t unit) const noexcept { return unitStratum_[unit]; }
    // Units of the stratum (for PsuKind::Rows, its rows).
    std::uint64_t UnitsInStratum(std::uint32_t stratum) const noexcept { return strata_[stratum].units; }
    // The units (for PsuKind::Rows, the strata) a domain has sums for, in no particular order.
    std::vector<UnitSums> DomainSums(std::uint32_t domain) const;
    std::uint32_t Domains() const noexcept;

    // Inside a block, per family from FamilyOffset(f): X (the sum of weights), N (rows of weight > 0), then
    // Y_k (the sum of weight times value) for each numerator; with PsuKind::Rows further XX (the sum of
    // squared weights), then for each numerator XY_k (the sum of w² y) and YY_k (of w² y²).
    std::size_t FamilyOffset(std::size_t family) const noexcept { return familyOffset_[family]; }
    std::size_t BlockSize() const noexcept { return blockSize_; }

private:
    struct Stratum {
        std::uint64_t units = 0;  // clusters, or for PsuKind::Rows rows
    };
    double* Block(std::uint32_t domain, std::uint32_t unit);
    // Where Block is in blocks_: looked up only, where it is made already.
    std::size_t BlockOffset(std::uint32_t domain, std::uint32_t unit);
    // The domains whose blocks Add finds at a time.
    static constexpr std::size_t kMaxRowDomains = 64;
    std::uint32_t StratumId(std::string_view name);
    // The unit of a cluster in a stratum, registered where new; key is UnitKey's.
    std::uint32_t UnitId(std::string_view stratum, std::string_view key);
    // What names a unit: the stratum's length in four bytes, the stratum, the cluster. Clusters of the same
    // name in two strata are two keys; no two pairs give the same key.
    std::string_view UnitKey(std::string_view stratum, std::string_view cluster);
    // Whether a unit is the cluster in the stratum.
    bool IsUnit(std::uint32_t unit, std::string_view stratum, std::string_view cluster) const noexcept;
    // Gives a new unit its list of blocks.
    void KeepUnitBlocks();
    // For PsuKind::Rows, a row's sums laid out as a block: what Add adds to each of the row's domains.
    void FillRowSums(double weight, const FamilyValues& row);

    SumLayout layout_;
    PsuKind kind_;
    std::vector<std::size_t> familyOffset_;
    std::vector<std::size_t> valueOffset_;  // the layout's, by family
    std::size_t blockSize_ = 0;  // the families' sums, then zeros to a whole number of steps
    std::size_t familyEnd_ = 0;  // where the families' sums end

    NameIds stratumIds_;
    std::vector<Stratum> strata_;
    NameIds unitIds_;        // by UnitKey
    std::string unitKey_;    // scratch of UnitKey
    std::vector<std::uint32_t> unitStratum_;
    // The last row's unit, as most files keep a cluster's rows together; for PsuKind::Rows its stratum.
    std::string lastStratum_;  // for PsuKind::Rows
    std::uint32_t lastUnit_ = UINT32_MAX;
    // Units found lately by their stratum's and cluster's names of up to 8 bytes each, in slots by a hash of
    // them, for files whose clusters' rows come interleaved: found so without a key made or a table searched.
    struct RecentUnit {
        std::uint64_t stratum;
        std::uint64_t cluster;
        std::uint32_t sizes;  // the stratum's size, and the cluster's times 16; kNoSizes: empty
        std::uint32_t unit;
    };
    static constexpr std::size_t kRecentUnits = 256;
    static constexpr std::uint32_t kNoSizes = UINT32_MAX;
    std::vector<RecentUnit> recentUnits_;
    std::uint32_t ClusterUnit(std::string_view stratum, std::string_view cluster);

    // By unit, then domain: the offset of the block in blocks_, or kNoBlock.
    std::vector<std::vector<std::size_t>> blockOf_;
    std::vector<std::uint64_t> blockKeys_;  // domain << 32 | unit, by block
    std::vector<double> blocks_;
    std::uint32_t domains_ = 0;
    std::vector<double> rowSums_;  // scratch of Add: a row's sums, as a block
};

}  // namespace somatrix
