// shortest_double.cpp - a finite double as its shortest round-trip digits (Schubfach) in to_chars' layout.
#include "shortest_double.h"

#include "ten_powers.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace somatrix {
namespace {

// The first eight characters are put together in a 64-bit word, the first in the lowest byte, and stored as
// the word: the order in memory of a little-endian machine, which every target is.
static_assert(std::endian::native == std::endian::little);

constexpr int kFractionBits = 52;
constexpr std::uint64_t kHiddenBit = std::uint64_t{1} << kFractionBits;
constexpr std::uint64_t kFractionMask = kHiddenBit - 1;
constexpr int kExponentMask = 0x7ff;
// value = significand * 2^(biased exponent - kExponentOffset), significand with its hidden bit.
constexpr int kExponentOffset = 1075;

// Every decimal of a double has at most 17 digits.
constexpr int kMaxDigits = 17;
constexpr std::uint64_t kHundredMillion = 100000000;
// '0' in every byte of a word of characters.
constexpr std::uint64_t kZeroCharacters = 0x3030303030303030;
// The largest exponent (of the first digit) whose fixed layout puts the point inside the first eight
// characters, where the fraction layout places it in one word.
constexpr int kMaxWordPointExponent = 6;

// 10^0 to 10^19, every power of ten a 64-bit integer holds.
constexpr std::array<std::uint64_t, 20> kWholeTenPowers = [] {
    std::array<std::uint64_t, 20> powers{};
    std::uint64_t power = 1;
    for (auto& entry : powers) {
        entry = power;
        power *= 10;
    }
    return powers;
}();

// "00" to "99", for the exponent of the scientific layout.
constexpr std::array<char, 200> kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[2 * i] = static_cast<char>('0' + i / 10);
        pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

// Fixed-point logarithms, exact over every exponent a double has: make_ten_powers.py checks them against
// exact arithmetic.
int FloorLog10TwoPower(int q) { return static_cast<int>((std::int64_t{q} * 661971961083) >> 41); }

int FloorLog10ThreeQuartersTwoPower(int q) {
    return static_cast<int>((std::int64_t{q} * 661971961083 - 274743187321) >> 41);
}

int FloorLog2TenPower(int e) { return static_cast<int>((std::int64_t{e} * 913124641741) >> 38); }

struct Wide {
    std::uint64_t high;
    std::uint64_t low;
};

Wide Multiply(std::uint64_t a, std::uint64_t b) {
#ifdef __SIZEOF_INT128__
    // The compiler's 128-bit integer is an extension, used where it exists and said to be one.
    __extension__ using Product = unsigned __int128;
    const Product product = static_cast<Product>(a) * b;
    return {static_cast<std::uint64_t>(product >> 64), static_cast<std::uint64_t>(product)};
#else
    const std::uint64_t a0 = a & 0xffffffff, a1 = a >> 32, b0 = b & 0xffffffff, b1 = b >> 32;
    const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    const std::uint64_t middle = (p00 >> 32) + (p01 & 0xffffffff) + (p10 & 0xffffffff);
    return {p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32), (middle << 32) | (p00 & 0xffffffff)};
#endif
}

// floor(power * scaled / 2^128), its lowest bit set when anything was cut off: rounding to odd keeps
// every comparison with an even number exact. power exceeds 10^e by less than one unit of its 128th
// bit, an error far below the distance of any such product from a whole number (Schubfach's bound, met
// with two bits to spare over its 126-bit powers).
std::uint64_t MultiplyRoundToOdd(const TenPower& power, std::uint64_t scaled) {
    const Wide low = Multiply(power.low, scaled);
    const Wide high = Multiply(power.high, scaled);
    const std::uint64_t middle = high.low + low.high;
    const std::uint64_t top = high.high + (middle < low.high ? 1 : 0);
    return top | (middle != 0 ? 1 : 0);
}

int DigitCount(std::uint64_t digits) {
    // 1233 / 4096 is log10(2) to four places: an estimate that is exact or one short.
    const int estimate = ((64 - std::countl_zero(digits | 1)) * 1233) >> 12;
    return estimate + (digits >= kWholeTenPowers[estimate] ? 1 : 0);
}

