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

// Reads each .def file into a map from exported name to internal symbol and ordinal, then holds it
// against WorksheetFunctionTable and the lifecycle entries. Each test first compares the number of
// exports, then looks up every expected name, so an export that is extra fails as well as one that
// is absent. The 32-bit test also checks the symbols twice, once as computed from the arguments
// and once against a fixed list.
struct DefExport {
    std::string internal;
    int ordinal = 0;
};

// "Name=Internal @N" or "Name @N" lines after EXPORTS.
std::map<std::string, DefExport> ReadExports(const std::string& path) {
    std::ifstream file(path);
    // This failure does not stop the test; an unreadable file gives an empty map, which the size
    // assertion in the calling test then rejects.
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
        // Anything before the EXPORTS line, such as a LIBRARY statement, is no export and is
        // passed over.
        if (!inExports) continue;
        std::istringstream fields(line);
        std::string name, ordinal;
        // Fields split at whitespace, so "F=F@8 @3" gives the name "F=F@8" and the ordinal "@3";
        // the "=" must have no spaces around it.
        fields >> name >> ordinal;
        DefExport entry;
        const std::size_t equals = name.find('=');
        // The internal symbol is cut out before the name is shortened, since both come from the
        // same text. Without "=" the export is its own symbol.
        entry.internal = equals == std::string::npos ? name : name.substr(equals + 1);
        name = name.substr(0, equals);
        // An entry with no "@N" gets 0, which matches none of the lifecycle ordinals.
        entry.ordinal = ordinal.size() > 1 && ordinal[0] == '@' ? std::stoi(ordinal.substr(1)) : 0;
        // A repeated name overwrites the earlier entry, so the map's size counts distinct names.
        exports[name] = entry;
    }
    return exports;
}

// The 32-bit symbols of the seventeen as the host has always bound them: a double takes 8 bytes of the
// argument stack, a boolean one 4-byte slot.
const std::map<std::string, std::string> kFirstSymbols = {
    {"PctFromZ", "PctFromZ@8"},         {"CmFromIn", "CmFromIn@8"},         {"KgFromLb", "KgFromLb@8"},
    {"BmiCompute", "BmiCompute@16"},    {"BmiPercentile", "BmiPercentile@20"}, {"HtPercentile", "HtPercentile@20"},
    {"LenPercentile", "LenPercentile@20"}, {"WtPercentile", "WtPercentile@20"}, {"OFCPercentile", "OFCPercentile@20"},
    {"BmiZ", "BmiZ@20"},                {"HtZ", "HtZ@20"},                  {"HRZ", "HRZ@16"},
    {"RRZ", "RRZ@16"},                  {"BPZ", "BPZ@32"},                  {"ZFromVLMS", "ZFromVLMS@32"},
    {"VFromZLMS", "VFromZLMS@32"},      {"BPI", "BPI@28"}};

// Entry points that the host itself calls, kept apart from the worksheet functions; both tests add
// their number to the expected size.
const std::map<std::string, int> kLifecycleOrdinals = {
    {"xlAddInManagerInfo", 18}, {"xlAutoClose", 19}, {"xlAutoOpen", 20}};

TEST(ExportTable, ThirtyTwoBitExportsMapPlainNamesToStdcallSymbols) {
    const auto exports = ReadExports(SOMATRIX_SOURCE_DIR "/xll/somatrix.def");
    ASSERT_EQ(exports.size(), WorksheetFunctionTable.size() + kLifecycleOrdinals.size());
    for (const WorksheetFunction& function : WorksheetFunctionTable) {
        ASSERT_TRUE(exports.count(function.name)) << function.name;
        const DefExport& entry = exports.at(function.name);
        EXPECT_EQ(entry.ordinal, function.ordinal) << function.name;
        // A stdcall symbol ends in the bytes of its arguments: two doubles and a boolean take 8 +
        // 8 + 4, hence "@20".
        EXPECT_EQ(entry.internal, std::string(function.name) + "@" + std::to_string(ArgumentBytes(function)));
    }
    for (const auto& [name, ordinal] : kLifecycleOrdinals) {
        ASSERT_TRUE(exports.count(name)) << name;
        EXPECT_EQ(exports.at(name).ordinal, ordinal) << name;
    }
    // It takes one pointer, 4 bytes on 32-bit.
    EXPECT_EQ(exports.at("xlAddInManagerInfo").internal, "xlAddInManagerInfo@4");
    ASSERT_EQ(kFirstSymbols.size(), static_cast<std::size_t>(kFirstFunctionCount));
    // Literal symbols do not depend on ArgumentBytes, so a mistake in the argument table that also
    // reached the .def file would still show here.
    for (const auto& [name, symbol] : kFirstSymbols) {
        ASSERT_TRUE(exports.count(name)) << name;
        EXPECT_EQ(exports.at(name).internal, symbol);
    }
}

TEST(ExportTable, SixtyFourBitExportsArePlainNamesWithTheSameOrdinals) {
    const auto exports = ReadExports(SOMATRIX_SOURCE_DIR "/xll/somatrix64.def");
    ASSERT_EQ(exports.size(), WorksheetFunctionTable.size() + kLifecycleOrdinals.size());
    for (const WorksheetFunction& function : WorksheetFunctionTable) {
        ASSERT_TRUE(exports.count(function.name)) << function.name;
        EXPECT_EQ(exports.at(function.name).ordinal, function.ordinal) << function.name;
        // The 64-bit calling convention adds no byte count to a symbol, so the internal name is
        // the plain one.
        EXPECT_EQ(exports.at(function.name).internal, function.name);
    }
    for (const auto& [name, ordinal] : kLifecycleOrdinals) {
        ASSERT_TRUE(exports.count(name)) << name;
        EXPECT_EQ(exports.at(name).ordinal, ordinal) << name;
    }
}

}  // namespace
}  // namespace somatrix::test
