// csv_header.h - the first line of a delimited file, read as score and chart read it: the encoding checked,
// the delimiter found, the column names kept.
#pragma once

#include "csv_scanner.h"

#include <cstddef>
#include <string>
#include <vector>

namespace somatrix {

// A header longer than this is taken for a quote left open.
inline constexpr std::size_t kMaxHeaderBytes = 1 << 20;

struct CsvHeader {
    char delimiter = ',';
    std::vector<std::string> names;  // a name cut at the captured length ends in "..."
    CsvRecordEnd end;                // how the header line ended
};

// Reads the header through the scanner, which is left set to the delimiter; delimiter 0: the one the first
// line holds most. A fault of the file comes back as its message, naming the input as inputName and telling
// what to do with a UTF-8 copy in the words of command ("score", "chart"); empty on success.
std::string ReadCsvHeader(CsvScanner& scanner, const std::string& inputName, char delimiter, const char* command,
                          CsvHeader& header);

}  // namespace somatrix
