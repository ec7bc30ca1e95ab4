// shortest_double.cpp - a finite double as its shortest round-trip digits (Schubfach) in to_chars' layout.
#include "shortest_double.h"

#include "ten_powers.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace somatrix {
namespace {

constexpr int kFractionBits = 52;
constexpr std::uint64_t kHiddenBit = std::uint64_t{1} << kFractionBits;
constexpr std::uint64_t kFractionMask = kHiddenBit - 1;
constexpr int kExponentMask = 0x7ff;
// value = significand * 2^(biased exponent - kExponentOffset), significand with its hidden bit.
constexpr int kExponentOffset = 1075;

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

// "00" to "99": two digits a step.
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

struct Decimal {
    std::uint64_t digits;
    int exponent;  // value = digits * 10^exponent
};

// The decimal with the fewest digits inside the interval that reads back to significand * 2^q, the
// closest to it where several are, ties to an even last digit.
Decimal ShortestDecimal(std::uint64_t significand, int q, bool closer_below) {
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
    if (tens_down_inside != tens_up_inside) return {tens_up_inside ? tens + 1 : tens, k + 1};

    const bool down_inside = lowest <= 4 * digits;
    const bool up_inside = 4 * digits + 4 <= highest;
    if (down_inside != up_inside) return {up_inside ? digits + 1 : digits, k};
    const std::uint64_t middle = 4 * digits + 2;
    const bool round_up = centre_scaled > middle || (centre_scaled == middle && (digits & 1) != 0);
    return {round_up ? digits + 1 : digits, k};
}

Decimal WithoutTrailingZeros(Decimal decimal) {
    while (decimal.digits % 10 == 0) {
        decimal.digits /= 10;
        ++decimal.exponent;
    }
    return decimal;
}

int DigitCount(std::uint64_t digits) {
    // 1233 / 4096 is log10(2) to four places: an estimate that is exact or one short.
    const int estimate = ((64 - std::countl_zero(digits | 1)) * 1233) >> 12;
    return estimate + (digits >= kWholeTenPowers[estimate] ? 1 : 0);
}

// Writes the four digits of value, below 10^4, at out: its two pairs found side by side.
void WriteFourDigits(std::uint32_t value, char* out) {
    std::memcpy(out, &kDigitPairs[2 * (value / 100)], 2);
    std::memcpy(out + 2, &kDigitPairs[2 * (value % 100)], 2);
}

// Writes digits as exactly count digits (leading zeros where it has fewer) ending just before end. Eight
// digits split in halves of four, each in two pairs: no digit waits for more than two divisions.
void WriteDigits(std::uint64_t digits, int count, char* end) {
    char* cursor = end;
    while (count >= 8) {
        const auto chunk = static_cast<std::uint32_t>(digits % 100000000);
        digits /= 100000000;
        cursor -= 8;
        WriteFourDigits(chunk / 10000, cursor);
        WriteFourDigits(chunk % 10000, cursor + 4);
        count -= 8;
    }
    auto rest = static_cast<std::uint32_t>(digits);
    if (count >= 4) {
        cursor -= 4;
        WriteFourDigits(rest % 10000, cursor);
        rest /= 10000;
        count -= 4;
    }
    if (count >= 2) {
        cursor -= 2;
        std::memcpy(cursor, &kDigitPairs[2 * (rest % 100)], 2);
        rest /= 100;
        count -= 2;
    }
    if (count == 1) *--cursor = static_cast<char>('0' + rest);
}

// significand * 2^q, q > 0, below 10^22, written exactly as a whole number; returns the length.
std::size_t WriteWholeNumber(std::uint64_t significand, int q, char* buffer) {
    constexpr std::uint64_t kBillion = 1000000000;
    const Wide value = Multiply(significand, std::uint64_t{1} << q);
    if (value.high == 0) {
        const int count = DigitCount(value.low);
        WriteDigits(value.low, count, buffer + count);
        return static_cast<std::size_t>(count);
    }
    // Divide the three 32-bit limbs by 10^9: the quotient fits 64 bits, the remainder is the last nine
    // digits.
    const std::uint64_t limbs[3] = {value.high, value.low >> 32, value.low & 0xffffffff};
    std::uint64_t quotient = 0;
    std::uint64_t remainder = 0;
    for (std::uint64_t limb : limbs) {
        const std::uint64_t current = (remainder << 32) | limb;
        quotient = (quotient << 32) | (current / kBillion);
        remainder = current % kBillion;
    }
    const int count = DigitCount(quotient);
    WriteDigits(quotient, count, buffer + count);
    WriteDigits(remainder, 9, buffer + count + 9);
    return static_cast<std::size_t>(count + 9);
}

// Writes decimal (no trailing zeros) in the shorter of fixed and scientific layout, fixed on a tie.
std::size_t WriteLayout(Decimal decimal, std::uint64_t significand, int q, char* buffer) {
    const int count = DigitCount(decimal.digits);
    const int exponent = decimal.exponent + count - 1;  // of the first digit
    const int scientific_length = count + (count > 1 ? 1 : 0) + (exponent <= -100 || exponent >= 100 ? 5 : 4);
    const int fixed_length = exponent < 0 ? count + 1 - exponent : exponent >= count - 1 ? exponent + 1 : count + 1;

    if (fixed_length <= scientific_length) {
        if (exponent < 0) {
            std::memset(buffer, '0', static_cast<std::size_t>(1 - exponent));
            buffer[1] = '.';
            WriteDigits(decimal.digits, count, buffer + fixed_length);
        } else if (exponent >= count - 1) {
            // A whole number: written exactly, as printf("%.0f") would, not rounded to the digits.
            if (q > 0) return WriteWholeNumber(significand, q, buffer);
            WriteDigits(decimal.digits, count, buffer + count);
            std::memset(buffer + count, '0', static_cast<std::size_t>(exponent + 1 - count));
        } else {
            WriteDigits(decimal.digits, count, buffer + count + 1);
            // The whole part moved one place ahead of the point: one or two digits mostly, moved without a call.
            if (exponent < 2) {
                buffer[0] = buffer[1];
                buffer[exponent] = buffer[exponent + 1];
            } else {
                std::memmove(buffer, buffer + 1, static_cast<std::size_t>(exponent + 1));
            }
            buffer[exponent + 1] = '.';
        }
        return static_cast<std::size_t>(fixed_length);
    }

    WriteDigits(decimal.digits, count, buffer + count + 1);
    buffer[0] = buffer[1];
    std::size_t length = 1;
    if (count > 1) {
        buffer[1] = '.';
        length = static_cast<std::size_t>(count) + 1;
    }
    buffer[length++] = 'e';
    buffer[length++] = exponent < 0 ? '-' : '+';
    int magnitude = exponent < 0 ? -exponent : exponent;
    if (magnitude >= 100) {
        buffer[length++] = static_cast<char>('0' + magnitude / 100);
        magnitude %= 100;
    }
    std::memcpy(buffer + length, &kDigitPairs[2 * magnitude], 2);
    return length + 2;
}

}  // namespace