struct Decimal {
    std::uint64_t digits;
    int exponent;  // value = digits * 10^exponent
    int count;     // of digits, which is below 10^count and not below 10^(count - 1)
};

// The decimal with the fewest digits inside the interval that reads back to significand * 2^q, the
// closest to it where several are, ties to an even last digit.
[[gnu::always_inline]] inline Decimal ShortestDecimal(std::uint64_t significand, int q, bool closer_below) {
    // Four times the value and its rounding boundaries, in units of 2^(q-2).
    const std::uint64_t centre = significand << 2;
    const std::uint64_t below = centre - (closer_below ? 1 : 2);
    const std::uint64_t above = centre + 2;
    // An even significand reads back from its boundaries too (reading rounds half to even).
    const std::uint64_t excluded = significand & 1;

    const int k = closer_below ? FloorLog10ThreeQuartersTwoPower(q) : FloorLog10TwoPower(q);
    const TenPower& power = kTenPowers[-k - kMinTenExponent];
    const int shift = q + FloorLog2TenPower(-k) + 1;
    // The three, times 10^-k, with two fraction bits.
    const std::uint64_t centre_scaled = MultiplyRoundToOdd(power, centre << shift);
    const std::uint64_t lowest = MultiplyRoundToOdd(power, below << shift) + excluded;
    const std::uint64_t highest = MultiplyRoundToOdd(power, above << shift) - excluded;

    const std::uint64_t digits = centre_scaled >> 2;
    // One digit fewer: at most one multiple of 10^(k+1) fits in the interval.
    const std::uint64_t tens = digits / 10;
    const bool tens_down_inside = lowest <= 40 * tens;
    const bool tens_up_inside = 40 * tens + 40 <= highest;
    // Branches, not selections: a predicted branch lets the digits be written before the comparisons are done.
    if (tens_down_inside != tens_up_inside) {
        const std::uint64_t chosen = tens_up_inside ? tens + 1 : tens;
        return {chosen, k + 1, DigitCount(chosen)};
    }
    const bool down_inside = lowest <= 4 * digits;
    const bool up_inside = 4 * digits + 4 <= highest;
    if (down_inside != up_inside) {
        const std::uint64_t chosen = up_inside ? digits + 1 : digits;
        return {chosen, k, DigitCount(chosen)};
    }
    const std::uint64_t middle = 4 * digits + 2;
    const bool round_up = centre_scaled > middle || (centre_scaled == middle && (digits & 1) != 0);
    const std::uint64_t chosen = round_up ? digits + 1 : digits;
    return {chosen, k, DigitCount(chosen)};
}

void StoreWord(std::uint64_t word, char* out) { std::memcpy(out, &word, sizeof word); }

// The two characters of value, below 100, as they stand in memory.
std::uint64_t DigitPair(std::uint32_t value) {
    std::uint16_t pair;
    std::memcpy(&pair, &kDigitPairs[2 * value], sizeof pair);
    return pair;
}

// "0000" to "9999": four digits a load, which costs fewer instructions than any way of working them out.
constexpr std::size_t kDigitQuadCount = 10000;
constexpr std::array<char, 4 * kDigitQuadCount> kDigitQuads = [] {
    std::array<char, 4 * kDigitQuadCount> quads{};
    for (std::size_t i = 0; i < kDigitQuadCount; ++i) {
        quads[4 * i] = static_cast<char>('0' + i / 1000);
        quads[4 * i + 1] = static_cast<char>('0' + i / 100 % 10);
        quads[4 * i + 2] = static_cast<char>('0' + i / 10 % 10);
        quads[4 * i + 3] = static_cast<char>('0' + i % 10);
    }
    return quads;
}();

// The four characters of value, below 10^4, as they stand in memory.
std::uint64_t DigitQuad(std::uint32_t value) {
    std::uint32_t quad;
    std::memcpy(&quad, &kDigitQuads[4 * value], sizeof quad);
    return quad;
}

