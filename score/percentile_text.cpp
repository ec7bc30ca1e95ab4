// percentile_text.cpp - percentiles formatted once each.
#include "percentile_text.h"

#include <bit>
#include <cstring>

namespace somatrix {

PercentileText::PercentileText() : entries_(kTenthsOfPercent + 1) {}

std::size_t PercentileText::Format(double value, char* buffer) {
    if (!(value >= 0.0 && value <= 100.0)) return FormatNumber(value, buffer);
    // Several doubles can share a tenth (60.7 and 60.699999999999996); the entry holds the last one seen.
    Entry& entry = entries_[static_cast<std::size_t>(value * 10.0 + 0.5)];
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
    if (entry.length == 0 || entry.valueBits != bits) {
        entry.length = FormatNumber(value, entry.text);
        entry.valueBits = bits;
    }
    std::memcpy(buffer, entry.text, kMaxNumberText);  // a fixed size copies without a call
    return entry.length;
}

}  // namespace somatrix
