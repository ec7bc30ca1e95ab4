// scored_table.h - the header and records of a comma-separated file without quotes, with cells by column name.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <sstream>
#include <string>
#include <vector>

namespace somatrix {

struct ScoredTable {
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> records;

    explicit ScoredTable(const std::string& csv) {
        std::istringstream in(csv);
        std::string line;
        std::getline(in, line);
        header = Fields(line);
        while (std::getline(in, line)) records.push_back(Fields(line));
    }

    static std::vector<std::string> Fields(const std::string& line) {
        std::vector<std::string> fields(1);
        for (char ch : line) {
            if (ch == ',') {
                fields.emplace_back();
            } else {
                fields.back() += ch;
            }
        }
        return fields;
    }

    bool Has(const std::string& name) const {
        for (const std::string& field : header) {
            if (field == name) return true;
        }
        return false;
    }

    // The index of column name; a test failure if there is none.
    std::size_t Index(const std::string& name) const {
        for (std::size_t c = 0; c < header.size(); ++c) {
            if (header[c] == name) return c;
        }
        ADD_FAILURE() << "no column " << name;
        return 0;
    }

    // The cell of column name in record r; "(none)" when there is no such column.
    std::string Cell(std::size_t r, const std::string& name) const {
        for (std::size_t c = 0; c < header.size(); ++c) {
            if (header[c] == name) return c < records.at(r).size() ? records.at(r)[c] : "";
        }
        return "(none)";
    }
};

}  // namespace somatrix
