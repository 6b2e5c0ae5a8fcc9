// The two formats written from a decimal expansion, into a caller's buffer,
// without allocation:
//
//   WriteGeneralText(1234567890123456, out) -> "1.23456789012346E15"
//   WriteFixedText(-0.5, out) -> "-0.5000000000"
//
// All are inline, built from the digit values in registers and written by
// whole words: the expansion they are written from then need not be kept in
// memory, and no text waits for its digits to be stored and read back. Later
// words are stored over earlier ones, and up to 17 bytes past the text are
// written over, within TextRoom. The positions past Length hold zero values,
// which write as '0'.
#pragma once

#include "convert/expansion.h"
#include "convert/number_text.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace convert::detail {

// Room for the text of either format and the scratch past it; the longest
// text of any precision up to 18 is a sign, 18 digits, the separator, "E-"
// and five exponent digits, and these precisions write at most 23.
constexpr std::size_t TextRoom = 48;

// The general format: 15 significant digits, positional from 1E-4 up to
// 15 digits before the mark. The fixed format: ten decimals, up to ten
// digits before the mark.
constexpr int GeneralPrecision = 15;
constexpr int LowestPositional = -3;
constexpr int FixedPrecision = 10;
constexpr int FixedDecimals = 10;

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

// The digits of 0 <= n < 10000 as ASCII, the most significant in the lowest
// byte of the word, without leading zeros, and how many there are.
struct ExponentDigits
{
    std::uint32_t Word;
    int Count;
};

inline ExponentDigits FourDigits(unsigned n)
{
    // The last four of the eight digit values: n has no more.
    const auto digits = static_cast<std::uint32_t>(EightDigitValues(n) >> 32);
    const int count = 1 + (n >= 10 ? 1 : 0) + (n >= 100 ? 1 : 0) + (n >= 1000 ? 1 : 0);
    return { (digits >> (8 * (4 - count))) | 0x30303030u, count };
}

// d1.d2d3...E(e-1), or INF or NAN: the scientific text that both formats
// write where the positional texts do not apply, into a buffer of at least
// TextRoom characters; the length written. Written by whole words, as the
// positional texts are: the places past the digits are written over by
// what follows, and the bytes up to TextRoom are scratch space. MostDigits
// is the most digits the expansion can have: the formats', cut at their
// precision, never need the string that only the 17th and 18th are read
// from, and the expansion then stays in registers.
template <int MostDigits = 18>
inline std::size_t ExponentText(const DecimalExpansion &x, char mark, char *out)
{
    if (x.IsInfinity() || x.IsNan()) {
        std::memcpy(out, x.IsInfinity() ? "INF" : "NAN", 3);
        return 3;
    }
    *out = '-';
    char *const to = out + (x.IsNegative ? 1 : 0);
    // The first digit, the mark and the rest. The first digit is there for
    // every expansion that gets here; a hand-made one without digits writes
    // "0", its value being zero.
    StoreDigitsFrom(to + 2, x, 1);
    to[0] = static_cast<char>('0' + (x.DigitValues[0] & 0xFF));
    to[1] = mark;
    // The formats keep at most 16 digits; a longer expansion's last two
    // are in its string alone.
    if constexpr (MostDigits > 16) {
        if (x.Length > 16) [[unlikely]]
            std::memcpy(to + 17, x.DigitString + 16, 2);
    }
    std::size_t at = x.Length > 1 ? std::size_t { x.Length } + 1 : 1;
    to[at++] = 'E';
    const int written = x.DecimalExponent - 1;
    to[at] = '-';
    at += written < 0 ? 1u : 0u;
    const auto magnitude = static_cast<unsigned>(written < 0 ? -written : written);
    if (magnitude >= 10000) [[unlikely]] {
        // Only a hand-made expansion has an exponent this far out.
        char digits[8];
        int n = 0;
        for (unsigned rest = magnitude; rest != 0; rest /= 10)
            digits[n++] = static_cast<char>('0' + rest % 10);
        while (n > 0)
            to[at++] = digits[--n];
        return static_cast<std::size_t>(to - out) + at;
    }
    const ExponentDigits e = FourDigits(magnitude);
    std::uint32_t word = e.Word;
    if constexpr (std::endian::native == std::endian::big)
        word = __builtin_bswap32(word);
    std::memcpy(to + at, &word, sizeof word);
    return static_cast<std::size_t>(to - out) + at + static_cast<std::size_t>(e.Count);
}

// The general format of an expansion cut at GeneralPrecision.
inline std::size_t GeneralText(const DecimalExpansion &x, char mark, char *out)
{
    if (x.DecimalExponent >= LowestPositional && x.DecimalExponent <= GeneralPrecision)
        return PositionalText(x, mark, out);
    return ExponentText<GeneralPrecision>(x, mark, out);
}

// The fixed format of an expansion cut at FixedPrecision and FixedDecimals.
inline std::size_t FixedText(const DecimalExpansion &x, char mark, char *out)
{
    // Every exponent from the lowest up, NaN's aside.
    if (!x.IsNan() && x.DecimalExponent <= FixedPrecision)
        return FixedPositionalText(x, mark, out);
    return ExponentText<FixedPrecision>(x, mark, out);
}

// Both formats of a value into a buffer of at least TextRoom characters; the
// result is the length written. In whatever floating-point setting is
// current.
[[gnu::always_inline]] inline std::size_t WriteGeneralText(const ScaledValue &scaled, char *out)
{
    DecimalExpansion x;
    CutDigits<false>(scaled, GeneralPrecision, -1, x);
    return GeneralText(x, DecimalMark, out);
}

[[gnu::always_inline]] inline std::size_t WriteFixedText(const ScaledValue &scaled, char *out)
{
    DecimalExpansion x;
    CutDigits<false>(scaled, FixedPrecision, FixedDecimals, x);
    return FixedText(x, DecimalMark, out);
}

[[gnu::always_inline]] inline std::size_t WriteGeneralText(Extended value, char *out)
{
    return WriteGeneralText(ScaleToDigits(value), out);
}

[[gnu::always_inline]] inline std::size_t WriteFixedText(Extended value, char *out)
{
    return WriteFixedText(ScaleToDigits(value), out);
}

} // namespace convert::detail
