// measure_units.h - the units a measurement column may be in, and how each becomes the worksheet functions' cm or kg.
#pragma once

#include "operation_inputs.h"

#include <span>
#include <string_view>

namespace somatrix {

// 1 in = 2.54 cm (kCmPerInch, operation_inputs.h) and 1 lb = 0.45359237 kg, the exact definitions. The
// worksheet function KgFromLb keeps its 2.2 lb to the kg for the sheets that use it; nothing here does.
inline constexpr double kKgPerPound = 0.45359237;

enum class UnitKind { None, Length, Weight };

struct MeasureUnit {
    std::string_view name;  // as an option and a header name take it: "cm", "lb"
    int powerOfTen;         // a metric unit: the decimal is scaled before it is rounded (mm: -1)
    double factor;          // any other: multiplied once after reading (in: 2.54)
};

// The units of a kind, the worksheet functions' own (cm, kg) first; none for UnitKind::None.
std::span<const MeasureUnit> UnitsOf(UnitKind kind) noexcept;

// The unit of a kind named by text (case-insensitive; "inches", "lbs", "pounds", "kgs", "grams" too); null if none.
const MeasureUnit* FindUnit(UnitKind kind, std::string_view text) noexcept;

// "cm, mm, m or in": the names an option takes, for a message.
std::string_view UnitChoices(UnitKind kind) noexcept;

}  // namespace somatrix
