// published_lms_file.h - reads one of the CDC's published LMS files in calc/tables/data/cdc: per row the
// sex, the key (age in months or length in cm), L, M, S and the published percentile curves P3 ... P97.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace somatrix {

struct PublishedCurve {
    int percentile;  // 3 for P3
    double value;    // the measurement on that curve
};

struct PublishedRow {
    bool isMale;
    double key;
    double L, M, S;
    std::vector<PublishedCurve> curves;
};

// The Z-score of each published curve, Φ⁻¹(percentile / 100), computed to 20 digits elsewhere.
inline double ZOfPercentile(int percentile) {
    switch (percentile) {
        case 3: return -1.8807936081512509389;
        case 5: return -1.6448536269514727149;
        case 10: return -1.281551565544600467;
        case 25: return -0.6744897501960817432;
        case 50: return 0.0;
        case 75: return 0.6744897501960817432;
        case 85: return 1.0364333894937895797;
        case 90: return 1.281551565544600467;
        case 95: return 1.6448536269514727149;
        case 97: return 1.8807936081512509389;
    }
    ADD_FAILURE() << "no Z-score for P" << percentile;
    return 0.0;
}

inline std::vector<std::string> SplitCsvLine(std::string line) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> fields;
    std::stringstream stream(line);
    std::string field;
    while (std::getline(stream, field, ',')) fields.push_back(field);
    return fields;
}

// The columns named P and a number are the curves; the infant files' Pub and Diff columns are not read.
inline std::vector<PublishedRow> ReadPublishedLmsFile(const std::string& name) {
    std::vector<PublishedRow> rows;
    std::ifstream file(std::string(SOMATRIX_CDC_DATA_DIR) + "/" + name);
    std::string line;
    if (!std::getline(file, line)) {
        ADD_FAILURE() << "cannot read " << name;
        return rows;
    }
    const std::vector<std::string> header = SplitCsvLine(line);
    std::vector<std::pair<std::size_t, int>> curveColumns;
    for (std::size_t i = 5; i < header.size(); ++i) {
        const std::string& h = header[i];
        if (h.size() > 1 && h[0] == 'P' && h.find_first_not_of("0123456789", 1) == std::string::npos) {
            curveColumns.emplace_back(i, std::atoi(h.c_str() + 1));
        }
    }
    while (std::getline(file, line)) {
        const std::vector<std::string> f = SplitCsvLine(line);
        // Some files repeat the header before the girls' rows.
        if (f.size() < header.size() || f[0] == header[0]) continue;
        PublishedRow row{f[0] == "1", std::strtod(f[1].c_str(), nullptr), std::strtod(f[2].c_str(), nullptr),
                         std::strtod(f[3].c_str(), nullptr), std::strtod(f[4].c_str(), nullptr), {}};
        for (const auto& [column, percentile] : curveColumns) {
            row.curves.push_back({percentile, std::strtod(f[column].c_str(), nullptr)});
        }
        rows.push_back(row);
    }
    return rows;
}

}  // namespace somatrix
