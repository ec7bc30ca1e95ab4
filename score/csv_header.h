// csv_header.h - the first line of a delimited file, read as score and chart read it: binary files and UTF-16
// refused, a byte-order mark and blank lines before the header passed over, the delimiter found, the names kept.
#pragma once

#include "csv_scanner.h"
#include "output_buffer.h"

#include <cstddef>
#include <string>
#include <vector>

namespace somatrix {

// A header longer than this is no header: a quote left open, or no delimited text.
inline constexpr std::size_t kMaxHeaderBytes = 1 << 20;

struct CsvHeader {
    char delimiter = ',';
    std::vector<std::string> names;  // a name cut at the captured length ends in "..."
    CsvRecordEnd end;                // how the header line ended
    bool byteOrderMark = false;      // the file starts with one; the scanner has passed it to its output
    std::vector<RecordTerminator> blankLinesBefore;  // the line ends of the blank lines before the header
};

// Reads the header through the scanner, which is left set to the delimiter; delimiter 0: the one the first
// line holds most. The line ends of blank lines before it go to output, the scanner's, as they come. A fault of the file comes back as its message, naming the input as inputName and telling
// what to do with a UTF-8 copy in the words of command ("score", "chart"); empty on success.
std::string ReadCsvHeader(CsvScanner& scanner, OutputBuffer& output, const std::string& inputName, char delimiter, const char* command,
                          CsvHeader& header);

}  // namespace somatrix
