// fuzz_values.h - doubles and boolean slots drawn from fuzz input, weighted towards the values that break code.
#pragma once

#include "growth_calculator.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>

namespace somatrix::fuzz {

using Limits = std::numeric_limits<double>;

// The edges of IEEE doubles and of the calculator's own bounds and tables.
inline constexpr double kEdgeValues[] = {
    0.0, -0.0, Limits::quiet_NaN(), -Limits::quiet_NaN(), Limits::signaling_NaN(), Limits::infinity(),
    -Limits::infinity(), Limits::denorm_min(), -Limits::denorm_min(), Limits::min(), -Limits::min(),
    Limits::max(), -Limits::max(), 1e308, -1e308, 1e300, -1e300, 1e-300, 1e16, 2147483647.0, 2147483648.0,
    4294967296.0, 9.2233720368547758e18, -2147483649.0, 0.5, 1.0, -1.0, 0.01, -0.01, 0.00999, 0.8, -0.8,
    2.0, 5.0, 12.0, 23.5, 24.0, 24.5, 35.5, 36.0, 48.0, 156.0, 192.0, 200.0, 216.0, 239.5, 240.0, 4.09, 4.1, -4.09,
    0.41308, 1.36, 10000.0, -10000.0};

// One double: an edge value, one a few ulps from an edge, a plausible measurement or age, or raw bits.
inline double NextDouble(FuzzedDataProvider& data) {
    switch (data.ConsumeIntegralInRange<int>(0, 3)) {
        case 0:
            return kEdgeValues[data.ConsumeIntegralInRange<std::size_t>(0, std::size(kEdgeValues) - 1)];
        case 1: {
            double x = kEdgeValues[data.ConsumeIntegralInRange<std::size_t>(0, std::size(kEdgeValues) - 1)];
            const int steps = data.ConsumeIntegralInRange<int>(-4, 4);
            for (int i = 0; i < steps; ++i) x = std::nextafter(x, Limits::infinity());
            for (int i = 0; i > steps; --i) x = std::nextafter(x, -Limits::infinity());
            return x;
        }
        case 2:
            return data.ConsumeIntegralInRange<int>(-20, 300) + data.ConsumeIntegralInRange<int>(0, 64) / 64.0;
        default:
            return std::bit_cast<double>(data.ConsumeIntegral<std::uint64_t>());
    }
}

inline constexpr HostBool kEdgeSlots[] = {0u, 1u, 2u, 255u, 256u, 257u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFF00u,
                                          0xFFFFFFFFu};

// One 32-bit boolean slot, as the host may fill it.
inline HostBool NextSlot(FuzzedDataProvider& data) {
    if (data.ConsumeBool()) return kEdgeSlots[data.ConsumeIntegralInRange<std::size_t>(0, std::size(kEdgeSlots) - 1)];
    return data.ConsumeIntegral<HostBool>();
}

// The same or a different double, bit for bit: NaN is the same as any NaN.
inline bool SameResult(double a, double b) {
    return (std::isnan(a) && std::isnan(b)) || std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

}  // namespace somatrix::fuzz
