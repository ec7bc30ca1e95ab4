// field_values.h - reading the value of one CSV field: a measurement, a sex code.
#pragma once

#include "growth_calculator.h"

#include <string_view>

namespace somatrix {

// The field without the spaces and tabs around it; an empty result means the value is missing.
std::string_view TrimField(std::string_view field) noexcept;

// A finite decimal number (12, -0.5, .5, 1e-3, +7). False for anything else: text, a decimal comma,
// nan, inf, a value beyond the range of a double.
bool ReadNumber(std::string_view text, double& value) noexcept;

// Sex codes, case-insensitive: M/F, male/female, boy/girl, 1/2 (the CDC coding), TRUE/FALSE.
// TRUE is male, as the worksheet functions take it.
bool ReadSexCode(std::string_view text, HostBool& isMale) noexcept;

}  // namespace somatrix
