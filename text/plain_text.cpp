// plain_text.cpp - trimming, the byte-order mark, and UTF-16 recognised.
#include "plain_text.h"

namespace somatrix {
namespace {

constexpr std::string_view kUtf16LittleEndianMark = "\xFF\xFE";
constexpr std::string_view kUtf16BigEndianMark = "\xFE\xFF";
// A NUL in this many of the first bytes is not UTF-8 text anyone saved.
constexpr std::size_t kUtf16ProbeBytes = 64;

}  // namespace

std::string_view WithoutByteOrderMark(std::string_view text) noexcept {
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    return text;
}

bool LooksLikeUtf16(std::string_view firstBytes) noexcept {
    if (firstBytes.starts_with(kUtf16LittleEndianMark) || firstBytes.starts_with(kUtf16BigEndianMark)) return true;
    const std::string_view probe = firstBytes.substr(0, kUtf16ProbeBytes);
    if (probe.size() < 2) return false;
    // "h\0e\0" or "\0h\0e": NUL in every other byte of a pair.
    std::size_t evenNuls = 0;
    std::size_t oddNuls = 0;
    for (std::size_t i = 0; i < probe.size(); ++i) {
        if (probe[i] == '\0') ++(i % 2 == 0 ? evenNuls : oddNuls);
    }
    const std::size_t pairs = probe.size() / 2;
    return evenNuls * 2 >= pairs || oddNuls * 2 >= pairs;
}

}  // namespace somatrix