// Writes value, below 10^17, as exactly 17 digits (leading zeros where it has fewer) at out; returns the first
// eight as a word in memory order. The parts are divided out of value side by side, not one out of the
// other, and the 17 characters go out in three stores.
[[gnu::always_inline]] inline std::uint64_t WriteSeventeenDigits(std::uint64_t value, char* out) {
    constexpr std::uint32_t kTenThousand = 10000;
    const std::uint64_t upper = value / kHundredMillion;
    const std::uint64_t first = value / (kHundredMillion * kHundredMillion);
    const auto lower = static_cast<std::uint32_t>(value - upper * kHundredMillion);
    const auto middle = static_cast<std::uint32_t>(upper - first * kHundredMillion);
    const std::uint64_t second_to_fifth = DigitQuad(middle / kTenThousand);
    const std::uint64_t sixth_to_ninth = DigitQuad(middle % kTenThousand);
    const std::uint64_t tenth_to_thirteenth = DigitQuad(lower / kTenThousand);
    const std::uint64_t last_four = DigitQuad(lower % kTenThousand);
    const std::uint64_t head = ('0' + first) | (second_to_fifth << 8) | (sixth_to_ninth << 40);
    StoreWord(head, out);
    StoreWord((sixth_to_ninth >> 24) | (tenth_to_thirteenth << 8) | (last_four << 40), out + 8);
    out[16] = static_cast<char>(last_four >> 24);
    return head;
}

// The trailing zeros of value, not 0. Nearly every result has none (a shortest decimal of 16 or 17 digits
// never has): then the loop's one test is all it costs.
int TrailingZeros(std::uint64_t value) {
    int zeros = 0;
    while (value % 10 == 0) {
        value /= 10;
        ++zeros;
    }
    return zeros;
}

// The lowest count bytes of a word, count from 1 to 8.
constexpr std::uint64_t LowBytes(int count) { return ~std::uint64_t{0} >> (64 - 8 * count); }

// Writes the last count digits of value (count at most 17, leading zeros where it has fewer) at out.
void WriteDigits(std::uint64_t value, int count, char* out) {
    char digits[kMaxDigits];
    WriteSeventeenDigits(value, digits);
    std::memcpy(out, digits + kMaxDigits - count, static_cast<std::size_t>(count));
}

// significand * 2^q, q > 0, below 10^22, written exactly as a whole number; returns the length.
std::size_t WriteWholeNumber(std::uint64_t significand, int q, char* buffer) {
    constexpr std::uint64_t kBillion = 1000000000;
    constexpr int kBillionDigits = 9;
    const Wide value = Multiply(significand, std::uint64_t{1} << q);
    // Divide the three 32-bit limbs by 10^9: the quotient (above 2^53 / 10^9, below 10^13) fits 64 bits, the
    // remainder is the last nine digits.
    const std::uint64_t limbs[3] = {value.high, value.low >> 32, value.low & 0xffffffff};
    std::uint64_t quotient = 0;
    std::uint64_t remainder = 0;
    for (std::uint64_t limb : limbs) {
        const std::uint64_t current = (remainder << 32) | limb;
        quotient = (quotient << 32) | (current / kBillion);
        remainder = current % kBillion;
    }
    const int count = DigitCount(quotient);
    WriteDigits(quotient, count, buffer);
    WriteDigits(remainder, kBillionDigits, buffer + count);
    return static_cast<std::size_t>(count + kBillionDigits);
}

// Where the fraction layout puts the characters of its first word, for one exponent (of the first digit):
// first word = (head & kept) | fixed | ((head << shift) & moved), head the first eight digits, and every
// later digit moved by shift.
struct PointPlacement {
    std::uint64_t kept;   // the digits before the point
    std::uint64_t fixed;  // the point, and below one the "0." and zeros ahead of the digits
    std::uint64_t moved;  // the digits after the point (below one, the first digits)
    int shift;            // bits
};

constexpr int kMinFractionExponent = -4;  // 0.0001234: to_chars' fixed layout goes no further down
// From here up "0.00ddd" is never longer than d.dde-03.
constexpr int kMinShortFractionExponent = -3;