std::size_t WriteShortestDouble(double value, char* buffer) noexcept {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    // The minus written always, and kept only for a negative value: the sign is no branch.
    buffer[0] = '-';
    const auto sign = static_cast<std::size_t>(bits >> 63);
    const std::uint64_t fraction = bits & kFractionMask;
    const int biased_exponent = static_cast<int>(bits >> kFractionBits) & kExponentMask;
    if (biased_exponent == 0 && fraction == 0) {
        buffer[sign] = '0';
        return sign + 1;
    }
    const std::uint64_t significand = biased_exponent == 0 ? fraction : fraction | kHiddenBit;
    const int q = biased_exponent == 0 ? 1 - kExponentOffset : biased_exponent - kExponentOffset;

    Decimal decimal;
    if (q <= 0 && q > -kFractionBits - 1 && (significand & ((std::uint64_t{1} << -q) - 1)) == 0) {
        // A whole number below 2^53: its own digits are the shortest, no other fits in its interval.
        decimal = {significand >> -q, 0};
    } else {
        const bool closer_below = fraction == 0 && biased_exponent > 1;
        decimal = ShortestDecimal(significand, q, closer_below);
    }
    return sign + WriteLayout(WithoutTrailingZeros(decimal), significand, q, buffer + sign);
}

}  // namespace somatrix
