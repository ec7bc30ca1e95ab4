// worksheet_functions.cpp - the lookup of a worksheet function by name.
//
// A new worksheet function is its operation (declared in calc/growth_calculator.h, defined in the file of its
// family there), a new row at the end of WorksheetFunctionTable (calc/worksheet_functions.h),
// Row<&GrowthCalculator::Name>(...), whose type text, argument count, call and ordinal follow from the
// operation's signature and the row's place, and its worked examples in tests/worked_examples.txt, at least
// one accepted and one rejected (tests/eval/table_examples_test.cpp fails without them, and where an
// argument's range does not hold at them). The add-in's forwarders (xll/worksheet_exports.h/.cpp) and both export files (xll/somatrix.def,
// xll/somatrix64.def) are written from this table by xll/make_exports.cpp and checked in, because the
// cross builds compile them; after changing a row, rewrite them with
//     cmake --build --preset release --target rewrite_exports
// The release tests regenerate them and fail if the checked-in files differ by one byte.
#include "worksheet_functions.h"

#include "ascii_case.h"

#include <array>
#include <cstdint>

namespace somatrix {
namespace {

// A name folded to lower case and packed into three words (the longest names, WhoLenHtPercentile and the
// like, take 18 letters), so that a lookup compares each function's name in one step whatever its length:
// a sheet names its functions in a mixed order, and a scan of names letter by letter mispredicts on every one.
inline constexpr std::size_t kNameKeyWords = 3;
struct NameKey {
    std::uint64_t words[kNameKeyWords] = {};
    friend constexpr bool operator==(const NameKey&, const NameKey&) = default;
};
constexpr std::size_t kMaxNameLength = kNameKeyWords * sizeof(std::uint64_t);

// False for a name too long to be any function's. Names hold no '\0', so keys of different lengths differ.
constexpr bool MakeNameKey(const char* name, std::size_t length, NameKey& key) noexcept {
    if (length > kMaxNameLength) return false;
    key = {};
    for (std::size_t i = 0; i < length; ++i) {
        const std::uint64_t byte = static_cast<unsigned char>(AsciiLower(name[i]));
        std::uint64_t& word = key.words[i / sizeof(std::uint64_t)];
        word |= byte << (8 * (i % sizeof(std::uint64_t)));
    }
    return true;
}

constexpr std::size_t NameLength(const char* name) noexcept {
    std::size_t length = 0;
    while (name[length] != '\0') ++length;
    return length;
}

constexpr std::array<NameKey, std::size(WorksheetFunctionTable)> kNameKeys = [] {
    std::array<NameKey, std::size(WorksheetFunctionTable)> keys{};
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const char* name = WorksheetFunctionTable[i].name;
        if (!MakeNameKey(name, NameLength(name), keys[i])) throw "a function name longer than a key holds";
    }
    return keys;
}();

}  // namespace

const WorksheetFunction* FindWorksheetFunction(const char* name, std::size_t length) noexcept {
    NameKey key;
    if (!MakeNameKey(name, length, key)) return nullptr;
    for (std::size_t i = 0; i < kNameKeys.size(); ++i) {
        if (kNameKeys[i] == key) return &WorksheetFunctionTable[i];
    }
    return nullptr;
}

}  // namespace somatrix
