// evaluate_line.h - one formula to one line of output: the result, an empty line, or #VALUE! and a message.
#pragma once

#include "growth_calculator.h"

#include <cstddef>
#include <string_view>

namespace somatrix::cli {

class ResultWriter;

// Writes the line's result to output. A line that is not a valid call writes #VALUE! and reports the
// fault on standard error as "somatrix: <place> <number>: <fault>"; returns false for such a line.
bool EvaluateLine(std::string_view line, const GrowthCalculator& calculator, ResultWriter& output,
                  const char* place, std::size_t number);

}  // namespace somatrix::cli
