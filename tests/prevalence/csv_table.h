// csv_table.h - a small CSV file read into rows of named fields, for comparing tables.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace somatrix {

using CsvRow = std::map<std::string, std::string>;

// Fields split at commas outside double quotes, "" inside quotes read as one quote; the first line names them.
inline std::vector<std::string> SplitCsvLine(const std::string& line) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char ch = line[i];
        if (quoted) {
            if (ch == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                fields.back() += '"';
                ++i;
            } else if (ch == '"') {
                quoted = false;
            } else {
                fields.back() += ch;
            }
        } else if (ch == '"') {
            quoted = true;
        } else if (ch == ',') {
            fields.emplace_back();
        } else if (ch != '\r') {
            fields.back() += ch;
        }
    }
    return fields;
}

inline std::vector<CsvRow> ReadCsvTable(const std::string& text) {
    std::vector<CsvRow> rows;
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::vector<std::string> fields = SplitCsvLine(text.substr(start, end - start));
        start = end + 1;
        if (names.empty()) {
            names = fields;
            continue;
        }
        CsvRow row;
        for (std::size_t i = 0; i < names.size() && i < fields.size(); ++i) row[names[i]] = fields[i];
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace somatrix
