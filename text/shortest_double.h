// shortest_double.h - a finite double as the shortest text that reads back to it, laid out as to_chars does.
#pragma once

#include <cstddef>

namespace somatrix {

// Longest text WriteShortestDouble writes: -2.2250738585072014e-308.
inline constexpr std::size_t kMaxShortestDoubleText = 24;

// Writes value, finite, into buffer (at least kMaxShortestDoubleText characters) and returns the length.
// The digits are the fewest that read back to value, the closest to it where several do (ties to an
// even last digit); the layout is the shorter of fixed and d.ddde+XX, fixed on a tie, a whole number in
// fixed layout written exactly: byte for byte what std::to_chars(first, last, value) writes.
std::size_t WriteShortestDouble(double value, char* buffer) noexcept;

}  // namespace somatrix
