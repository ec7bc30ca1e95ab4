// kept_columns.h - the input columns --keep and --drop leave out of the output, and the header without them.
#pragma once

#include "output_buffer.h"
#include "row_loop.h"

#include <string>
#include <vector>

namespace somatrix {

// Marks in replacement the columns not written: those --drop names, or those --keep does not. A column is
// named as --age names one: by its name, exactly or else in any case if only one matches, or as '#3'.
// Returns the error, empty on success.
std::string ChooseDroppedColumns(const std::vector<std::string>& header, const std::vector<bool>& headerCut,
                                 const std::vector<std::string>& keep, const std::vector<std::string>& drop,
                                 Replacement& replacement);

// Writes the header's names without the dropped columns, separated by delimiter, each quoted where it
// holds a delimiter, a quote or a line break.
void WriteKeptHeader(const std::vector<std::string>& header, const Replacement& replacement, char delimiter,
                     OutputBuffer& output);

}  // namespace somatrix
