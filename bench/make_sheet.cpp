// make_sheet.cpp - somatrix_sheet: writes a sheet of typical formulas, or a cohort CSV file, for timing
// `somatrix eval` and `somatrix score` on inputs of any length.
#include "sheet_cells.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

namespace somatrix::bench {
namespace {

constexpr unsigned kSeed = 20000;
constexpr std::size_t kCellsPerFunction = 4096;  // drawn once, then used in turn
constexpr std::size_t kRecordsDrawn = 65536;

// Numbers as a sheet holds them: ages to a tenth of a month, measurements to two decimals, the LMS
// parameters of the bare transforms to nine significant digits as the published tables give them.
void PrintArgument(std::FILE* out, const WorksheetFunction& function, int index, const WorksheetValue& value) {
    if (ArgumentKindOf(function, index) == ArgumentKind::Boolean) {
        std::fputs(value.flag ? "TRUE" : "FALSE", out);
    } else if (std::string_view(function.arguments[index].name) == "ageMonths") {
        std::fprintf(out, "%.1f", value.number);
    } else if (std::string_view(function.name).find("LMS") != std::string_view::npos && index > 0) {
        std::fprintf(out, "%.9g", value.number);
    } else {
        std::fprintf(out, "%.2f", value.number);
    }
}

int WriteFormulas(std::size_t lines) {
    std::vector<SheetCells> sheets;
    for (const WorksheetFunction& function : WorksheetFunctionTable) {
        sheets.push_back(DrawSheetCells(function.name, kCellsPerFunction, kSeed + sheets.size(), kSheetRejectedShare));
    }
    const std::size_t functions = WorksheetFunctionTable.size();
    std::vector<std::size_t> used(functions, 0);
    unsigned pick = kSeed;
    for (std::size_t line = 0; line < lines; ++line) {
        pick = pick * 1103515245u + 12345u;  // the functions in a mixed order, the same every time
        const std::size_t f = (pick >> 16) % functions;
        const WorksheetFunction& function = WorksheetFunctionTable[f];
        const CellArguments& cell = sheets[f].cells[used[f]++ % kCellsPerFunction];
        std::fputs(function.name, stdout);
        std::fputc('(', stdout);
        for (int i = 0; i < function.argumentCount; ++i) {
            if (i > 0) std::fputs(", ", stdout);
            PrintArgument(stdout, function, i, cell[i]);
        }
        std::fputs(")\n", stdout);
    }
    return 0;
}

int WriteCohort(std::size_t rows) {
    const std::vector<ChildRecord> records = DrawChildRecords(kRecordsDrawn, kSeed);
    std::fputs("id,sex,age,height,length,weight,head,bmi,sbp,dbp,hr,rr\n", stdout);
    for (std::size_t row = 0; row < rows; ++row) {
        const ChildRecord& r = records[row % records.size()];
        std::printf("%zu,%c,%.1f,%.1f,%.1f,%.2f,%.1f,%.2f,%.0f,%.0f,%.0f,%.0f\n", row + 1, r.isMale ? 'M' : 'F',
                    r.ageMonths, r.heightCm, r.lengthCm, r.weightKg, r.headCm, r.bmi, r.systolicMmHg,
                    r.diastolicMmHg, r.heartRate, r.respRate);
    }
    return 0;
}

}  // namespace
}  // namespace somatrix::bench

int main(int argc, char** argv) {
    if (argc == 3) {
        char* end = nullptr;
        const unsigned long long count = std::strtoull(argv[2], &end, 10);
        if (end != argv[2] && *end == '\0') {
            if (std::strcmp(argv[1], "formulas") == 0) return somatrix::bench::WriteFormulas(count);
            if (std::strcmp(argv[1], "cohort") == 0) return somatrix::bench::WriteCohort(count);
        }
    }
    std::fputs("usage: somatrix_sheet formulas LINES | cohort ROWS   (written to standard output)\n", stderr);
    return 2;
}
