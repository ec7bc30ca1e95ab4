// number_text.h - a result as text: the shortest digits that read back to the same double.
#pragma once

#include <cstddef>

namespace somatrix {

// Longest text FormatNumber writes, terminating zero not included.
inline constexpr std::size_t kMaxNumberText = 24;

// Writes the shortest text that reads back to the same double ("72.8", "-10000", "nan", "inf",
// "-inf") into buffer, which holds at least kMaxNumberText characters; returns the length.
std::size_t FormatNumber(double value, char* buffer) noexcept;

}  // namespace somatrix
