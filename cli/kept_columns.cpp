// kept_columns.cpp - choosing the input columns written, and writing the header of those.
#include "kept_columns.h"

#include "column_mapping.h"
#include "plain_text.h"
#include "quoted_text.h"

#include <charconv>

namespace somatrix {
namespace {

// The column a name or '#N' gives; an error where none or several do.
bool FindColumn(const std::vector<std::string>& header, const std::string& name, const char* option,
                std::size_t& column, std::string& error) {
    const std::string_view wanted = TrimSpaces(name);
    // Positions count from 1, so "#3" gives index 2, while "#0", "#2x" and a number past the last
    // column are errors. Text after '#' is never tried as a name, so a column called "#id" can be
    // chosen only by its position. A lone '#' is looked up as a name.
    if (wanted.size() > 1 && wanted[0] == '#') {
        unsigned long position = 0;
        const auto [end, fault] = std::from_chars(wanted.data() + 1, wanted.data() + wanted.size(), position);
        if (fault == std::errc{} && end == wanted.data() + wanted.size() && position >= 1 && position <= header.size()) {
            column = position - 1;
            return true;
        }
        error = std::string(option) + " " + Quoted(name) + ": the header has " + std::to_string(header.size()) +
                " columns, numbered from #1";
        return false;
    }
    std::vector<std::size_t> found;
    for (std::size_t c = 0; c < header.size(); ++c) {
        if (HeaderDisplayName(header[c]) == wanted) found.push_back(c);
    }
    // Normalised names are compared only when no displayed name matches exactly, so an exact match
    // is not made ambiguous by a column that differs only in what normalising removes.
    if (found.empty()) {
        const std::string normalised = NormaliseHeaderName(wanted);
        for (std::size_t c = 0; c < header.size(); ++c) {
            if (NormaliseHeaderName(header[c]) == normalised) found.push_back(c);
        }
    }
    if (found.size() == 1) {
        column = found[0];
        return true;
    }
    // Here found is empty or holds at least two entries, so found[1] exists whenever it is read.
    // Only the first two matches are named.
    error = found.empty() ? std::string(option) + ": no column named " + Quoted(name)
                          : std::string(option) + ": columns #" + std::to_string(found[0] + 1) + " and #" +
                                std::to_string(found[1] + 1) + " are both named " + Quoted(name) +
                                ": name one by its position, as '#" + std::to_string(found[0] + 1) + "'";
    return false;
}

// A name is quoted only if it holds the delimiter, a quote or a line break, any of which would
// otherwise be misread as the file's structure.
bool NeedsQuotes(std::string_view name, char delimiter) noexcept {
    for (char ch : name) {
        if (ch == delimiter || ch == '"' || ch == '\n' || ch == '\r') return true;
    }
    return false;
}

}  // namespace

// Returns the error, or an empty string on success. headerCut and replacement.replaced are indexed
// by column and need an entry for each header column. After an error replacement.replaced may
// already be marked for some columns, while dropped and firstKept are still untouched.
std::string ChooseDroppedColumns(const std::vector<std::string>& header, const std::vector<bool>& headerCut,
                                 const std::vector<std::string>& keep, const std::vector<std::string>& drop,
                                 Replacement& replacement) {
    if (keep.empty() && drop.empty()) return "";
    const bool keeping = !keep.empty();
    const char* option = keeping ? "--keep" : "--drop";
    // With --keep every column starts as dropped and the named ones are cleared; with --drop it is
    // the reverse. For columns a, b, c, "--keep b" gives true, false, true and "--drop b" gives
    // false, true, false. Naming a column twice changes nothing.
    std::vector<bool> dropped(header.size(), keeping);
    for (const std::string& name : keeping ? keep : drop) {
        std::size_t column = 0;
        std::string error;
        if (!FindColumn(header, name, option, column, error)) return error;
        dropped[column] = !keeping;
    }
    std::size_t firstKept = header.size();
    // Runs from the last column to the first, so the value left is the lowest kept index.
    // Decrementing inside the test keeps the unsigned counter from wrapping at zero. If nothing is
    // kept, the value stays at header.size().
    for (std::size_t c = header.size(); c-- > 0;) {
        if (!dropped[c]) firstKept = c;
    }
    if (firstKept == header.size()) return std::string(option) + " leaves none of the file's columns to write";
    for (std::size_t c = 0; c < header.size(); ++c) {
        if (!dropped[c]) {
            // The header is written again from its names, and a name cut short cannot be.
            if (headerCut[c]) {
                return std::string(option) + ": the name of column #" + std::to_string(c + 1) +
                       " is too long to be written again (over 256 bytes)";
            }
            continue;
        }
        // Tested before the mark below is set, because afterwards a score column and a dropped one
        // would look the same in this vector.
        if (replacement.replaced[c]) {
            return std::string(option) + ": column #" + std::to_string(c + 1) +
                   " is a score column that --replace writes in place";
        }
        replacement.replaced[c] = true;
    }
    replacement.dropped = std::move(dropped);
    replacement.firstKept = firstKept;
    return "";
}

// Writes the kept names with delimiters between them and no line ending, which is left to the
// caller.
void WriteKeptHeader(const std::vector<std::string>& header, const Replacement& replacement, char delimiter,
                     OutputBuffer& output) {
    // A flag is used because column 0 may itself be dropped, so the index cannot tell whether a
    // delimiter is due.
    bool first = true;
    for (std::size_t c = 0; c < header.size(); ++c) {
        if (replacement.Dropped(c)) continue;
        if (!first) output.Put(delimiter);
        first = false;
        const std::string& name = header[c];
        if (!NeedsQuotes(name, delimiter)) {
            output.Write(name);
            continue;
        }
        output.Put('"');
        for (char ch : name) {
            // A quote inside a quoted name is doubled: a"b is written as "a""b".
            if (ch == '"') output.Put('"');
            output.Put(ch);
        }
        output.Put('"');
    }
}

}  // namespace somatrix
