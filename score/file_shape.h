// file_shape.h - what a delimited file's first bytes tell of its shape: the delimiter, the decimal mark.
#pragma once

#include <string_view>

namespace somatrix {

// The delimiter of the header line: whichever of ',', ';', tab and '|' it holds most often outside quotes
// (',' on a tie, or when it holds none).
char DetectDelimiter(std::string_view firstBytes) noexcept;

// The decimal mark of the rows that follow the header, in a file whose delimiter is not a comma: ','
// where more numbers outside quotes have a comma between digits (16,2) than a point (16.2), else '.'.
// A mark before exactly three digits, after at most three (13,500), could be a thousands separator
// and does not count.
char DetectDecimalMark(std::string_view rows, char delimiter) noexcept;

// What a file that is no text is, by its first bytes: "an Excel workbook (.xlsx) or another zip archive",
// an .xls, a Stata .dta, an SPSS .sav; null for anything else.
const char* BinaryFileKind(std::string_view firstBytes) noexcept;

// "comma", "semicolon", "tab", "vertical-bar", for messages and --columns.
const char* DelimiterName(char delimiter) noexcept;

}  // namespace somatrix
