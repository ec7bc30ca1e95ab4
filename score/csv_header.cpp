// csv_header.cpp - the header of a visit file, its faults told before any row is read.
#include "csv_header.h"

#include "file_shape.h"
#include "plain_text.h"

namespace somatrix {
namespace {

// The bytes after the blank lines they start with.
std::string_view SkipBlankLines(std::string_view bytes) noexcept {
    const std::size_t first = bytes.find_first_not_of("\r\n");
    // substr throws when its start is past the end, so bytes that are nothing but line ends have
    // to give an empty view here.
    return first == std::string_view::npos ? std::string_view{} : bytes.substr(first);
}

std::string_view TerminatorText(RecordTerminator terminator) noexcept {
    switch (terminator) {
    case RecordTerminator::Lf:
        return "\n";
    case RecordTerminator::CrLf:
        return "\r\n";
    case RecordTerminator::Cr:
        return "\r";
    case RecordTerminator::None:
        break;
    }
    return "";
}

}  // namespace

// Both format checks come before PassThrough and Next, so a refused file has had none of its bytes
// written. On success the header's text is in output but its own line end is not:
// header.end.terminator tells the caller which one to write.
std::string ReadCsvHeader(CsvScanner& scanner, OutputBuffer& output, const std::string& inputName, char delimiter, const char* command,
                          CsvHeader& header) {
    const std::string_view firstBytes = scanner.Peek();
    if (const char* kind = BinaryFileKind(firstBytes)) {
        return inputName + " is " + kind + ", not a delimited text file: save it as CSV UTF-8 (in a spreadsheet, as " +
               "\"CSV UTF-8\") and " + command + " that file";
    }
    if (LooksLikeUtf16(firstBytes)) {
        return inputName + " is UTF-16 text: save it as UTF-8 (in a spreadsheet, as \"CSV UTF-8\") and " + command +
               " that file";
    }
    // The mark goes to the output as it came, and is no part of the first name: '"sex"' after it is quoted.
    header.byteOrderMark = firstBytes.starts_with(kByteOrderMark);
    // The scanner must move past the mark before the next Peek, else the mark would be part of the
    // first line and of the first name.
    if (header.byteOrderMark) scanner.PassThrough(kByteOrderMark.size());
    header.delimiter = delimiter != 0 ? delimiter : DetectDelimiter(SkipBlankLines(scanner.Peek()));
    scanner.SetDelimiter(header.delimiter);
    // Capturing everything and the byte limit both stay in force after the return, so the caller
    // has to choose its columns and limit anew for the rows.
    scanner.CaptureAllColumns();
    scanner.LimitRecordBytes(kMaxHeaderBytes);
    header.blankLinesBefore.clear();
    bool headerRead = false;
    while ((headerRead = scanner.Next(header.end)) && header.end.blank && header.end.fieldCount == 1) {
        header.blankLinesBefore.push_back(header.end.terminator);
        // Next leaves the line end of a record unwritten, so each blank line's own is put back
        // here, in order.
        output.Write(TerminatorText(header.end.terminator));
    }
    if (!headerRead) {
        // Next also returns false when reading fails, so this is asked first, or an unreadable
        // file would be reported as empty.
        if (scanner.ReadFailed()) return "cannot read " + inputName;
        return inputName + (header.blankLinesBefore.empty() ? " is empty" : " holds only blank lines") +
               ": the first line must name the columns";
    }
    if (header.end.tooLong) {
        // A record cut off for its length returns before unclosedQuote is set, so the scanner's
        // own quote state is asked as well.
        return "the header of " + inputName + " is over 1 MiB without a line end" +
               (header.end.unclosedQuote || scanner.InQuotes() ? ", inside a quoted field: is a quote left open?"
                                                              : ": is it a delimited text file?");
    }
    if (header.end.unclosedQuote) return "the header of " + inputName + " does not end: is a quote left open?";
    header.names.clear();
    header.names.reserve(scanner.CapturedCount());
    for (std::size_t c = 0; c < scanner.CapturedCount(); ++c) {
        // The captured text is a view into the scanner, which the next record clears, so the name
        // is copied.
        const CapturedField& field = scanner.Captured(c);
        // A cut name must match no option and no alias.
        header.names.emplace_back(field.text);
        if (field.truncated) header.names.back() += "...";
    }
    return "";
}

}  // namespace somatrix