// For exponent 0 to kMaxWordPointExponent the point follows exponent + 1 digits; below, "0." and
// -exponent - 1 zeros come first.
constexpr std::array<PointPlacement, kMaxWordPointExponent - kMinFractionExponent + 1> kPointPlacements = [] {
    std::array<PointPlacement, kMaxWordPointExponent - kMinFractionExponent + 1> placements{};
    for (int exponent = kMinFractionExponent; exponent <= kMaxWordPointExponent; ++exponent) {
        PointPlacement& placement = placements[static_cast<std::size_t>(exponent - kMinFractionExponent)];
        if (exponent >= 0) {
            placement = {LowBytes(exponent + 1), std::uint64_t{'.'} << (8 * (exponent + 1)), ~LowBytes(exponent + 2),
                         8};
        } else {
            const int leading = 1 - exponent;  // "0." and the zeros
            const std::uint64_t zeros = kZeroCharacters & LowBytes(leading);
            placement = {0, (zeros & ~(std::uint64_t{0xff} << 8)) | (std::uint64_t{'.'} << 8), ~LowBytes(leading),
                         8 * leading};
        }
    }
    return placements;
}();

// Writes the 17 digits of value (10^16 to 10^17) with their point placed for exponent (kMinFractionExponent to
// kMaxWordPointExponent): the digits written where the point and the leading characters move them, then the
// first eight characters made in one word over them.
[[gnu::always_inline]] inline void WriteFraction(std::uint64_t value, int exponent, char* buffer) {
    const PointPlacement& placement = kPointPlacements[static_cast<std::size_t>(exponent - kMinFractionExponent)];
    const int shift = placement.shift;
    const std::uint64_t head = WriteSeventeenDigits(value, buffer + shift / 8);
    StoreWord((head & placement.kept) | placement.fixed | ((head << shift) & placement.moved), buffer);
}

// Writes d.ddde+XX (d e+XX for one digit) of the 17 digits of value, digits of them significant; returns the
// length.
std::size_t WriteScientific(std::uint64_t value, int digits, int exponent, char* buffer) {
    WriteFraction(value, 0, buffer);
    const int at = digits > 1 ? digits + 1 : 1;
    const int magnitude = exponent < 0 ? -exponent : exponent;
    const int hundreds = magnitude / 100;
    const std::uint64_t pair = DigitPair(static_cast<std::uint32_t>(magnitude - 100 * hundreds));
    const std::uint32_t mark = std::uint32_t{'e'} | (std::uint32_t(exponent < 0 ? '-' : '+') << 8);
    // e+XX, or e+XXX from 100: four characters and a fifth, stored whether or not it is one of them.
    const std::uint64_t two = mark | (pair << 16);
    const std::uint64_t three = mark | (std::uint64_t('0' + hundreds) << 16) | (pair << 24);
    const std::uint64_t suffix = hundreds > 0 ? three : two;
    const auto first_four = static_cast<std::uint32_t>(suffix);
    std::memcpy(buffer + at, &first_four, sizeof first_four);
    buffer[at + 4] = static_cast<char>(suffix >> 32);
    return static_cast<std::size_t>(at + 4 + (hundreds > 0 ? 1 : 0));
}

