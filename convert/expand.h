// Writing an extended value as its decimal digits, inline. The conversion
// routine writes one result per line of a batch; passed across a call, an
// x87 value goes through memory in its 80-bit form, and that store and the
// load after it take longer than the scaling that follows. The parse and the
// rarer texts (with an exponent, infinity, NaN) stay out of line in
// convert/number_text.cpp.
#pragma once

#include "convert/number_text.h"
#include "runtime/extended.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace convert {

// +-0.d1d2d3... x 10^DecimalExponent
struct DecimalExpansion
{
    std::int16_t DecimalExponent = 0; // 32767: infinity, -32768: NaN
    bool IsNegative = false;
    std::uint8_t Length = 0; // digits in DigitString
    char DigitString[18] = {}; // the first Length: ASCII digits, no trailing '0'
    // Digits 0..7 and 8..15 of DigitString as two words, each byte the
    // digit's value, the first digit in the lowest byte; zero beyond Length.
    std::uint64_t DigitValues[2] = {};

    std::string_view Digits() const { return { DigitString, Length }; }
};

namespace expansion {

struct PowerTables
{
    Extended SmallPowers[32]; // 10^i
    Extended MediumPowers[16]; // 10^(32 i), row 0 unused
    Extended LargePowers[10]; // 10^(512 i), row 0 unused
};

// Built on first use rather than at load time, so that a caller in another
// file's static initialiser never finds the tables still empty.
inline const PowerTables &Powers()
{
    static const PowerTables tables = {
#include "convert/powers_of_ten.inc"
    };
    return tables;
}

// The largest total scale the tables reach; beyond it, in the upward
// direction, the largest factor is applied again.
constexpr int TableReach = 5120;

// Only upward scales of 5120 and more (never reached by the parse or the
// formats) take the largest factor more than once instead of reading past
// the table. Kept out of line: the test of the value's bits would otherwise
// hold every scaled value in memory, and a value stored by the arithmetic
// unit and read back whole waits long for it.
Extended ScaleBeyondTables(Extended x, unsigned m);

// The flags are the caller's to read: no scope of its own, so a parse sees
// every overflow of its scaling. Inlined into the parse and the expansion:
// passing an extended value across a call costs as much as a multiplication.
[[gnu::always_inline]] inline Extended Scale(Extended x, int n)
{
    if (n == 0)
        return x;
    const PowerTables &p = Powers();
    const bool down = n < 0;
    // -n would overflow for the most negative int; every n at or below
    // -TableReach gives 0 anyway.
    if (down && n <= -TableReach)
        return Extended();
    unsigned m = down ? static_cast<unsigned>(-n) : static_cast<unsigned>(n);
    const auto apply
        = [down](Extended v, Extended factor) { return down ? v / factor : v * factor; };
    x = apply(x, p.SmallPowers[m % 32]);
    m /= 32;
    if (m % 16 != 0)
        x = apply(x, p.MediumPowers[m % 16]);
    m /= 16;
    if (m > 9)
        return ScaleBeyondTables(x, m);
    if (m != 0)
        x = apply(x, p.LargePowers[m]);
    return x;
}

inline void SetNan(DecimalExpansion &out)
{
    out.DecimalExponent = -32768;
}

// 10^i as integers, i = 0..18.
constexpr std::uint64_t IntegerPowers[19] = { 1ull, 10ull, 100ull, 1000ull, 10000ull, 100000ull,
    1000000ull, 10000000ull, 100000000ull, 1000000000ull, 10000000000ull, 100000000000ull,
    1000000000000ull, 10000000000000ull, 100000000000000ull, 1000000000000000ull,
    10000000000000000ull, 100000000000000000ull, 1000000000000000000ull };
constexpr auto Ten17 = static_cast<std::int64_t>(IntegerPowers[17]);
constexpr auto Ten18 = static_cast<std::int64_t>(IntegerPowers[18]);

// The eight decimal digits of v < 10^8 as the bytes of a word, the most
// significant in the lowest byte, each byte the digit's value (not yet
// ASCII). The number is split into halves, quarters and single digits, each
// split one multiplication for all lanes at once.
inline std::uint64_t EightDigitValues(std::uint32_t v)
{
    const std::uint32_t high = v / 10000;
    std::uint64_t x = high | (static_cast<std::uint64_t>(v - high * 10000) << 32);
    // Lanes of 32 bits below 10^4: x / 100 is (x * 10486) >> 20 there.
    const std::uint64_t hundreds = ((x * 10486) >> 20) & 0x0000007F0000007Full;
    x = hundreds | ((x - hundreds * 100) << 16);
    // Lanes of 16 bits below 100: x / 10 is (x * 103) >> 10 there.
    const std::uint64_t tens = ((x * 103) >> 10) & 0x000F000F000F000Full;
    return tens | ((x - tens * 10) << 8);
}

constexpr std::uint64_t AsciiDigits = 0x3030303030303030ull;
// A word of digits holds its first digit in its lowest byte; stored in that
// order on any processor.
inline void StoreInOrder(char *to, std::uint64_t word)
{
    if constexpr (std::endian::native == std::endian::big)
        word = __builtin_bswap64(word);
    std::memcpy(to, &word, sizeof word);
}
inline void StoreInOrder(char *to, std::uint16_t word)
{
    if constexpr (std::endian::native == std::endian::big)
        word = __builtin_bswap16(word);
    std::memcpy(to, &word, sizeof word);
}

// Sixteen digit values written as their characters.
inline void StoreDigits(char *to, std::uint64_t first, std::uint64_t second)
{
    const std::uint64_t firstText = first | AsciiDigits;
    const std::uint64_t secondText = second | AsciiDigits;
    StoreInOrder(to, firstText);
    StoreInOrder(to + 8, secondText);
}

// Writes the 18 digits of n < 10^18, leading zeros included, keeps the first
// 16 as values in out.DigitValues, and gives how many of them end the string
// as '0' (18 for n = 0). The count comes from the digit values themselves: a
// test of one character after another would guess wrong at its end for
// nearly every value.
inline int WriteEighteenDigits(std::uint64_t n, DecimalExpansion &out)
{
    constexpr std::uint64_t Ten10 = IntegerPowers[10];
    const std::uint64_t rest = n % Ten10;
    const std::uint64_t first = EightDigitValues(static_cast<std::uint32_t>(n / Ten10));
    const std::uint64_t second = EightDigitValues(static_cast<std::uint32_t>(rest / 100));
    const auto lastTwo = static_cast<std::uint32_t>(rest % 100);
    const auto last = static_cast<std::uint16_t>((lastTwo / 10) | ((lastTwo % 10) << 8));
    out.DigitValues[0] = first;
    out.DigitValues[1] = second;
    StoreDigits(out.DigitString, first, second);
    StoreInOrder(out.DigitString + 16, static_cast<std::uint16_t>(last | 0x3030u));
    // The last digit of each word is its top byte: zero bytes from the top.
    // The lowest bit set keeps the count from testing for a zero word, which
    // is told apart once, at the end.
    const int lastZeros = std::countl_zero(static_cast<std::uint16_t>(last | 1u)) / 8;
    const int secondZeros = std::countl_zero(second | 1u) / 8;
    const int firstZeros = first != 0 ? std::countl_zero(first | 1u) / 8 : 8;
    return last != 0 ? lastZeros : second != 0 ? 2 + secondZeros : 10 + firstZeros;
}

// The general format: 15 significant digits, positional from 1E-4 up to
// 15 digits before the mark. The fixed format: ten decimals, up to ten
// digits before the mark.
constexpr int GeneralPrecision = 15;
constexpr int LowestPositional = -3;
constexpr int FixedPrecision = 10;
constexpr int FixedDecimals = 10;

// The scientific text of either format, or INF or NAN, into a buffer of at
// least unscoped::TextRoom characters; the length written.
std::size_t ExponentText(const DecimalExpansion &x, char mark, char *out);

// The decimal expansion in whatever floating-point setting is current; the
// public operations wrap it in the standard one. Inlined into each of them,
// which keeps the value out of memory on the way in (about a sixth of a format).
// It fills a fresh expansion of the caller's, which stays the zero one where
// nothing else is written: built in place, not copied out.
[[gnu::always_inline]] inline void Expand(
    Extended value, int precision, int decimals, DecimalExpansion &out)
{
    const rtl::ExtendedBits bits = value.Bits();
    const int field = bits.SignExponent & 0x7FFF;
    const bool negative = (bits.SignExponent & 0x8000) != 0;
    if (field == 0)
        return; // zeros and denormals
    if (field == 0x7FFF) {
        if (bits.Significand != 0x8000000000000000ull)
            return SetNan(out);
        out.DecimalExponent = 32767;
        out.IsNegative = negative;
        return;
    }
    // An unnormal (exponent set, leading bit clear) is an invalid operand to
    // the arithmetic unit: it is written as the NaN it would compute to.
    if ((bits.Significand >> 63) == 0)
        return SetNan(out);

    const Extended ten = Powers().SmallPowers[1];
    const Extended magnitude = value.Abs();

    // floor(log10 2 * binary exponent) + 1, with log10 2 rounded down to
    // 19728 / 65536: the decimal exponent or one above it.
    int e = (((field - 16383) * 19728) >> 16) + 1;
    // S is integral and, for every canonical value, below 2^63, so it is
    // compared as an integer; a pattern that converts to the integer
    // indefinite (negative) is turned away. A too-high estimate is corrected
    // once for every normal value; the bound only keeps a non-canonical
    // pattern from looping.
    std::int64_t whole = 0;
    for (int attempt = 0;; ++attempt) {
        // The integer store rounds to nearest, ties to even, as rounding to
        // an integer first would, with the same flags; S is then that integer.
        whole = Scale(magnitude, 18 - e).ToInt();
        if (whole >= Ten18) {
            whole = (Extended::FromInt(whole) / ten).ToInt();
            ++e;
        }
        if (whole < 0)
            return SetNan(out);
        if (whole >= Ten17)
            break;
        if (attempt == 2)
            return SetNan(out);
        --e;
    }
    if (whole >= Ten18)
        return SetNan(out);

    const int p18 = std::clamp(precision, 0, 18);
    long long cut = p18;
    if (decimals >= 0) {
        cut = static_cast<long long>(e) + decimals;
        if (cut < 0)
            return;
        cut = std::min<long long>(cut, p18);
    }
    const int k = static_cast<int>(cut);

    // Half up at the k-th digit, on the integer: the digits from the k-th on
    // are the remainder, and the carry through a run of nines is the
    // increment of the quotient. A branch on the digit at the cut would guess
    // wrong half the time.
    const auto s = static_cast<std::uint64_t>(whole);
    const std::uint64_t unit = IntegerPowers[18 - k];
    // The general format's cut and the fixed format's usual one are
    // constants, which saves the division.
    const std::uint64_t kept = k == 15 ? s / IntegerPowers[3]
        : k == 10                      ? s / IntegerPowers[8]
                                       : s / unit;
    const std::uint64_t rounded = kept + (k < 18 && s - kept * unit >= unit / 2 ? 1 : 0);
    int length;
    if (rounded == IntegerPowers[k]) {
        // Nines throughout: the carry makes a new first digit.
        out.DigitString[0] = '1';
        out.DigitValues[0] = 1;
        length = 1;
        ++e;
    } else {
        length = 18 - WriteEighteenDigits(rounded * unit, out);
    }
    out.Length = static_cast<std::uint8_t>(length);
    out.DecimalExponent = static_cast<std::int16_t>(e);
    out.IsNegative = negative;
}

// The texts of an expansion that need no exponent, built from the digit
// values in registers and written by whole words. The digits were just
// stored; reading them back piece by piece at other offsets would wait for
// those stores to reach the cache. Later words are stored over earlier
// ones, and up to 17 bytes past the text are written over, within the room
// of unscoped::TextRoom. The positions past Length hold zero values, which
// write as '0'.

// Writes digits shift..15 at to, followed by '0's up to 16 characters;
// 0 <= shift < 16. The two words are shifted as one, by whole bytes, in
// 64-bit operations, as not every compiler has a 128-bit integer.
inline void StoreDigitsFrom(char *to, const DecimalExpansion &x, int shift)
{
    const auto bits = 8 * static_cast<unsigned>(shift);
    const bool firstGone = bits >= 64;
    const std::uint64_t low = firstGone ? x.DigitValues[1] : x.DigitValues[0];
    const std::uint64_t high = firstGone ? 0 : x.DigitValues[1];
    const unsigned within = bits % 64;
    // high << (64 - within) in two steps, as a shift by 64 is undefined.
    const std::uint64_t carried = (high << 1) << (63 - within);
    StoreDigits(to, (low >> within) | carried, high >> within);
}

// "123.45", "0.00123": the general format of an expansion whose decimal
// exponent is within -3..15 (and not infinity or NaN).
inline std::size_t PositionalText(const DecimalExpansion &x, char mark, char *out)
{
    *out = '-';
    char *const to = out + (x.IsNegative ? 1 : 0);
    const int e = x.DecimalExponent;
    const int length = x.Length;
    std::size_t written;
    if (e > 0) {
        // The whole part (with the '0's past the digits), the mark, the rest.
        StoreDigits(to, x.DigitValues[0], x.DigitValues[1]);
        StoreDigitsFrom(to + e + 1, x, e);
        to[e] = mark;
        written = static_cast<std::size_t>(length > e ? length + 1 : e);
    } else {
        to[0] = '0';
        to[1] = mark;
        StoreDigits(to + 2, 0, 0);
        StoreDigits(to + 2 - e, x.DigitValues[0], x.DigitValues[1]);
        written = length == 0 ? 1 : static_cast<std::size_t>(2 - e + length);
    }
    return static_cast<std::size_t>(to - out) + written;
}

// "-12.3400000000", "0.0000012346": the fixed format of an expansion whose
// decimal exponent is at most FixedPrecision (and not NaN).
inline std::size_t FixedPositionalText(const DecimalExpansion &x, char mark, char *out)
{
    *out = '-';
    char *const to = out + (x.IsNegative ? 1 : 0);
    const int e = x.DecimalExponent;
    std::size_t whole = 1;
    if (e > 0) {
        // The whole part, then from the mark on the ten decimals, which are
        // '0' past the digits.
        StoreDigits(to, x.DigitValues[0], x.DigitValues[1]);
        StoreDigitsFrom(to + e + 1, x, e);
        whole = static_cast<std::size_t>(e);
    } else {
        to[0] = '0';
        StoreDigits(to + 2, 0, 0);
        StoreDigits(to + 2 + std::min(-e, FixedDecimals), x.DigitValues[0], x.DigitValues[1]);
    }
    to[whole] = mark;
    return static_cast<std::size_t>(to - out) + whole + 1 + FixedDecimals;
}

} // namespace expansion

namespace unscoped {

// Both formats into a buffer of at least TextRoom characters, no allocation;
// the result is the length written (at most 23 for these precisions). The
// room past the text may be written over.
constexpr std::size_t TextRoom = 48;

[[gnu::always_inline]] inline std::size_t WriteGeneralText(Extended value, char *out)
{
    using namespace expansion;
    DecimalExpansion x;
    Expand(value, GeneralPrecision, -1, x);
    if (x.DecimalExponent >= LowestPositional && x.DecimalExponent <= GeneralPrecision)
        return PositionalText(x, DecimalMark, out);
    return ExponentText(x, DecimalMark, out);
}

[[gnu::always_inline]] inline std::size_t WriteFixedText(Extended value, char *out)
{
    using namespace expansion;
    DecimalExpansion x;
    Expand(value, FixedPrecision, FixedDecimals, x);
    // Every exponent from the lowest up, NaN's (-32768) aside.
    if (x.DecimalExponent > -32768 && x.DecimalExponent <= FixedPrecision)
        return FixedPositionalText(x, DecimalMark, out);
    return ExponentText(x, DecimalMark, out);
}

} // namespace unscoped

} // namespace convert
