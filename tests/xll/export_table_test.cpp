// export_table_test.cpp - the add-in's .def files export every worksheet function under its plain name
// and ordinal, and on 32-bit map it to the stdcall symbol its arguments give.
#include "worksheet_functions.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace somatrix::test {
namespace {

struct DefExport {
    std::string internal;
    int ordinal = 0;
};

// "Name=Internal @N" or "Name @N" lines after EXPORTS.
std::map<std::string, DefExport> ReadExports(const std::string& path) {
    std::ifstream file(path);
    EXPECT_TRUE(file) << path;
    std::map<std::string, DefExport> exports;
    std::string line;
    bool inExports = false;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == ';') continue;
        if (line == "EXPORTS") {
            inExports = true;
            continue;
        }
        if (!inExports) continue;
        std::istringstream fields(line);
        std::string name, ordinal;
        fields >> name >> ordinal;
        DefExport entry;
        const std::size_t equals = name.find('=');
        entry.internal = equals == std::string::npos ? name : name.substr(equals + 1);
        name = name.substr(0, equals);
        entry.ordinal = ordinal.size() > 1 && ordinal[0] == '@' ? std::stoi(ordinal.substr(1)) : 0;
        exports[name] = entry;
    }
    return exports;
}

// A double takes 8 bytes of the argument stack, a boolean one 4-byte slot.
int ArgumentBytes(const char* typeText) {
    int bytes = 0;
    for (const char* letter = typeText + 2; *letter != '\0'; ++letter) bytes += *letter == 'A' ? 4 : 8;
    return bytes;
}

const std::map<std::string, int> kLifecycleOrdinals = {
    {"xlAddInManagerInfo", 18}, {"xlAutoClose", 19}, {"xlAutoOpen", 20}};

TEST(ExportTable, ThirtyTwoBitExportsMapPlainNamesToStdcallSymbols) {
    const auto exports = ReadExports(SOMATRIX_SOURCE_DIR "/xll/somatrix.def");
    ASSERT_EQ(exports.size(), 20u);
    for (const WorksheetFunction& function : WorksheetFunctionTable) {
        ASSERT_TRUE(exports.count(function.name)) << function.name;
        const DefExport& entry = exports.at(function.name);
        EXPECT_EQ(entry.ordinal, function.ordinal) << function.name;
        EXPECT_EQ(entry.internal, std::string(function.name) + "@" + std::to_string(ArgumentBytes(function.typeText)));
    }
    for (const auto& [name, ordinal] : kLifecycleOrdinals) {
        ASSERT_TRUE(exports.count(name)) << name;
        EXPECT_EQ(exports.at(name).ordinal, ordinal) << name;
    }
    EXPECT_EQ(exports.at("xlAddInManagerInfo").internal, "xlAddInManagerInfo@4");
}

TEST(ExportTable, SixtyFourBitExportsArePlainNamesWithTheSameOrdinals) {
    const auto exports = ReadExports(SOMATRIX_SOURCE_DIR "/xll/somatrix64.def");
    ASSERT_EQ(exports.size(), 20u);
    for (const WorksheetFunction& function : WorksheetFunctionTable) {
        ASSERT_TRUE(exports.count(function.name)) << function.name;
        EXPECT_EQ(exports.at(function.name).ordinal, function.ordinal) << function.name;
        EXPECT_EQ(exports.at(function.name).internal, function.name);
    }
    for (const auto& [name, ordinal] : kLifecycleOrdinals) {
        ASSERT_TRUE(exports.count(name)) << name;
        EXPECT_EQ(exports.at(name).ordinal, ordinal) << name;
    }
}

}  // namespace
}  // namespace somatrix::test
