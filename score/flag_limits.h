// flag_limits.h - limits of a plausible score that --flag-limits sets for a measure in place of its own.
#pragma once

#include "biv_flags.h"
#include "growth_calculator.h"

#include <string>
#include <string_view>
#include <vector>

namespace somatrix {

struct FlagLimit {
    BivMeasure measure;
    BivCutOffs cutOffs;  // flagged strictly below low or strictly above high
};

// The measure a flag column's name gives, with or without its "Biv", in any case: WhoWtHtBiv, whowtht, WtBiv.
bool FindFlagMeasure(std::string_view name, BivMeasure& measure) noexcept;

// The flag column of the measure, for messages: "WhoWtHtBiv".
const char* FlagColumnName(BivMeasure measure) noexcept;

// Reads "MEASURE=LOW,HIGH" into limits (a later one for the same measure replaces the earlier). Returns the
// error, empty on success.
std::string ReadFlagLimit(std::string_view text, std::vector<FlagLimit>& limits);

// -1 below the limits, 1 above, 0 between; InvalidZ, no flag, where z is no score (InvalidZ or NaN).
inline double FlagCellWithin(BivCutOffs cutOffs, double z) noexcept {
    if (!(z > InvalidZ)) return InvalidZ;
    if (z < cutOffs.low) return kBivLow;
    if (z > cutOffs.high) return kBivHigh;
    return kBivPlausible;
}

}  // namespace somatrix
