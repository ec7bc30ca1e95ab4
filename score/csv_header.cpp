// csv_header.cpp - the header of a visit file, its faults told before any row is read.
#include "csv_header.h"

#include "file_shape.h"
#include "plain_text.h"

namespace somatrix {

std::string ReadCsvHeader(CsvScanner& scanner, const std::string& inputName, char delimiter, const char* command,
                          CsvHeader& header) {
    const std::string_view firstBytes = scanner.Peek();
    if (LooksLikeUtf16(firstBytes)) {
        return inputName + " is UTF-16 text: save it as UTF-8 (in a spreadsheet, as \"CSV UTF-8\") and " + command +
               " that file";
    }
    header.delimiter = delimiter != 0 ? delimiter : DetectDelimiter(WithoutByteOrderMark(firstBytes));
    scanner.SetDelimiter(header.delimiter);
    scanner.CaptureAllColumns();
    scanner.LimitRecordBytes(kMaxHeaderBytes);
    if (!scanner.Next(header.end)) {
        if (scanner.ReadFailed()) return "cannot read " + inputName;
        return inputName + " is empty: the first line must name the columns";
    }
    if (header.end.blank) return "the first line of " + inputName + " is empty: it must name the columns";
    if (header.end.tooLong || header.end.unclosedQuote) {
        return "the header of " + inputName + " does not end: is a quote left open?";
    }
    header.names.clear();
    header.names.reserve(scanner.CapturedCount());
    for (std::size_t c = 0; c < scanner.CapturedCount(); ++c) {
        const CapturedField& field = scanner.Captured(c);
        // A cut name must match no option and no alias.
        header.names.emplace_back(field.text);
        if (field.truncated) header.names.back() += "...";
    }
    return "";
}

}  // namespace somatrix
