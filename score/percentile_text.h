// percentile_text.h - the text of percentiles, formatted once for each of the few values they can take.
#pragma once

#include "formula.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace somatrix {

// A percentile is a probability rounded to three decimals times 100: at most 1001 doubles near the
// tenths from 0 to 100. Formatting is the dearest step of a row, so each one's text is kept after its
// first use. The text is always FormatNumber's own.
class PercentileText {
public:
    PercentileText();

    // As FormatNumber(value, buffer); buffer holds kMaxNumberText characters.
    std::size_t Format(double value, char* buffer);

private:
    static constexpr int kTenthsOfPercent = 1000;

    struct Entry {
        std::uint64_t valueBits = 0;
        std::size_t length = 0;  // 0: nothing kept yet
        char text[kMaxNumberText] = {};
    };
    std::vector<Entry> entries_;
};

}  // namespace somatrix
