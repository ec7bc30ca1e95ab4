// measure_units.cpp - length and weight units, with their exact definitions.
#include "measure_units.h"

#include "ascii_case.h"

namespace somatrix {
namespace {

// Turns a written unit name into the scaling that brings a measurement to cm or kg. FindUnit
// replaces a synonym by its short name, then searches the one table UnitsOf gives for the kind, so
// "lbs" finds nothing among lengths. The tables are constants with static lifetime, so the spans
// and pointers returned stay valid for the whole run.
constexpr MeasureUnit kLengthUnits[] = {
    {"cm", 0, 1.0},
    {"mm", -1, 1.0},
    {"m", 2, 1.0},
    {"in", 0, kCmPerInch},
};
constexpr MeasureUnit kWeightUnits[] = {
    {"kg", 0, 1.0},
    {"g", -3, 1.0},
    {"lb", 0, kKgPerPound},
};

struct UnitSynonym {
    std::string_view text;
    std::string_view unit;
};
// The words exports write for the units, in a header ("Weight (pounds)", "weight_kgs") or an option.
constexpr UnitSynonym kSynonyms[] = {
    {"inch", "in"},   {"inches", "in"}, {"lbs", "lb"},   {"pound", "lb"},      {"pounds", "lb"},
    {"kgs", "kg"},    {"kilogram", "kg"}, {"kilograms", "kg"}, {"gram", "g"},  {"grams", "g"},
    {"centimetre", "cm"}, {"centimetres", "cm"}, {"centimeter", "cm"}, {"centimeters", "cm"},
    {"millimetre", "mm"}, {"millimetres", "mm"}, {"millimeter", "mm"}, {"millimeters", "mm"},
};

}  // namespace

std::span<const MeasureUnit> UnitsOf(UnitKind kind) noexcept {
    switch (kind) {
    case UnitKind::Length:
        return kLengthUnits;
    case UnitKind::Weight:
        return kWeightUnits;
    case UnitKind::None:
        break;
    }
    return {};
}

const MeasureUnit* FindUnit(UnitKind kind, std::string_view text) noexcept {
    for (const UnitSynonym& synonym : kSynonyms) {
        // The loop needs no break: a replacement such as "lb" for "Pounds" is itself no synonym's
        // text, so later entries leave it alone.
        if (EqualsIgnoringCase(text, synonym.text)) text = synonym.unit;
    }
    for (const MeasureUnit& unit : UnitsOf(kind)) {
        if (EqualsIgnoringCase(text, unit.name)) return &unit;
    }
    return nullptr;
}

std::string_view UnitChoices(UnitKind kind) noexcept {
    return kind == UnitKind::Weight ? "kg, g or lb" : "cm, mm, m or in";
}

}  // namespace somatrix
