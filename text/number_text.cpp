// number_text.cpp - a result as the shortest text that reads back to the same double.
#include "number_text.h"
#include "shortest_double.h"

#include <cmath>
#include <cstring>

namespace somatrix {

static_assert(kMaxShortestDoubleText <= kMaxNumberText);

std::size_t FormatNumber(double value, char* buffer) noexcept {
    // The sign of a NaN means nothing here: always "nan".
    if (std::isnan(value)) {
        std::memcpy(buffer, "nan", 3);
        return 3;
    }
    if (std::isinf(value)) {
        if (value < 0) {
            std::memcpy(buffer, "-inf", 4);
            return 4;
        }
        std::memcpy(buffer, "inf", 3);
        return 3;
    }
    return WriteShortestDouble(value, buffer);
}

}  // namespace somatrix