// Writes decimal in the shorter of fixed and scientific layout, fixed on a tie.
[[gnu::always_inline]] inline std::size_t WriteLayout(Decimal decimal, std::uint64_t significand, int q, char* buffer) {
    // The digits moved to the front of 17: the first is never a zero, and what follows the last significant
    // one is zeros.
    const std::uint64_t value = decimal.digits * kWholeTenPowers[static_cast<std::size_t>(kMaxDigits - decimal.count)];
    const int digits = decimal.count - TrailingZeros(decimal.digits);
    const int exponent = decimal.exponent + decimal.count - 1;  // of the first digit
    // The point inside the first eight characters, or after "0." and up to two zeros: the fixed layout is the
    // shorter, and the lengths need not be compared.
    if (static_cast<unsigned>(exponent - kMinShortFractionExponent) <=
            static_cast<unsigned>(kMaxWordPointExponent - kMinShortFractionExponent) &&
        exponent < digits - 1) {
        WriteFraction(value, exponent, buffer);
        return static_cast<std::size_t>(digits + 1 + (exponent < 0 ? -exponent : 0));
    }
    const int scientific_length = digits + (digits > 1 ? 1 : 0) + (exponent <= -100 || exponent >= 100 ? 5 : 4);
    const bool whole = exponent >= digits - 1;
    const int fixed_length = exponent < 0 ? digits + 1 - exponent : whole ? exponent + 1 : digits + 1;

    if (fixed_length > scientific_length) return WriteScientific(value, digits, exponent, buffer);
    if (!whole && exponent <= kMaxWordPointExponent) {
        WriteFraction(value, exponent, buffer);
    } else if (whole) {
        // A whole number: written exactly, as printf("%.0f") would, not rounded to the digits. Below 2^53
        // (q <= 0) it has at most 16 digits, the zeros after the significant ones among the 17.
        if (q > 0) return WriteWholeNumber(significand, q, buffer);
        WriteSeventeenDigits(value, buffer);
    } else {
        // The point after the eighth digit or later: the digits one place on, then the whole part moved back.
        WriteSeventeenDigits(value, buffer + 1);
        std::memmove(buffer, buffer + 1, static_cast<std::size_t>(exponent + 1));
        buffer[exponent + 1] = '.';
    }
    return static_cast<std::size_t>(fixed_length);
}

// WriteLayout for the rare cases, kept out of the common one.
[[gnu::noinline]] std::size_t WriteLayoutOutOfLine(Decimal decimal, std::uint64_t significand, int q, char* buffer) {
    return WriteLayout(decimal, significand, q, buffer);
}

// The shortest decimal of a power of two whose interval is closer below (every normal one but the smallest):
// rare among results, kept out of the common case.
[[gnu::noinline]] Decimal ShortestDecimalCloserBelow(std::uint64_t significand, int q) {
    return ShortestDecimal(significand, q, true);
}

// The shortest decimal of significand * 2^q.
[[gnu::always_inline]] inline Decimal DecimalOf(std::uint64_t significand, int q, bool closer_below) {
    // Whether significand * 2^q is a whole number below 2^53, tested without a branch between the tests: a
    // value's magnitude says nothing of the one written before it.
    const auto fraction_length = static_cast<unsigned>(-q);
    const std::uint64_t below_point = (std::uint64_t{1} << (fraction_length & 63)) - 1;
    if ((fraction_length <= kFractionBits) & ((significand & below_point) == 0)) {
        // A whole number below 2^53: its own digits are the shortest, no other fits in its interval.
        const std::uint64_t whole = significand >> fraction_length;
        return {whole, 0, DigitCount(whole)};
    }
    if (closer_below) [[unlikely]] return ShortestDecimalCloserBelow(significand, q);
    return ShortestDecimal(significand, q, false);
}

// Writes zero or a subnormal; returns the length.
[[gnu::noinline]] std::size_t WriteZeroOrSubnormal(std::uint64_t fraction, char* buffer) {
    if (fraction == 0) {
        buffer[0] = '0';
        return 1;
    }
    constexpr int kSubnormalQ = 1 - kExponentOffset;
    return WriteLayoutOutOfLine(ShortestDecimal(fraction, kSubnormalQ, false), fraction, kSubnormalQ, buffer);
}

}  // namespace

std::size_t WriteShortestDouble(double value, char* buffer) noexcept {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    // The minus written always, and kept only for a negative value: the sign is no branch.
    buffer[0] = '-';
    const auto sign = static_cast<std::size_t>(bits >> 63);
    const std::uint64_t fraction = bits & kFractionMask;
    const int biased_exponent = static_cast<int>(bits >> kFractionBits) & kExponentMask;
    if (biased_exponent == 0) [[unlikely]] return sign + WriteZeroOrSubnormal(fraction, buffer + sign);
    const std::uint64_t significand = fraction | kHiddenBit;
    const int q = biased_exponent - kExponentOffset;
    const bool closer_below = fraction == 0 && biased_exponent > 1;
    return sign + WriteLayout(DecimalOf(significand, q, closer_below), significand, q, buffer + sign);
}

}  // namespace somatrix
